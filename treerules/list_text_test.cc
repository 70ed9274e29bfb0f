// Building and reading argument lists and tag heads.
#include "treerules/list_text.h"

#include <gtest/gtest.h>

namespace vin::treerules {
namespace {

// Runs the list functions over small tables of inputs and expected results, printing the input
// when a row fails. The cases concentrate on the borders between tags, separators and numbers:
// empty texts, unclosed tags, digits that make no integer and a text that reaches its length
// limit.
TEST(ListTextTest, JoinRuleGluesAfterATagAndSeparatesOtherwise) {
  struct Case {
    const char* text;
    const char* piece;
    const char* joined;
  };
  const Case cases[] = {
      {"", "12", "12"},
      {"12", "15", "12;15"},
      {"+FA2-", "12", "+FA2-12"},
      {"12", "+FA1-", "12;+FA1-"},
      {"+FA1-", "+FA3-", "+FA1-+FA3-"},
      {"3;+FA2-", "5", "3;+FA2-5"},
      {"3;7", "", "3;7"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(joinPiece(c.text, c.piece), c.joined) << c.text << " + " << c.piece;
  }
  // 79 characters plus ";22" make 82, so the cut drops both digits and leaves the separator last.
  EXPECT_EQ(joinPiece(std::string(79, '1'), "22"), std::string(79, '1') + ";") << "kept to 80";
}

TEST(ListTextTest, SplitHeadAtTheFirstPercent) {
  struct Case {
    const char* text;
    const char* head;
    const char* rest;
  };
  const Case cases[] = {
      {"+SE2-%", "+SE2-", ""},
      {"+SE2-+jai-%3;7", "+SE2-+jai-", "3;7"},
      {"3;7", "", "3;7"},
      {"a%b%c", "a", "b%c"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    HeadAndRest split = splitHead(c.text);
    EXPECT_EQ(split.head, c.head) << c.text;
    EXPECT_EQ(split.rest, c.rest) << c.text;
  }
}

TEST(ListTextTest, NextItemWalksTheList) {
  const std::string list = "+FA2-12;15";
  ListItem first = nextItem(list, 1);
  EXPECT_FALSE(first.done);
  EXPECT_EQ(first.item, "+FA2-12");
  EXPECT_EQ(first.tags, "+FA2-");
  EXPECT_EQ(first.number, 12);
  // Start 1 plus the 7 characters of "+FA2-12" plus 1 for the ";" gives 9, where "15" begins.
  EXPECT_EQ(first.next, 9u);
  ListItem second = nextItem(list, 9);
  EXPECT_EQ(second.item, "15");
  EXPECT_EQ(second.tags, "");
  EXPECT_EQ(second.number, 15);
  // 9 + 2 + 1 steps over a separator that is not there; 12 lies past the 10 characters, which ends
  // the walk.
  EXPECT_EQ(second.next, 12u);
  EXPECT_TRUE(nextItem(list, 12).done);
}

// A tag left open, as in "7+FA2", keeps everything from its "+" on, while the digits before it
// still count.
TEST(ListTextTest, ItemsThatGiveNoNumber) {
  struct Case {
    const char* text;
    const char* tags;
    int32_t number;
  };
  const Case cases[] = {
      {"+FA2-", "+FA2-", 0},
      {"+?-", "+?-", 0},
      {"1x2", "", 0},
      {"99999999999", "", 0},
      {"+FA1-+FA3-7", "+FA1-+FA3-", 7},
      {"7+FA2", "+FA2", 7},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    ListItem item = nextItem(c.text, 1);
    // Start 1 already lies past an empty text, so there is no item to compare.
    if (std::string_view(c.text).empty()) {
      EXPECT_TRUE(item.done);
      continue;
    }
    EXPECT_EQ(item.tags, c.tags) << c.text;
    EXPECT_EQ(item.number, c.number) << c.text;
  }
}

// "+SE3" has no closing "-", so it is dropped whole rather than handed back as the rest.
TEST(ListTextTest, NextTagTakesOneTagOffTheFront) {
  struct Case {
    const char* tags;
    const char* tag;
    const char* rest;
  };
  const Case cases[] = {
      {"+SE2-+jai-", "SE2", "+jai-"},
      {"+jai-", "jai", ""},
      {"+SE3", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    TagAndRest next = nextTag(c.tags);
    EXPECT_EQ(next.tag, c.tag) << c.tags;
    EXPECT_EQ(next.rest, c.rest) << c.tags;
  }
}

}  // namespace
}  // namespace vin::treerules
