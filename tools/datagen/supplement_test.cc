// The supplementary word list: what a line must hold, and how its words join the public lists.
#include "tools/datagen/supplement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vin::datagen {
namespace {

// The tests follow supplementary words along their path: text is parsed into records, records are
// joined to lists that may already hold them, and the joined lists are built into a vocabulary.
// Problems and notes are compared as whole texts, so their wording, order and line numbers are
// fixed here too.
TEST(SupplementTest, LinesAreCheckedWhole) {
  std::string problems;
  std::vector<SupplementWord> words = parseSupplement(
      "# word\tclass\tgloss\tplaces\tremark\n"
      "gumri\tGISMU\tmushroom\tmushroom|species\tnot in the public lists: a story's mushroom\n"
      "xa'o\tZAhO\ttoo late\t\tnot in the public lists: the books use it\n"
      "dunda\tGISMU\tgive\ta|b|c|d|e\tfive places, the most a root word has\n"
      "kanpe\tGISMU\texpect\t\tno places\n"
      "cunlo\tGISMU\tx\ta|b|c|d|e|f\ttoo many places\n"
      "sralo\tGISMU\tx\ta||b\tan empty place\n"
      "mi'ai\tKOhA\twe\tspeakers\ta structure word with places\n"
      "ditcu\tGISMU\ttime span\ttime span\n"
      "laldo\tGISMU\t\told one\tno gloss\n",
      "supplement.tsv", problems);
  // The words kept are gumri, xa'o and dunda; dunda sits exactly on the limit of five places.
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].word, "gumri");
  EXPECT_EQ(words[0].places, (std::vector<std::string>{"mushroom", "species"}));
  EXPECT_EQ(words[1].klass, "ZAhO");
  EXPECT_TRUE(words[1].places.empty());
  EXPECT_EQ(words[2].places.size(), 5u);
  EXPECT_EQ(problems,
            "supplement.tsv:5: a root word needs 1 to 5 place renderings, none empty\n"
            "supplement.tsv:6: a root word needs 1 to 5 place renderings, none empty\n"
            "supplement.tsv:7: a root word needs 1 to 5 place renderings, none empty\n"
            "supplement.tsv:8: a structure word takes no place renderings here\n"
            "supplement.tsv:9: expected word<TAB>class<TAB>gloss<TAB>places<TAB>remark\n"
            "supplement.tsv:10: expected word<TAB>class<TAB>gloss<TAB>places<TAB>remark\n");
}

// Two new words and two listed ones, a root and a structure word of each, go through one call, so
// both branches and both searches are used.
TEST(SupplementTest, WordsJoinTheListsAndListedWordsWin) {
  WordLists lists;
  lists.roots = {{"klama", "kla", "come", "", "x1 comes to x2", 900}};
  lists.structureWords = {{"mi", "KOhA", "me", ""}};
  Reviews reviews;
  std::vector<std::string> notes;
  addSupplement({{"kroke", "GISMU", "play croquet", {"croquet player", "ball"}, "r"},
                 {"xa'o", "ZAhO", "too late", {}, "r"},
                 {"klama", "GISMU", "walk", {"walker"}, "r"},
                 {"mi", "KOhA", "I", {}, "r"}},
                lists, reviews, notes);
  ASSERT_EQ(lists.roots.size(), 2u);
  EXPECT_EQ(lists.roots[1].word, "kroke");
  EXPECT_EQ(lists.roots[1].places, "x1 x2");
  // Still "come" and not the supplement's "walk": the listed entry is left untouched.
  EXPECT_EQ(lists.roots[0].keyword, "come");
  ASSERT_EQ(lists.structureWords.size(), 2u);
  EXPECT_EQ(lists.structureWords[1].klass, "ZAhO");
  // Comparing the whole table also shows that the rejected klama left no "klama-1" behind.
  EXPECT_EQ(reviews.places, (ReviewTable{{"kroke-1", "croquet player"}, {"kroke-2", "ball"}}));
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "supplementary word klama left out: the public lists hold it",
                       "supplementary word mi left out: the public lists hold it"}));
}

// Starts from empty lists, so whatever the vocabulary holds for gumri comes from the supplement.
TEST(SupplementTest, SupplementedRootGetsItsPlacesInTheVocabulary) {
  WordLists lists;
  Reviews reviews;
  std::vector<std::string> notes;
  addSupplement({{"gumri", "GISMU", "mushroom", {"mushroom", "species"}, "r"}}, lists, reviews,
                notes);
  Vocabulary v = buildVocabulary(lists, reviews);
  // The two renderings became the structure "x1 x2", seen here as places 1 and 2 with zeros in the
  // other three slots.
  EXPECT_EQ(v.gismu, (std::vector<std::string>{"gumri\tmushroom\t1 2 0 0 0\t"}));
  // Counting to exactly 1 fails on a missing entry and on a doubled one.
  EXPECT_TRUE(std::count(v.prep.begin(), v.prep.end(), "gumri-2\tspecies") == 1);
}

}  // namespace
}  // namespace vin::datagen
