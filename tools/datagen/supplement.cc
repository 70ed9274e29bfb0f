// Reading the supplementary word list and joining it to the public lists.
#include "tools/datagen/supplement.h"

#include <algorithm>

#include "tools/datagen/place_keyword.h"
#include "tools/datagen/tsv_line.h"

namespace vin::datagen {
namespace {

// Parsing turns the list's text into checked records, and joining then spreads them over the word
// lists and the reviewed places. Root words and structure words part ways on the class alone.
// Joining relies on the checks made in parsing, such as the limit on places, and does not repeat
// them.
std::vector<std::string> splitPlaces(std::string_view field) {
  std::vector<std::string> places;
  if (field.empty()) return places;
  size_t start = 0;
  while (true) {
    size_t bar = field.find(kPlaceSeparator, start);
    // At the last piece `bar` is npos, and substr clips the oversized length to the rest of the
    // field. Empty pieces are kept, so "a||b" gives three places and the caller can reject the
    // middle one.
    places.emplace_back(field.substr(start, bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return places;
}

// "x1 x2 ...": the place structure a root word of n places is counted by.
std::string placeStructure(size_t count) {
  // For a count of 2 this gives "x1 x2", which placeCount reads back as 2.
  std::string text;
  for (size_t k = 1; k <= count; ++k) {
    if (k > 1) text += ' ';
    text += "x" + std::to_string(k);
  }
  return text;
}

}  // namespace

// Checks run from the shape of the line to the rules of its class, and the first failure drops the
// line, so a line adds at most one problem.
std::vector<SupplementWord> parseSupplement(std::string_view text, std::string_view name,
                                            std::string& problems) {
  std::vector<SupplementWord> words;
  int number = 0;
  for (std::string_view line : splitLines(text)) {
    ++number;
    if (isCommentLine(line)) continue;
    std::vector<std::string> f = splitFields(line);
    auto problem = [&](const char* what) {
      problems += std::string(name) + ":" + std::to_string(number) + ": " + what + "\n";
    };
    // The places field f[3] may be empty here, because whether it must be filled depends on the
    // class.
    if (f.size() != 5 || f[0].empty() || f[1].empty() || f[2].empty() || f[4].empty()) {
      problem("expected word<TAB>class<TAB>gloss<TAB>places<TAB>remark");
      continue;
    }
    SupplementWord w{f[0], f[1], f[2], splitPlaces(f[3]), f[4]};
    bool root = w.klass == kRootClass;
    bool emptyPlace = std::any_of(w.places.begin(), w.places.end(),
                                  [](const std::string& p) { return p.empty(); });
    if (root && (w.places.empty() || w.places.size() > static_cast<size_t>(kMaxPlaces) ||
                 emptyPlace)) {
      problem("a root word needs 1 to 5 place renderings, none empty");
      continue;
    }
    if (!root && !w.places.empty()) {
      problem("a structure word takes no place renderings here");
      continue;
    }
    words.push_back(std::move(w));
  }
  return words;
}

// Structure words go into one list as they are; a root word is split between the list of roots and
// the reviewed places.
void addSupplement(const std::vector<SupplementWord>& words, WordLists& lists, Reviews& reviews,
                   std::vector<std::string>& notes) {
  // Searches the lists as they grow, so a word given twice in the supplement is also left out the
  // second time, with the same note.
  auto listed = [&](const std::string& word) {
    return std::any_of(lists.roots.begin(), lists.roots.end(),
                       [&](const RootWord& r) { return r.word == word; }) ||
           std::any_of(lists.structureWords.begin(), lists.structureWords.end(),
                       [&](const StructureWord& s) { return s.word == word; });
  };
  for (const SupplementWord& w : words) {
    if (listed(w.word)) {
      notes.push_back("supplementary word " + w.word + " left out: the public lists hold it");
      continue;
    }
    if (w.klass != kRootClass) {
      lists.structureWords.push_back({w.word, w.klass, w.gloss, w.remark});
      continue;
    }
    // Frequency 0 sorts the word behind every root with a positive frequency in the review sheet.
    lists.roots.push_back({w.word, "", w.gloss, "", placeStructure(w.places.size()), 0});
    for (size_t k = 0; k < w.places.size(); ++k) {
      // The bare marks made above hold no words for the rendering rule to use, so the real
      // renderings travel under keys such as "kroke-1".
      reviews.places[w.word + "-" + std::to_string(k + 1)] = w.places[k];
    }
  }
}

}  // namespace vin::datagen
