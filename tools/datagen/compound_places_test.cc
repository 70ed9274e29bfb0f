// Compound places in terms of their parts' places.
#include "tools/datagen/compound_places.h"

#include <gtest/gtest.h>

namespace vin::datagen {
namespace {

// Each row gives a text of places and the references expected from it, in order. In the du'u row
// only the first reference counts: the others lack a digit, have a second one, as in "$klama12",
// or name a place out of range, as in "$klama7".
TEST(CompoundPlaces, SharedPlacesAndRemarksAddNoPlace) {
  struct Case {
    const char* places;
    std::vector<PlaceReference> refs;
  } cases[] = {
      {"$morna1 $morna2 $=barna1 $morna3 $barna2",
       {{"morna", 1}, {"morna", 2}, {"morna", 3}, {"barna", 2}}},
      {"$girzu1 $=jivna1 $&jivna2 $jivna4 ($jivna3 is the ball game)",
       {{"girzu", 1}, {"jivna", 4}}},
      {"$ckule1 $bancu2 [More useful to have $bancu2 than $bancu3]", {{"ckule", 1}, {"bancu", 2}}},
      {"$nu1 $jamna1 $banli3", {{"nu", 1}, {"jamna", 1}, {"banli", 3}}},
      {"$du'u1 $x $klama $klama12 $klama7 $", {{"du'u", 1}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(compoundPlaces(c.places), c.refs) << c.places;
}

}  // namespace
}  // namespace vin::datagen
