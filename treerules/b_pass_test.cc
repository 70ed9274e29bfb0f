// The B pass: lists carried down to predicate constituents, conversion tags, break, distrib,
// skip, markers and the SE look-ahead.
#include "treerules/b_pass.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

// The rows below depend on these names. A "bpass" name takes lists, and a "bflag" line ties a key
// to a rule name or word, so a te before the predicate puts +SE3- into the head. Names missing
// here, such as x or group, stay neutral; flagging one would change what the rows test.
const std::string kRules = Rules({
    "bpass bridi",
    "bpass selbri",
    "bpass BRIVLA",
    "bflag SE2       se",
    "bflag SE3       te",
    "bflag jai       jai",
    "bflag break     BREAK",
    "bflag distrib   DISTRIB",
    "bflag skip      SKIP",
    "bflag setX      joiner",
    "bflag ifX       arm",
    "bflag SElook    look",
    "bflag SElook    SE",
    "bflag SElook    self",
});

using Texts = std::vector<std::pair<int32_t, const char*>>;

struct Case {
  const char* name;
  // An initializer_list refers to its elements and does not own them. Rows must therefore be
  // brace-initialized in place, in a variable that lives until the run is over.
  std::initializer_list<std::string_view> table;
  Texts sTexts;
  Texts bTexts;    // received before the pass
  Texts expected;  // B texts after the pass; "" for none
};

// Replaces one text of a loaded node. The store hands back an index, and the record refers to the
// text by that index. The return type is void because ASSERT_TRUE needs it; a failed assertion
// leaves this helper but not its caller.
void SetText(LoadedTree& tree, int32_t n, const char* text, bool bText) {
  NodeRecord node = tree.node(n);
  int32_t index = 0;
  ASSERT_TRUE(tree.store.storeText(bText ? 'B' : 'S', text, index));
  (bText ? node.bText : node.sText) = index;
  // The record was changed in a local copy, so the pass would not see the new index without this
  // write.
  ASSERT_TRUE(tree.store.writeNode(node));
}

// Loading comes first, because SetText reads records that must already exist, and the texts must
// be in place before the pass runs. The expected texts are not looked at here; the caller compares
// them.
void RunCase(const Case& c, LoadedTree& tree) {
  ASSERT_TRUE(tree.load(Table(c.table), kRules)) << c.name;
  for (const auto& [n, text] : c.sTexts) SetText(tree, n, text, false);
  for (const auto& [n, text] : c.bTexts) SetText(tree, n, text, true);
  ASSERT_TRUE(bPass(tree.store, tree.rules, tree.nodeCount)) << c.name;
}

class BPassTest : public ::testing::TestWithParam<StoreMedium> {};
// Runs every TEST_P of this suite once per medium in kBothMedia, so an expectation has to hold for
// both.
INSTANTIATE_TEST_SUITE_P(, BPassTest, ::testing::ValuesIn(kBothMedia),
                         [](const auto& info) { return MediumName(info.param); });

