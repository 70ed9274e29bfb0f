// The translator's vocabulary derived from the public word lists and the project's reviewed
// choices: the six source lists the dictionary compiler turns into the run-time data files
// (structure words, root words, compounds of structure words, combining forms, place
// renderings and converted predicates), with figures on where each value came from.
#ifndef VIN_TOOLS_DATAGEN_VOCABULARY_H_
#define VIN_TOOLS_DATAGEN_VOCABULARY_H_

#include <string>
#include <vector>

#include "tools/datagen/review_file.h"
#include "tools/datagen/word_lists.h"

namespace vin::datagen {

struct Reviews {
  ReviewTable glosses;          // structure word or compound key -> translation
  ReviewTable places;           // "klama-1" -> rendering
  ReviewTable structurePlaces;  // "go'i-1" -> rendering, for structure words used as predicates
  ReviewTable converted;        // "se ckape" -> rendering that replaces the root place's
};

// What the place that jai brings in (place 0) renders as, for every predicate: the argument
// it annotates is one involved in the event or state of the predicate's first place.
inline constexpr const char* kPlaceZeroRendering = "one involved in x1";

// Each list is its lines without line ends, sorted by key in byte order.
struct Vocabulary {
  std::vector<std::string> cmavo;     // word, label, translation, code
  std::vector<std::string> gismu;     // word, translation, places, code
  std::vector<std::string> mahogri;   // key, translation, code
  std::vector<std::string> rafsi;     // form, root word
  std::vector<std::string> prep;      // word-N, rendering
  std::vector<std::string> sebrivla;  // "se klama", rendering

  int rootPlacesFromRule = 0;
  int rootPlacesReviewed = 0;  // corrections that replaced the rule's value
  int compoundPlaces = 0;
  int glossesFromReview = 0;
  int glossesShortened = 0;        // cut by the rule because no reviewed wording was kept
  std::vector<std::string> notes;  // what was left out or needs a reviewed wording, and why
};

Vocabulary buildVocabulary(const WordLists& lists, const Reviews& reviews);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_VOCABULARY_H_
