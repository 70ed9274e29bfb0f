// The probe order every in-memory bisection of the translator shares: the last key first (a
// key beyond it is absent after one comparison), then the midpoints between the bounds. Tables
// of one and two keys are probed directly, since the bisection needs three to narrow.
#ifndef VIN_LEXDATA_KEY_SEARCH_H_
#define VIN_LEXDATA_KEY_SEARCH_H_

namespace vin {

// `compareAt(i)` orders the searched key against key i (1-based): < 0 before it, 0 equal,
// > 0 after it. Returns the position found, 0 when absent.
template <typename Compare>
int probeSorted(int count, Compare compareAt) {
  if (count <= 0) return 0;
  if (count == 1) return compareAt(1) == 0 ? 1 : 0;
  int c = compareAt(count);
  if (c > 0) return 0;
  if (count == 2) {
    if (c == 0) return 2;
    return compareAt(1) == 0 ? 1 : 0;
  }
  int lo = 1;
  int hi = count;
  int m = count;
  // lo < hi holds throughout and every step after the first narrows the range, so an unsorted
  // table ends the search too; it only finds less.
  for (;;) {
    if (c == 0) return m;
    if (hi == lo + 1) return 0;
    if (c < 0) {
      hi = m;
    } else {
      lo = m;
    }
    m = (lo + hi) / 2;
    c = compareAt(m);
  }
}

}  // namespace vin

#endif  // VIN_LEXDATA_KEY_SEARCH_H_
