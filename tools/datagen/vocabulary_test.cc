// Deriving the source lists from a small set of word lists.
#include "tools/datagen/vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vin::datagen {
namespace {

// Builds a vocabulary from a hand-made miniature of the word lists and reviewed choices and
// compares the derived lines as whole strings, tabs included. SetUp fills the inputs and keeps the
// result in v_, which the tests only read. GoogleTest makes a new fixture object for each test, so
// the build runs again each time. A row added to the inputs can change the exact counts the tests
// check.
class VocabularyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fields are word, class, gloss and definition. The ten rows whose class has no "*" become the
    // single words against which each part of a compound is checked.
    lists_.structureWords = {
        {"pa", "PA1", "1", ""},
        {"re", "PA1", "2", ""},
        {"moi", "MOI", "ordinal selbri", ""},
        {"se", "SE", "2nd conversion", ""},
        {"le", "LE", "the described", ""},
        {"go'i", "GOhA", "last bridi", ""},
        {"i", "I", "sentence link", ""},
        {"je", "JA", "tanru and", ""},
        {"nai", "NAI", "negate last word", ""},
        {"ni'o", "NIhO", "new topic", ""},
        {"pamoi", "MOI*", "is first among", ""},
        {"pare", "PA*", "12", ""},                    // a run of digits reads as its number
        {"paremoi", "MOI*", "is twelfth among", ""},  // so this one cannot be reached
        {"ije", "JA*", "sentence and", ""},
        {"ijenai", "JA*", "sentence but not", ""},
        {"le sego'i", "KOhA*", "the x2 of last bridi", ""},  // no "lese" on the way
        {"denpa bu", "BY*", "pause symbol", ""},             // denpa is no structure word
    };
    // The place texts give klama five places and gerku two, seven in all, which the counts below
    // rest on.
    lists_.roots = {
        {"klama", "kla", "come", "",
         "x1 comes/goes to destination x2 from origin x3 via route x4 using means/vehicle x5", 900},
        {"gerku", "ger", "dog", "", "x1 is a dog/canine of species/breed x2", 50},
    };
    // "sel" is kept because se is a listed structure word; "xyz" is dropped because its word is
    // neither a root nor a structure word.
    lists_.forms = {{"kla", "klama"}, {"ger", "gerku"}, {"sel", "se"}, {"xyz", "nonesuch"}};
    // "$=gerku1" shares the place of "$klama1", so four references make three places: klama-1,
    // klama-2 and gerku-2.
    lists_.compounds = {{"gerkla", "gerku+klama", "dog-come", "$klama1 $=gerku1 $klama2 $gerku2"}};
    // The compound takes its places from the reviewed table, so this correction reaches gerkla-1
    // as well.
    reviews_.places = {{"klama-1", "goer"}};
    // "ijenai" replaces the list's own gloss. "sepa" has no row above, yet becomes a compound
    // because se and pa are both listed.
    reviews_.glosses = {{"ijenai", "and not"},
                        {"sepa", "not in the lists"},
                        {"sedenpa", "denpa is no structure word"}};
    reviews_.structurePlaces = {{"go'i-1", "x1 of last bridi"},
                                {"moi-1", "ranked one"},
                                {"nonesuch-1", "not a listed word"}};
    reviews_.converted = {{"se gerku", "breed"}, {"te gerku", "no such place"}};
    v_ = buildVocabulary(lists_, reviews_);
  }

  static bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The tab closes the key, so asking for "ije" does not match the line of "ijenai".
  static bool hasKey(const std::vector<std::string>& lines, const std::string& key) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(key + "\t", 0) == 0; });
  }

  WordLists lists_;
  Reviews reviews_;
  Vocabulary v_;
};

TEST_F(VocabularyTest, StructureWordsWithLabelsDigitsAndChainCodes) {
  // se earns its "m" twice: it has converted predicates, and it is the first word of the reviewed
  // compound sepa.
  const char* expected[] = {
      "pa\tPA\t1\tm",               // starts pamoi
      "re\tPA\t2\t",                // starts only unlisted runs of digits
      "se\tSE\t2nd conversion\tm",  // a converter with converted predicates
      "i\tI\tsentence link\tm",     // starts ije
      "le\tLE\tthe described\t",    // its only compound cannot be reached
      "ni'o\tNIhO\tnew topic\t",
      "je\tJA\ttanru and\t",
  };
  for (const char* line : expected) EXPECT_TRUE(has(v_.cmavo, line)) << line;
  // The seven compound rows add nothing here; they go to mahogri or are left out.
  EXPECT_EQ(v_.cmavo.size(), 10u);
}

