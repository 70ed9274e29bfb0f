// The hyphen letters compounds must carry, and the two cluster tables.
#include "lexdata/hyphenation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vin {
namespace {

TEST(HyphenationTest, RebuiltWordsAgainstWordsAsWritten) {
  struct Case {
    const char* word;
    std::vector<FormPiece> forms;
    bool matched;
  } cases[] = {
      {"brivla", {{"bri", kShapeCCV}, {"vla", kShapeCCV}}, true},
      {"tairgau", {{"tai", kShapeCVV}, {"gau", kShapeCVV}}, true},
      {"taigau", {{"tai", kShapeCVV}, {"gau", kShapeCVV}}, false},
      {"fu'ivla", {{"fu'i", kShapeCVhV}, {"vla", kShapeCCV}}, true},
      {"ba'urtadji", {{"ba'u", kShapeCVhV}, {"tadji", kShapeCVCCV}}, true},
      {"ba'utadji", {{"ba'u", kShapeCVhV}, {"tadji", kShapeCVCCV}}, false},
      {"tainrai", {{"tai", kShapeCVV}, {"rai", kShapeCVV}}, true},
      {"tairrai", {{"tai", kShapeCVV}, {"rai", kShapeCVV}}, false},
      // Three forms: the first CVV needs its hyphen even before a CCV; later ones get none.
      {"tairbrivla", {{"tai", kShapeCVV}, {"bri", kShapeCCV}, {"vla", kShapeCCV}}, true},
      {"kalsykla", {{"kals", kShapeCVCC}, {"kla", kShapeCCV}}, true},
      {"kalskla", {{"kals", kShapeCVCC}, {"kla", kShapeCCV}}, false},
      {"tosymabru", {{"tos", kShapeCVC}, {"mabru", kShapeCVCCV}}, true},
      {"tosmabru", {{"tos", kShapeCVC}, {"mabru", kShapeCVCCV}}, false},
      {"nunjmaji", {{"nun", kShapeCVC}, {"jmaji", kShapeCCVCV}}, true},
      // ndj: the pair nd is allowed, the triple is not.
      {"ranydjuno", {{"ran", kShapeCVC}, {"djuno", kShapeCCVCV}}, true},
      {"randjuno", {{"ran", kShapeCVC}, {"djuno", kShapeCCVCV}}, false},
      {"bakyskapi", {{"bak", kShapeCVC}, {"skapi", kShapeCCVCV}}, false},
      {"bakskapi", {{"bak", kShapeCVC}, {"skapi", kShapeCCVCV}}, true},
      {"kasyskapi", {{"kas", kShapeCVC}, {"skapi", kShapeCCVCV}}, true},
      // Upper-case letters never form a cluster, so the capital S gets no y.
      {"KASSKAPI", {{"kaS", kShapeCVC}, {"skapi", kShapeCCVCV}}, true},
      {"KASYSKAPI", {{"kaS", kShapeCVC}, {"skapi", kShapeCCVCV}}, false},
      {"BRIVLA", {{"bri", kShapeCCV}, {"vla", kShapeCCV}}, true},
      // A chain of CVC forms ends in a y-hyphen junction: the first form takes a y too.
      {"tosymakykla", {{"tos", kShapeCVC}, {"mak", kShapeCVC}, {"kla", kShapeCCV}}, true},
      {"tosmakykla", {{"tos", kShapeCVC}, {"mak", kShapeCVC}, {"kla", kShapeCCV}}, false},
      // The chain breaks at a junction that cannot begin a form: no y after the first form.
      {"tosmaktadji", {{"tos", kShapeCVC}, {"mak", kShapeCVC}, {"tadji", kShapeCVCCV}}, true},
      {"briytos", {{"bri", kShapeCCV}, {"tos", kShapeCVC}}, false},
      {"brikals", {{"bri", kShapeCCV}, {"kals", kShapeCVCC}}, false},
      {"brikla", {{"bri", kShapeCCV}, {"klam", kShapeCCVC}}, false},
      {"klama", {{"klama", kShapeCCVCV}}, true},
      // Seven forms of five letters pass the 30 letters of the rebuilt word.
      {"bridibridibridibridibridibridibridi",
       {{"bridi", kShapeCCVCV},
        {"bridi", kShapeCCVCV},
        {"bridi", kShapeCCVCV},
        {"bridi", kShapeCCVCV},
        {"bridi", kShapeCCVCV},
        {"bridi", kShapeCCVCV},
        {"bridi", kShapeCCVCV}},
       false},
      {"bribribribribrivla",
       {{"bri", kShapeCCV},
        {"bri", kShapeCCV},
        {"bri", kShapeCCV},
        {"bri", kShapeCCV},
        {"bri", kShapeCCV},
        {"vla", kShapeCCV}},
       true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkHyphenation(c.word, c.forms.data(), c.forms.size()), c.matched) << c.word;
  }
}

TEST(HyphenationTest, ClusterTablesHoldTheirPairsAndTriples) {
  int initials = 0;
  int clusters = 0;
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      std::string pair{a, b};
      initials += isPermissibleInitial(pair);
      clusters += isImpermissibleCluster(pair);
    }
  }
  EXPECT_EQ(initials, 48);
  EXPECT_EQ(clusters, 110);
  for (const char* triple : {"ndj", "ndz", "ntc", "nts"}) {
    EXPECT_TRUE(isImpermissibleCluster(triple)) << triple;
  }
  struct Case {
    const char* cluster;
    bool initial;
    bool impermissible;
  } cases[] = {{"bl", true, false},  {"BL", false, false}, {"bb", false, true},
               {"nd", false, false}, {"b", false, false},  {".", false, false},
               {"l.", false, false}, {"", false, false},   {"ndjx", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(isPermissibleInitial(c.cluster), c.initial) << '"' << c.cluster << '"';
    EXPECT_EQ(isImpermissibleCluster(c.cluster), c.impermissible) << '"' << c.cluster << '"';
  }
}

}  // namespace
}  // namespace vin
