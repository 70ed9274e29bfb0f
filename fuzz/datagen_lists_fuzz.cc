// Fuzz target of the vocabulary generator: arbitrary bytes read as the four public word lists
// (cut at NUL bytes), a review file and the supplementary list, derived into the source lists. Every place rendering and
// translation must stay within 20 characters and hold no ";" or tab, whatever the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/datagen/compound_places.h"
#include "tools/datagen/place_keyword.h"
#include "tools/datagen/review_file.h"
#include "tools/datagen/supplement.h"
#include "tools/datagen/tsv_line.h"
#include "tools/datagen/vocabulary.h"
#include "tools/datagen/word_lists.h"

namespace {

using namespace vin::datagen;

void check(bool holds) {
  if (!holds) std::abort();
}

// The value field (the last one) of a generated line, which the compiler stores.
void checkValue(const std::string& line) {
  std::string_view value = std::string_view(line).substr(line.rfind('\t') + 1);
  check(value.find(';') == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[6];
  for (auto& part : parts) {
    size_t end = input.find('\0');
    part = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  int skipped = 0;
  WordLists lists;
  lists.structureWords = parseStructureWords(parts[0], skipped);
  lists.roots = parseRoots(parts[1], skipped);
  lists.forms = parseForms(parts[2], skipped);
  lists.compounds = parseCompounds(parts[3], skipped);
  std::string problems;
  // The one review text stands for every review file, so each use of a reviewed value meets it.
  ReviewTable review = parseReview(parts[4], "review", problems);
  Reviews reviews{review, review, review, review};
  std::vector<std::string> notes;
  std::vector<SupplementWord> supplement = parseSupplement(parts[5], "supplement", problems);
  for (const SupplementWord& w : supplement) {
    check(!w.word.empty() && !w.gloss.empty() && !w.remark.empty());
    check(w.klass == kRootClass ? !w.places.empty() && w.places.size() <= kMaxPlaces
                                : w.places.empty());
  }
  addSupplement(supplement, lists, reviews, notes);

  for (const RootWord& r : lists.roots) {
    int count = placeCount(r.places);
    check(count >= 0 && count <= kMaxPlaces);
    for (int k = 1; k <= kMaxPlaces; ++k) {
      std::string rendering = placeKeyword(r.places, k, r.keyword);
      check(!rendering.empty() && rendering.size() <= kPlaceKeywordCapacity);
    }
  }
  for (const CompoundRow& c : lists.compounds) {
    for (const PlaceReference& ref : compoundPlaces(c.places)) {
      check(ref.place >= 1 && ref.place <= kMaxPlaces && !ref.word.empty());
    }
  }
  Vocabulary v = buildVocabulary(lists, reviews);
  for (const auto* list : {&v.prep, &v.sebrivla}) {
    for (const std::string& line : *list) checkValue(line);
  }
  for (const std::string& line : v.mahogri) check(splitFields(line).size() == 3);
  return 0;
}
