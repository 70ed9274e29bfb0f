// The review sheet of place renderings.
#include "tools/datagen/review_sheet.h"

#include <algorithm>
#include <vector>

#include "tools/datagen/place_keyword.h"

namespace vin::datagen {

// Ranks the root words through pointers, so the caller's list keeps its order, cuts the ranking to
// `count` and writes one block a word. The rule's rendering is computed afresh and stays visible
// beside its correction.
std::string reviewSheet(const WordLists& lists, const ReviewTable& corrections, int count) {
  std::vector<const RootWord*> roots;
  for (const RootWord& r : lists.roots) roots.push_back(&r);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const RootWord* a, const RootWord* b) { return a->frequency > b->frequency; });
  if (static_cast<int>(roots.size()) > count) roots.resize(static_cast<size_t>(count));
  std::string sheet;
  for (const RootWord* r : roots) {
    sheet += "## " + r->word + " (" + r->keyword + std::string(", ") + std::to_string(r->frequency) + "): " +
             r->places + "\n";
    // A structure without marks gives 0 and leaves the heading alone.
    for (int k = 1; k <= placeCount(r->places); ++k) {
      // Keys count places from 1, as in "klama-2", and must match the keys of the corrections.
      std::string key = r->word + std::string("-") + std::to_string(k);
      sheet += key + "\t" + placeKeyword(r->places, k, r->keyword);
      if (auto it = corrections.find(key); it != corrections.end()) sheet += "\t=> " + it->second;
      sheet += "\n";
    }
  }
  return sheet;
}

}  // namespace vin::datagen