TEST_F(VocabularyTest, CompoundsTheTranslatorCanReach) {
  // ije carries "m" because ijenai begins with the same two words; nothing longer begins with
  // ijenai or pamoi, so their code stays empty.
  const char* expected[] = {"ije\tsentence and\tm", "ijenai\tand not\t", "pamoi\tis first among\t"};
  for (const char* line : expected) EXPECT_TRUE(has(v_.mahogri, line)) << line;
  for (const char* key : {"pare", "paremoi", "lesego'i", "denpabu"}) {
    EXPECT_FALSE(hasKey(v_.mahogri, key)) << key;
  }
  EXPECT_TRUE(has(v_.mahogri, "sepa\tnot in the lists\t"));
  EXPECT_FALSE(hasKey(v_.mahogri, "sedenpa"));
  EXPECT_EQ(v_.mahogri.size(), 4u);
  // Counts ijenai and sepa. sedenpa is refused before its translation is looked up, so it does not
  // count.
  EXPECT_EQ(v_.glossesFromReview, 2);
}

TEST_F(VocabularyTest, RootWordsFormsPlacesAndConversions) {
  EXPECT_TRUE(has(v_.gismu, "klama\tcome\t1 2 3 4 5\t"));
  // The places column has five numbers, with 0 for each place the root lacks.
  EXPECT_TRUE(has(v_.gismu, "gerku\tdog\t1 2 0 0 0\t"));
  // "klam" and "gerk" are in no form row; they are the first four letters cut from the roots.
  for (const char* line : {"kla\tklama", "klam\tklama", "klama\tklama", "sel\tse", "gerk\tgerku"}) {
    EXPECT_TRUE(has(v_.rafsi, line)) << line;
  }
  EXPECT_FALSE(hasKey(v_.rafsi, "xyz"));
  EXPECT_TRUE(std::is_sorted(v_.rafsi.begin(), v_.rafsi.end()));

  const char* places[] = {"klama-1\tgoer",         "klama-2\tdestination", "klama-5\tmeans",
                          "gerku-1\tdog",          "gerku-2\tspecies",     "gerkla-1\tgoer",
                          "gerkla-2\tdestination", "gerkla-3\tspecies"};
  for (const char* line : places) EXPECT_TRUE(has(v_.prep, line)) << line;
  EXPECT_FALSE(hasKey(v_.prep, "gerkla-4"));
  EXPECT_EQ(v_.rootPlacesReviewed, 1);
  // Seven root places less the one corrected.
  EXPECT_EQ(v_.rootPlacesFromRule, 6);
  EXPECT_EQ(v_.compoundPlaces, 3);

  // The converters se, te, ve and xe stand for places 2 to 5, so klama gives four lines and gerku
  // one.
  const char* converted[] = {"se klama\tdestination", "te klama\torigin", "ve klama\troute",
                             "xe klama\tmeans", "se gerku\tbreed"};
  for (const char* line : converted) EXPECT_TRUE(has(v_.sebrivla, line)) << line;
  // A correction for a place the root does not have makes no converted predicate.
  EXPECT_EQ(v_.sebrivla.size(), 5u);
}

// Structure words used as predicates render their places; every predicate, root, compound or
// structure word, renders place 0, the one jai brings in.
TEST_F(VocabularyTest, StructureWordPlacesAndPlaceZero) {
  for (const char* line : {"go'i-1\tx1 of last bridi", "moi-1\tranked one"}) {
    EXPECT_TRUE(has(v_.prep, line)) << line;
  }
  EXPECT_FALSE(hasKey(v_.prep, "nonesuch-1"));
  for (const char* word : {"klama", "gerku", "gerkla", "go'i", "moi"}) {
    EXPECT_TRUE(has(v_.prep, std::string(word) + "-0\t" + kPlaceZeroRendering)) << word;
  }
  // Place 0 is added only to words that already have a numbered place, and se has none.
  EXPECT_FALSE(hasKey(v_.prep, "se-0"));
  EXPECT_TRUE(std::is_sorted(v_.prep.begin(), v_.prep.end()));
}

}  // namespace
}  // namespace vin::datagen