TEST_P(BPassTest, ListsReachTheirTargets) {
  // In the break row, the break is node 6, so items 2 and 5 of "2;5;7;9" go to node 4 and items 7
  // and 9 to node 8. The se stands before node 4 and reaches that head alone. With distrib, both
  // targets get the whole list, but the tag still goes to the first one. In the jai rows the tag
  // order is not the child order: se, jai, te gives +jai-+SE2-+SE3-. A "%" divides the head from
  // the items.
  const Case cases[] = {
      {"the predicate child receives the list",
       {"1 x a", "2 x b", "3 x c", "4 x d", "5 x e", "6 x f", "7 x g", "8 selbri 1",
        "9 bridi 2 8 3"},
       {{9, "3;7"}},
       {},
       {{8, "3;7"}}},
      {"a conversion tag before it goes into a head",
       {"1 x a", "2 x b", "3 se se", "4 selbri 1", "5 bridi 2 3 4"},
       {{5, "3;7"}},
       {},
       {{4, "+SE2-%3;7"}}},
      {"jai goes in front of the tags collected so far",
       {"1 x a", "2 se se", "3 jai jai", "4 te te", "5 selbri 1", "6 bridi 2 3 4 5"},
       {{6, "3;7"}},
       {},
       {{5, "+jai-+SE2-+SE3-%3;7"}}},
      {"a tagged jai carries its tag's node number",
       {"1 x a", "2 BAI gau", "3 tag 2", "4 jai jai", "5 selbri 1", "6 bridi 4 3 5"},
       {{6, "3;7"}},
       {},
       {{5, "+jai3-%3;7"}}},
      {"the received head stays in front",
       {"1 x a", "2 selbri 1", "3 selbri 2"},
       {{3, "5"}},
       {{3, "+SE2-%3"}},
       {{2, "+SE2-%3;5"}}},
      {"a received tag is glued to the S text",
       {"1 x a", "2 selbri 1", "3 selbri 2"},
       {{3, "5"}},
       {{3, "3;+FA2-"}},
       {{2, "3;+FA2-5"}}},
      {"break divides the list by position",
       {"1 x a", "2 x b", "3 se se", "4 selbri 1", "5 x c", "6 BREAK .e", "7 x d", "8 selbri 2",
        "9 bridi 3 4 6 8"},
       {{9, "2;5;7;9"}},
       {},
       {{4, "+SE2-%2;5"}, {8, "7;9"}}},
      {"distrib shares the list",
       {"1 x a", "2 x b", "3 se se", "4 selbri 1", "5 x c", "6 DISTRIB .e", "7 x d", "8 selbri 2",
        "9 bridi 3 4 6 8"},
       {{9, "2;5;7;9"}},
       {},
       {{4, "+SE2-%2;5;7;9"}, {8, "2;5;7;9"}}},
      {"skip before the only predicate child passes nothing on",
       {"1 x a", "2 SKIP le", "3 selbri 1", "4 bridi 2 3"},
       {{4, "3"}},
       {},
       {{3, ""}}},
      {"skip makes conversion tags count for nothing",
       {"1 x a", "2 SKIP le", "3 se se", "4 selbri 1", "5 bridi 2 3 4"},
       {{5, "3"}},
       {},
       {{4, ""}}},
      {"a break after a skip reuses the emptied slot",
       {"1 x a", "2 x b", "3 selbri 1", "4 SKIP le", "5 BREAK .e", "6 selbri 2", "7 bridi 3 4 5 6"},
       {{7, "1;2;6"}},
       {},
       {{3, ""}, {6, "1;2"}}},
      {"a split that would need a third target is passed over",
       {"1 x a", "2 x b", "3 x c", "4 selbri 1", "5 BREAK .e", "6 selbri 2", "7 BREAK .e",
        "8 selbri 3", "9 bridi 4 5 6 7 8"},
       {{9, "1;2;3;6;8"}},
       {},
       {{4, "1;2;3"}, {6, ""}, {8, "6;8"}}},
      {"nothing to pass on", {"1 x a", "2 selbri 1", "3 bridi 2"}, {}, {}, {{2, ""}}},
      {"the SE look-ahead finds the tag below",
       {"1 x a", "2 SE te", "3 look 1 2", "4 x b", "5 selbri 4", "6 bridi 3 5"},
       {{6, "1"}},
       {},
       {{5, "+SE3-%1"}}},
      {"a look-ahead leaf that names itself gives no tag",
       {"1 SE self", "2 look 1", "3 x b", "4 selbri 3", "5 bridi 2 4"},
       {{5, "1"}},
       {},
       {{4, "1"}}},
  };
  for (const Case& c : cases) {
    // Declared before the tree, so it is destroyed after it and outlasts the tree's store.
    ScratchDirectory dir;
    LoadedTree tree(GetParam());
    RunCase(c, tree);
    // Nodes left out of a row are not checked, so a row must list a node with "" to state that it
    // received nothing.
    for (const auto& [n, text] : c.expected) {
      EXPECT_EQ(tree.bText(n), text) << c.name << ", node " << n;
    }
  }
}

// With two predicate children and no break between them, the list "9" is expected at the second:
// from node 5 to node 4 and on to leaf 2. Leaf 1 has the same rule but gets no list, so its mark
// stays a blank. This shows that the mark depends on the list and not on the rule alone.
TEST_P(BPassTest, PredicateLeafIsMarkedOnlyWhenItReceivedAList) {
  ScratchDirectory dir;
  LoadedTree tree(GetParam());
  Case c{"",
         {"1 BRIVLA klama", "2 BRIVLA zarci", "3 selbri 1", "4 selbri 2", "5 bridi 3 4"},
         {{5, "9"}},
         {},
         {}};
  RunCase(c, tree);
  EXPECT_EQ(tree.bText(1), "");
  EXPECT_EQ(tree.node(1).bMark, ' ');
  EXPECT_EQ(tree.bText(2), "9");
  EXPECT_EQ(tree.node(2).bMark, '*');
}

