// The S pass: argument lists, place tags, the stops and the FA look-ahead.
#include "treerules/s_pass.h"

#include <gtest/gtest.h>

#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

// sumti are argument constituents; FA words tag the place; "tag" nodes find their tag below.
const std::string kRules = Rules({
    "spass sumti",
    "sflag FA1       FA1tag",
    "sflag FA2       FA2tag",
    "sflag FA3       FA3tag",
    "sflag stop      STOP",
    "sflag skip      SKIP",
    "sflag FAlook    tag",
    "sflag FAlook    FA",
    "sflag FA2       fe",
    "sflag FAlook    self",
    "sflag skip      ZOI",
});

// One tree and the S text expected at one of its nodes. The lines in table have blanks between
// their fields, and an empty sText means that the node must have no text.
struct Case {
  const char* name;
  std::initializer_list<std::string_view> table;
  int32_t node;
  const char* sText;
};

// Each test runs once for every store medium, so the pass has to give the same texts with the tree
// in files and in memory.
class SPassTest : public ::testing::TestWithParam<StoreMedium> {};
INSTANTIATE_TEST_SUITE_P(, SPassTest, ::testing::ValuesIn(kBothMedia),
                         [](const auto& info) { return MediumName(info.param); });

TEST_P(SPassTest, ArgumentListsOfTheExamples) {
  // In the second case nodes 3 and 4 name themselves and node 5 joins their texts to "3;4". In the
  // stop case node 4 has met no argument child when the stop cuts the loop off, so it falls back
  // to "4"; a skip cuts off in the same way but also bars that fallback. In the look-ahead case
  // node 3 is a tag, the leaf below it has the word fe, and fe maps to FA2, which gives "+FA2-" in
  // front of 5.
  const Case cases[] = {
      {"a bottom argument names itself", {"1 x a", "2 x b", "3 sumti 1 2"}, 3, "3"},
      {"a parent takes its arguments' lists",
       {"1 x a", "2 x b", "3 sumti 1", "4 sumti 2", "5 bridi 3 4"},
       5,
       "3;4"},
      {"a tag in front",
       {"1 x a", "2 x b", "3 sumti 1", "4 sumti 2", "5 FA2tag fe", "6 bridi 5 3 4"},
       6,
       "+FA2-3;4"},
      {"a tag between",
       {"1 x a", "2 x b", "3 sumti 1", "4 sumti 2", "5 FA2tag fe", "6 bridi 3 5 4"},
       6,
       "3;+FA2-4"},
      {"stop in second place keeps the first piece",
       {"1 x a", "2 x b", "3 sumti 1", "4 STOP x", "5 sumti 2", "6 bridi 3 4 5"},
       6,
       "3"},
      {"stop after nothing falls back to the own number",
       {"1 x a", "2 STOP s", "3 sumti 2", "4 sumti 1 2 3"},
       4,
       "4"},
      {"skip after nothing never falls back",
       {"1 x a", "2 SKIP s", "3 sumti 2", "4 sumti 1 2 3"},
       4,
       ""},
      {"a leaf whose word is skip does not fall back", {"1 sumti ZOI"}, 1, ""},
      {"a leaf whose word is stop still names itself", {"1 sumti STOP"}, 1, "1"},
      {"the look-ahead finds the tag of a leaf below",
       {"1 x a", "2 FA fe", "3 tag 1 2", "4 x b", "5 sumti 4", "6 bridi 3 5"},
       6,
       "+FA2-5"},
      {"the look-ahead finding nothing gives +?-",
       {"1 x a", "2 x b", "3 tag 1 2", "4 x c", "5 sumti 4", "6 bridi 3 5"},
       6,
       "+?-5"},
      {"the look-ahead takes a skip below",
       {"1 SKIP a", "2 tag 1", "3 x c", "4 sumti 3", "5 sumti 2 4"},
       5,
       ""},
      {"a leaf whose word maps to FAlook gives ?",
       {"1 FA self", "2 tag 1", "3 x c", "4 sumti 3", "5 bridi 2 4"},
       5,
       "+?-4"},
      {"a marked leaf whose own word maps to FAlook gives ?",
       {"1 tag self", "2 x c", "3 sumti 2", "4 bridi 1 3"},
       4,
       "+?-3"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    LoadedTree tree(GetParam());
    // Asserted, since a tree that did not load would make the texts below meaningless.
    ASSERT_TRUE(tree.load(Table(c.table), kRules)) << c.name;
    ASSERT_TRUE(sPass(tree.store, tree.rules, tree.nodeCount)) << c.name;
    EXPECT_EQ(tree.sText(c.node), c.sText) << c.name;
  }
}

TEST_P(SPassTest, TwoTagsInARowAreGluedInTheText) {
  ScratchDirectory dir;
  LoadedTree tree(GetParam());
  ASSERT_TRUE(tree.load(
      Table({"1 FA1tag fa", "2 FA3tag fo", "3 x y", "4 sumti 3", "5 sumti 1 2 4"}), kRules));
  ASSERT_TRUE(sPass(tree.store, tree.rules, tree.nodeCount));
  // No ";" follows a tag, so both tags and the argument form a single item of the list.
  EXPECT_EQ(tree.sText(5), "+FA1-+FA3-4");
}

TEST_P(SPassTest, OnlyNodesThatGetATextAreWritten) {
  ScratchDirectory dir;
  LoadedTree tree(GetParam());
  ASSERT_TRUE(tree.load(Table({"1 x a", "2 sumti 1", "3 y 2", "4 z 3"}), kRules));
  ASSERT_TRUE(sPass(tree.store, tree.rules, tree.nodeCount));
  EXPECT_EQ(tree.sText(2), "2");
  // Node 3 is no argument constituent itself but has one as a child, so it takes over that child's
  // text instead of its own number.
  EXPECT_EQ(tree.sText(3), "2");
  // The leaf is passed over by the S pass and keeps text index 0, which stands for no text.
  EXPECT_EQ(tree.node(1).sText, 0);
  EXPECT_EQ(tree.node(4).sText, 0) << "its child is no argument constituent";
  // Nodes 2 and 3 each store a text of their own, although both read "2".
  EXPECT_EQ(tree.store.textCounter(), 2);
}

TEST_P(SPassTest, LongTextIsStoredCutToFifty) {
  ScratchDirectory dir;
  LoadedTree tree(GetParam());
  // Twenty arguments 1001 to 1020 under one node: "1001;1002;..." is 99 characters long,
  // kept to 80 while built and stored as its first 50.
  std::string table;
  // The thousand leaves push the argument numbers to four digits, so that each takes five
  // characters with its separator.
  for (int k = 1; k <= 1000; ++k) table += std::to_string(k) + "\tx\tw\n";
  std::string parent = "1021\tbridi";
  for (int k = 1001; k <= 1020; ++k) {
    // Subtracting 1000 gives every argument one leaf as its child, so 1001 stands over leaf 1.
    table += std::to_string(k) + "\tsumti\t" + std::to_string(k - 1000) + "\n";
    (parent += '\t') += std::to_string(k);
  }
  ASSERT_TRUE(tree.load(table + parent + "\n", kRules));
  ASSERT_TRUE(sPass(tree.store, tree.rules, tree.nodeCount));
  // Ten numbers with their separators fill the 50 characters exactly, which is why the text ends
  // in ";".
  EXPECT_EQ(tree.sText(1021), "1001;1002;1003;1004;1005;1006;1007;1008;1009;1010;");
}

TEST_P(SPassTest, DeepChainOfLookAheadNodesFindsTheTagAtTheBottom) {
  ScratchDirectory dir;
  LoadedTree tree(GetParam());
  // Node 1 is the FA word. Each level j adds a leaf, an argument over it and a look-ahead node
  // whose children are the look-ahead node below and that argument, so the S pass asks the
  // look-ahead about every node of the chain.
  const int depth = 3000;
  std::string table = "1\tFA\tfe\n";
  // Gives the look-ahead node of a level, with the FA word as level 0. Level 1 is leaf 2, argument
  // 3 and node 4 over 1 and 3; level 2 ends in node 7 over 4 and 6. Children thus have smaller
  // numbers than their parent, as the bottom-up pass needs.
  auto chain = [](int j) { return j == 0 ? 1 : 3 * j + 1; };
  for (int j = 1; j <= depth; ++j) {
    int leaf = 3 * j - 1;
    table += std::to_string(leaf) + "\tx\tw\n";
    table += std::to_string(leaf + 1) + "\tsumti\t" + std::to_string(leaf) + "\n";
    table += std::to_string(chain(j)) + "\ttag\t" + std::to_string(chain(j - 1)) + "\t" +
             std::to_string(leaf + 1) + "\n";
  }
  ASSERT_TRUE(tree.load(table, kRules));
  ASSERT_TRUE(sPass(tree.store, tree.rules, tree.nodeCount));
  for (int j = 1; j <= depth; ++j) {
    // The argument of level j is node 3j. At level 2, node 7 sees node 4 as a tag and not as an
    // argument, so the text is "+FA2-6" and argument 3 does not appear in it.
    ASSERT_EQ(tree.sText(chain(j)), "+FA2-" + std::to_string(3 * j)) << "level " << j;
  }
}

}  // namespace
}  // namespace vin::treerules
