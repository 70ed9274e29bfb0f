// Deriving a compound's place rendering from its parts. The rules are those readers use:
// the head's places by default; "-gau", "-zu'e" (an agent) and "-ri'a" (a cause) put the one
// who brings the event about first and shift the event's places one on; "-bi'o" names what
// becomes and what it becomes; "-mau" the one that exceeds and the one exceeded, then the
// modifier's places; "-rai" the extreme one, then the modifier's places; "tol-" the opposite
// of the rest's place; "sel-", "ter-", "vel-", "xel-" in front swap the rest's places as the
// converters do.
#include "translator/derived_place.h"

#include <array>
#include <optional>

#include "common/text.h"
#include "lexdata/decomposition.h"
#include "translator/translator_state.h"

namespace vin {
namespace {

using Roots = std::array<std::string_view, kMaxSegments>;

struct Span {
  const Roots* roots;
  size_t begin;
  size_t end;
  size_t size() const { return end - begin; }
  std::string_view front() const { return (*roots)[begin]; }
  std::string_view back() const { return (*roots)[end - 1]; }
  Span withoutFront() const { return {roots, begin + 1, end}; }
  Span withoutBack() const { return {roots, begin, end - 1}; }
  Span backOnly() const { return {roots, end - 1, end}; }
};

// The converters' place each brings first, as se (2) ... xe (5).
int convertedPlace(std::string_view root) {
  constexpr std::string_view kConverters[] = {"se", "te", "ve", "xe"};
  for (int i = 0; i < 4; ++i) {
    if (root == kConverters[i]) return i + 2;
  }
  return 0;
}

// Endings whose first place is one that brings the event about; the event's places follow.
std::string_view causerOf(std::string_view root) {
  if (root == "gasnu" || root == "zukte") return "agent";
  if (root == "rinka") return "cause";
  return {};
}

class Deriver {
 public:
  explicit Deriver(SortedTable& prep) : prep_(prep) {}

  std::optional<std::string> place(Span span, int n) {
    if (span.size() == 1) return listed(span.front(), n);
    if (n == 0) return listed(span.back(), 0);
    if (int k = convertedPlace(span.front()); k != 0) {
      return place(span.withoutFront(), n == 1 ? k : n == k ? 1 : n);
    }
    if (span.front() == "to'e") {
      std::optional<std::string> rest = place(span.withoutFront(), n);
      if (!rest) return rest;
      return "opposite of " + *rest;
    }
    std::string_view head = span.back();
    if (std::string_view causer = causerOf(head); !causer.empty()) {
      if (n == 1) return std::string(causer);
      return place(span.withoutBack(), n - 1);
    }
    if (head == "binxo") {
      if (n == 1) return "what becomes";
      if (n == 2) return "what it becomes";
      return listed(head, n);
    }
    if (head == "zmadu") {
      if (n == 1) return "what exceeds";
      if (n == 2) return "what it exceeds";
      return place(span.withoutBack(), n - 1);
    }
    if (head == "traji") {
      if (n == 1) return "the extreme one";
      return place(span.withoutBack(), n);
    }
    return place(span.backOnly(), n);
  }

 private:
  std::optional<std::string> listed(std::string_view root, int n) {
    std::string key = std::string(root) + "-" + std::to_string(n);
    std::string value;
    bool found = false;
    findInTable(prep_, key, value, found);
    if (!found || value.empty()) return std::nullopt;
    return value;
  }

  SortedTable& prep_;
};

// The place number after the last "-": one or two digits.
int placeNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 2) return -1;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

bool derivePlaceRendering(SortedTable& prep, const CombiningFormTable& forms,
                          std::string_view part, std::string& rendering) {
  size_t dash = part.rfind('-');
  if (dash == std::string_view::npos) return false;
  int n = placeNumber(part.substr(dash + 1));
  std::string_view word = part.substr(0, dash);
  if (n < 0 || word.empty()) return false;
  SegmentTable segments;
  if (segmentCompound(word, segments) != kScoreMatched || segments.count < 2) return false;
  Roots roots;
  for (int16_t i = 0; i < segments.count; ++i) {
    int position = findForm(forms, segments.segments[i].form.view());
    if (position == 0) return false;
    roots[static_cast<size_t>(i)] = rootAt(forms, position);
  }
  std::optional<std::string> found =
      Deriver(prep).place(Span{&roots, 0, static_cast<size_t>(segments.count)}, n);
  if (!found) return false;
  rendering = CutText(std::string(1, kDerivedMark) + *found, kRowCapacity);
  return true;
}

}  // namespace vin