// The arm child is not a "bpass" name, so it can get the list "1" only through its "ifX" key
// matching the marker X. The second row puts a bridi without a list above the joiner, which must
// not disturb the marker.
TEST_P(BPassTest, MarkerFromASetKeyChoosesTheIfChild) {
  struct MarkerCase {
    const char* name;
    std::initializer_list<std::string_view> table;
    Texts sTexts;
  };
  const MarkerCase cases[] = {
      // joiner's own "setX" key gives it the marker X.
      {"own set key", {"1 x a", "2 arm 1", "3 joiner 2"}, {{3, "1"}}},
      {"own set key under a predicate",
       {"1 x a", "2 arm 1", "3 joiner 2", "4 bridi 3"},
       {{3, "1"}}},
  };
  for (const MarkerCase& m : cases) {
    ScratchDirectory dir;
    LoadedTree tree(GetParam());
    // Copying the table here copies no elements; it still refers to the array behind the cases
    // above.
    RunCase({m.name, m.table, m.sTexts, {}, {}}, tree);
    EXPECT_EQ(tree.bText(2), "1") << m.name;
    EXPECT_EQ(tree.node(2).bMark, 'X') << m.name;
  }
}

TEST_P(BPassTest, ReceivedMarkerMakesANodeTakePart) {
  ScratchDirectory dir;
  LoadedTree tree(GetParam());
  // Node 3 is on no list; it takes part only through its marker X, set by the bridi's target.
  ASSERT_TRUE(tree.load(Table({"1 x a", "2 arm 1", "3 group 2", "4 bridi 3"}), kRules));
  NodeRecord group = tree.node(3);
  // Mark and text are set by hand because SetText would leave the mark alone. Both must be in the
  // record before the pass reads it, and both are expected to arrive at the arm child.
  group.bMark = 'X';
  int32_t index = 0;
  ASSERT_TRUE(tree.store.storeText('B', "7", index));
  group.bText = index;
  ASSERT_TRUE(tree.store.writeNode(group));
  ASSERT_TRUE(bPass(tree.store, tree.rules, tree.nodeCount));
  EXPECT_EQ(tree.bText(2), "7");
  EXPECT_EQ(tree.node(2).bMark, 'X');
}

TEST_P(BPassTest, DeepChainOfLookAheadNodesFindsTheTagAtTheBottom) {
  ScratchDirectory dir;
  LoadedTree tree(GetParam());
  // Level j: a look-ahead node whose children are the look-ahead node below and a predicate
  // child, so that each chain node distributes and asks the look-ahead about the one below.
  const int depth = 3000;
  std::string table = "1\tSE\tte\n";
  // Level j takes three numbers: leaf 3j-1, predicate 3j and chain node 3j+1. Level 1 is thus 2, 3
  // and 4, where node 4 has the children 1 and 3; level 2 is 5, 6 and 7, where node 7 has the
  // children 4 and 6. Children are numbered before their parent.
  auto chain = [](int j) { return j == 0 ? 1 : 3 * j + 1; };
  for (int j = 1; j <= depth; ++j) {
    int leaf = 3 * j - 1;
    table += std::to_string(leaf) + "\tx\tw\n";
    table += std::to_string(leaf + 1) + "\tselbri\t" + std::to_string(leaf) + "\n";
    table += std::to_string(chain(j)) + "\tlook\t" + std::to_string(chain(j - 1)) + "\t" +
             std::to_string(leaf + 1) + "\n";
  }
  ASSERT_TRUE(tree.load(table, kRules));
  SetText(tree, chain(depth), "5", false);
  // Lower levels need lists of their own, since a level's list goes to its predicate child and not
  // down the chain.
  for (int j = 1; j < depth; ++j) SetText(tree, chain(j), "5", false);
  ASSERT_TRUE(bPass(tree.store, tree.rules, tree.nodeCount));
  for (int j = 1; j <= depth; ++j) {
    // ASSERT stops at the first wrong level instead of reporting up to 3000 of them.
    ASSERT_EQ(tree.bText(3 * j), "+SE3-%5") << "level " << j;
  }
}

}  // namespace
}  // namespace vin::treerules
