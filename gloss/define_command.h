// The dictionary at hand as a learner reads it: `vingloss --define WORD...` prints each word's
// entries, and the page shows the same text when the pointer rests on a word, and a place
// badge the whole place structure of its predicate with its own place marked.
#ifndef VIN_GLOSS_DEFINE_COMMAND_H_
#define VIN_GLOSS_DEFINE_COMMAND_H_

#include <string>
#include <string_view>

#include "lexdata/definitions.h"

namespace vin::gloss {

// The lines of the word's entries, each ending in a line feed; empty when no list holds the
// word and it cannot be split as a compound.
std::string defineText(const Definitions& definitions, std::string_view word);

// For a place annotation ("klama-2"): its predicate's place structure with the place marked
// ("klama: x1 comes to destination »x2« from ..."); empty when the predicate has no entry
// with places.
std::string placeLineText(const Definitions& definitions, std::string_view annotation);

// The marks around the place a badge stands for.
inline constexpr std::string_view kPlaceMarkOpen = "\u00bb";
inline constexpr std::string_view kPlaceMarkClose = "\u00ab";

}  // namespace vin::gloss

#endif  // VIN_GLOSS_DEFINE_COMMAND_H_
