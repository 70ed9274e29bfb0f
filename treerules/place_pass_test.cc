// The place pass: sorting, numbering by position and by FA tags, conversions, and the
// annotations written onto the arguments.
#include "treerules/place_pass.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

std::string Describe(const std::vector<PlacedItem>& items) {
  std::string out;
  for (const PlacedItem& item : items) {
    if (!out.empty()) out += ' ';
    out += std::to_string(item.node) + ":" + std::to_string(item.place);
  }
  return out;
}

class PlacePassTest : public ::testing::TestWithParam<StoreMedium> {};
INSTANTIATE_TEST_SUITE_P(, PlacePassTest, ::testing::ValuesIn(kBothMedia),
                         [](const auto& info) { return MediumName(info.param); });

TEST(PlaceArgumentsTest, PlacesOfTheExamples) {
  struct Case {
    const char* bText;
    const char* places;  // node:place in sentence order, for predicate leaf 4
  };
  const Case cases[] = {
      {"2;9", "2:1 9:2"},
      {"7;9", "7:2 9:3"},
      {"+FA3-2;9", "2:3 9:4"},
      {"2;+FA1-9", "2:1 9:1"},
      {"+FA2-7;2", "2:1 7:2"},
      {"2;+FAfai-9", "2:1 9:0"},
      {"+SE2-%2;9", "2:2 9:1"},
      {"+jai-%2;9", "2:0 9:2"},
      // A tagged jai's place 0 is the tag's: the conversions further in leave it alone.
      {"+jai7-+SE2-%2;+FAfai-9;11", "2:0 9:2 11:1"},
      {"+SE2-+SE3-%2;9;11", "2:2 9:3 11:1"},
      {"+SE2-%", ""},
      {"+?-2;9", "2:0 9:1"},
      {"+FAx-5;6", "5:0 6:1"},
      {"5;2;5", "2:1 5:2"},
      {"+FA2-5;2;5", "2:1 5:2"},
      {"+FA30-5;6;7", "5:30 6:31 7:32"},
      {"+FA2147483647-5;6", "5:2147483647 6:2147483648"},
      {"+FA1-5;6;+FA2-7;8", "5:1 6:2 7:2 8:3"},
      {"0;+FA2-;x", ""},
      // The parts of a connected termset count from where the group began; what follows
      // the group goes on from its last part, and a place tag in a part counts from itself.
      {"2;+set-5;6;+again-7;8;9", "2:1 5:2 6:3 7:2 8:3 9:4"},
      {"2;+set-5;+again-+FA3-7;8", "2:1 5:2 7:3 8:4"},
      {"2;+set-+FA3-5;6;+again-7", "2:1 5:3 6:4 7:2"},
      {"+set-+set-5;+again-6;+again-7", "5:2 6:2 7:2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(placeArguments(4, c.bText)), c.places) << c.bText;
  }
}

TEST_P(PlacePassTest, AnnotationsOfSharedArgumentsAreJoined) {
  ScratchDirectory dir;
  LoadedTree tree(GetParam());
  ASSERT_TRUE(tree.load(
      Table({"1 sumti x", "2 BRIVLA w", "3 BRIVLA v", "4 sumti y", "5 bridi 1 2 3 4"}), ""));
  auto mark = [&](int32_t n, const char* bText) {
    NodeRecord node = tree.node(n);
    ASSERT_TRUE(tree.store.storeText('B', bText, node.bText));
    node.bMark = '*';
    ASSERT_TRUE(tree.store.writeNode(node));
  };
  // Node 1 held its S text before: the first annotation replaces it.
  NodeRecord argument = tree.node(1);
  ASSERT_TRUE(tree.store.storeText('S', "1", argument.sText));
  ASSERT_TRUE(tree.store.writeNode(argument));
  mark(2, "1;4");
  mark(3, "1;+FA3-4");
  ASSERT_TRUE(placePass(tree.store, tree.rules, tree.nodeCount));
  EXPECT_EQ(tree.sText(1), "w-1/v-1");
  EXPECT_EQ(tree.node(1).placeMark, '*');
  EXPECT_EQ(tree.sText(4), "w-2/v-3");
  EXPECT_EQ(tree.node(2).placeMark, ' ') << "the predicate leaf itself is not changed";
}

// jai with a tag: the argument it brings to the front is annotated with the tag's place, by the
// tflag table; a tag that names none keeps the predicate's place 0.
TEST_P(PlacePassTest, TaggedJaiGivesTheTagsPlace) {
  const std::string rules = Rules({"bflag SE2       se", "tflag gasnu-1   gau",
                                   "tflag own-1     PU"});
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> tag;  // nodes 1 to 3 at most; the tag is node 3
    const char* annotation;
  } const cases[] = {
      {"modal", {"1 BAI gau", "2 x y", "3 tag 1"}, "gasnu-1"},
      {"converted modal", {"1 SE se", "2 BAI gau", "3 tag 1 2"}, "gasnu-2"},
      {"tense word, by its class", {"1 PU ca", "2 ZI zi", "3 tag 1 2"}, "ca-1"},
      {"negated modal", {"1 NAhE to'e", "2 BAI gau", "3 tag 1 2"}, "w-0"},
      {"unlisted modal", {"1 BAI do'e", "2 x y", "3 tag 1"}, "w-0"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    LoadedTree tree(GetParam());
    std::vector<std::string_view> lines(c.tag);
    for (std::string_view line : {"4 sumti x", "5 BRIVLA w", "6 bridi 4 3 5"}) {
      lines.push_back(line);
    }
    std::string table;
    for (std::string_view line : lines) table += Table({line});
    ASSERT_TRUE(tree.load(table, rules)) << c.name;
    NodeRecord leaf = tree.node(5);
    ASSERT_TRUE(tree.store.storeText('B', "+jai3-%4", leaf.bText));
    leaf.bMark = '*';
    ASSERT_TRUE(tree.store.writeNode(leaf));
    ASSERT_TRUE(placePass(tree.store, tree.rules, tree.nodeCount)) << c.name;
    EXPECT_EQ(tree.sText(4), c.annotation) << c.name;
  }
}

TEST_P(PlacePassTest, LeavesWithoutTheMarkAreNotVisited) {
  ScratchDirectory dir;
  LoadedTree tree(GetParam());
  ASSERT_TRUE(tree.load(Table({"1 BRIVLA w", "2 sumti x", "3 bridi 1 2"}), ""));
  NodeRecord leaf = tree.node(1);
  ASSERT_TRUE(tree.store.storeText('B', "2", leaf.bText));
  ASSERT_TRUE(tree.store.writeNode(leaf));
  ASSERT_TRUE(placePass(tree.store, tree.rules, tree.nodeCount));
  EXPECT_EQ(tree.node(2).placeMark, ' ');
}

}  // namespace
}  // namespace vin::treerules
