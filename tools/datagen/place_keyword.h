// Short English renderings of a root word's places, drawn from its place structure
// ("x1 comes/goes to destination x2 from origin x3 via route x4 using means/vehicle x5"):
// a later place is named by the word in front of it ("destination", "origin"), a place that
// follows the verb by the verb's participle ("eaten"), a place after a preposition by the
// words before and the preposition ("fond of"), and the first place by the doer of the verb
// ("comer") or the noun after "is a" ("argument"). The rule gets most places right; the root
// words read most often are reviewed by hand and corrected beside its output.
#ifndef VIN_TOOLS_DATAGEN_PLACE_KEYWORD_H_
#define VIN_TOOLS_DATAGEN_PLACE_KEYWORD_H_

#include <string>
#include <string_view>

namespace vin::datagen {

inline constexpr int kMaxPlaces = 5;
inline constexpr size_t kPlaceKeywordCapacity = 20;

// The highest place x1 to x5 that the place structure names; 0 when it names none.
int placeCount(std::string_view structure);

// The rendering of place `place` (1 to 5) of a root word with this place structure and
// keyword; never longer than kPlaceKeywordCapacity, never empty, never a word cut in half.
std::string placeKeyword(std::string_view structure, int place, std::string_view keyword);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_PLACE_KEYWORD_H_
