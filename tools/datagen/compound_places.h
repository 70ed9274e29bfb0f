// The places of a compound as the compound list writes them, in terms of its parts' places:
// "$klama1 $=bancu1 $klama2 ..." names the compound's first place as klama's first (which is
// also bancu's first, "$=" and "$&" adding no place of their own), its second as klama's
// second, and so on. Remarks in parentheses or brackets are not places.
#ifndef VIN_TOOLS_DATAGEN_COMPOUND_PLACES_H_
#define VIN_TOOLS_DATAGEN_COMPOUND_PLACES_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin::datagen {

struct PlaceReference {
  std::string word;  // the part, a root word or a structure word
  int place = 0;     // 1 to 5

  friend bool operator==(const PlaceReference&, const PlaceReference&) = default;
};

// The compound's places in order: element i is the part place its place i + 1 stands for.
std::vector<PlaceReference> compoundPlaces(std::string_view places);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_COMPOUND_PLACES_H_
