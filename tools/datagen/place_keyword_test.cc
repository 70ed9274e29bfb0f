// The place-rendering rule on place structures of the word lists.
#include "tools/datagen/place_keyword.h"

#include <gtest/gtest.h>

namespace vin::datagen {
namespace {

constexpr const char* kKlama =
    "x1 comes/goes to destination x2 from origin x3 via route x4 using means/vehicle x5";

TEST(PlaceKeyword, PlaceCount) {
  struct Case {
    const char* structure;
    int count;
  } cases[] = {
      {kKlama, 5},
      {"x1 is dead/has ceased to be alive", 1},
      {"x1 is local to x2; x1 is confined to locus x2 within range x3", 3},
      {"x1 talks to x2 [about x3]", 3},  // a place named only in an aside still counts
      {"no places here, x10 nor ax2", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(placeCount(c.structure), c.count) << c.structure;
}

TEST(PlaceKeyword, RenderingsByRule) {
  struct Case {
    const char* structure;
    const char* keyword;
    int place;
    const char* rendering;
  } cases[] = {
      // The noun in front of a later place.
      {kKlama, "come", 2, "destination"},
      {kKlama, "come", 3, "origin"},
      {kKlama, "come", 4, "route"},
      {kKlama, "come", 5, "means"},  // first of the alternatives
      // The first place: the doer of the verb, or the noun after "is a".
      {kKlama, "come", 1, "comer"},
      {"x1 utters verbally/says/phonates/speaks [vocally makes sound] x2", "utter", 1, "utterer"},
      {"x1 is a/the argument of predicate/function x2 filling place x3", "argument", 1, "argument"},
      {"x1 is a structure word of grammatical class x2", "structure word", 1, "structure word"},
      {"x1 is sad/depressed/dejected about x2 (abstraction)", "sad", 1, "sad one"},
      {"x1 is in/inside/within x2", "in", 1, "one in"},
      // A place right after the verb: the verb's participle, adverbs passed over.
      {"x1 eats/ingests/consumes (transitive verb) x2", "eat", 2, "eaten"},
      {"x1 utters verbally/says/phonates/speaks [vocally makes sound] x2", "utter", 2, "uttered"},
      {"x1 looks at/examines/views x2", "look", 2, "looked at"},
      // A place after a preposition: the word before it and the preposition.
      {"x1 is fond of/likes/has a taste for x2 (object/state)", "fond", 2, "taste for"},
      {"x1 is in/inside/within x2", "in", 2, "in what"},
      {"x1 is at/attending/present at x2", "at", 2, "at what"},
      // Asides and clauses.
      {"x1 is small in property/dimension(s) x2 (ka) as compared with standard/norm x3", "small", 3,
       "standard"},
      {"x1 is local to x2; x1 is confined to locus x2 within range x3", "local", 3, "range"},
      {"x1 is a/the language/dialect used by x2 to express/communicate x3 (si'o/du'u)", "language",
       1, "language"},
      // An aside between alternatives keeps them one word; alternatives end a noun.
      {"x1 observes/[notices]/watches/beholds x2 using senses/means x3", "observe", 2, "observed"},
      {"x1 is a cat/[puss/pussy/kitten] [feline animal] of species/breed x2", "cat", 1, "cat"},
      {"x1 is a doorway/gateway/access way between x2 and x3", "door", 1, "doorway"},
      // A measure of a substance is the substance; a list is named by what it lists.
      {"x1 is a quantity of/is made of/contains rock/stone of type x2", "rock", 1, "rock"},
      {"x1 is made of/contains/is a quantity/expanse of water", "water", 1, "water"},
      {"x1 is a religion of believers including x2 sharing beliefs including x3", "religion", 2,
       "believers"},
      // A counted unit, and a proposition.
      {"x1 is x2 hours in duration (default is 1 hour) by standard x3", "hour", 2,
       "number of hours"},
      {"x1 is x2 gram(s) [metric unit] in mass (default is 1) by standard x3", "gram", 2,
       "number of grams"},
      {"x1 is x2 (default 1) local volume unit(s) [non-metric], standard x3", "gallon", 2,
       "number of gallons"},
      {"x1 is certain/sure/positive/convinced that x2 is true", "certain", 2, "proposition"},
      // Nothing to go by: the place of the keyword.
      {"x1 talks to x2 [about x3]", "talk", 3, "x3 of talk"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placeKeyword(c.structure, c.place, c.keyword), c.rendering)
        << c.structure << " / x" << c.place;
  }
}

TEST(PlaceKeyword, RenderingsFitAndAreNeverEmpty) {
  const char* structure =
      "x1 is an extraordinarily-overlong-word-indeed of x2 among incomprehensibilities x3";
  for (int place = 1; place <= 5; ++place) {
    std::string rendering = placeKeyword(structure, place, "keyword");
    EXPECT_FALSE(rendering.empty()) << place;
    EXPECT_LE(rendering.size(), kPlaceKeywordCapacity) << place << ": " << rendering;
    EXPECT_EQ(rendering.find(';'), std::string::npos) << place;
  }
  // A place the structure never marks falls back on the keyword, which must not bring a ";"
  // into the sorted table either.
  EXPECT_EQ(placeKeyword("x1 walks", 2, "a;b"), "x2 of a,b");
}

}  // namespace
}  // namespace vin::datagen
