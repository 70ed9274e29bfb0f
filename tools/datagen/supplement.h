// The project's own list of widely known words that the public word lists lack
// (data/supplement.tsv): structure words and root words that real texts use, each with its
// class, gloss, place renderings and a remark that says why it is there. They join the public
// lists before the vocabulary is derived; a word the public lists hold keeps their entry.
#ifndef VIN_TOOLS_DATAGEN_SUPPLEMENT_H_
#define VIN_TOOLS_DATAGEN_SUPPLEMENT_H_

#include <string>
#include <string_view>
#include <vector>

#include "tools/datagen/vocabulary.h"
#include "tools/datagen/word_lists.h"

namespace vin::datagen {

// The class a root word is given in the list; any other class is a structure word's.
inline constexpr std::string_view kRootClass = "GISMU";
// Place renderings are separated by this in the places field.
inline constexpr char kPlaceSeparator = '|';

struct SupplementWord {
  std::string word;
  std::string klass;
  std::string gloss;
  std::vector<std::string> places;  // renderings of places 1, 2, ...; root words only
  std::string remark;
};

// The words of the list's text: word, class, gloss, places, remark. A line with an empty
// field among the first three or the remark, a root word without places or with more than
// kMaxPlaces, or a structure word with places, is reported in `problems` and skipped.
std::vector<SupplementWord> parseSupplement(std::string_view text, std::string_view name,
                                            std::string& problems);

// Adds the words to the lists and their place renderings to the reviewed places; a word the
// lists already hold is left out with a note.
void addSupplement(const std::vector<SupplementWord>& words, WordLists& lists, Reviews& reviews,
                   std::vector<std::string>& notes);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_SUPPLEMENT_H_
