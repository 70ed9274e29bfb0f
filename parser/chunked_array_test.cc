// The chunked array with chunks of four, so that every edge of a chunk is reached.
#include "parser/chunked_array.h"

#include <gtest/gtest.h>

namespace vin::parser {

namespace {

using Small = ChunkedArray<int, 2>;

TEST(ChunkedArrayTest, ElementsKeepTheirPlaceAsItGrows) {
  Small a;
  for (int i = 0; i < 10; ++i) a.push_back(i);
  const int* third = &a[2];
  for (int i = 10; i < 100; ++i) a.push_back(i);
  EXPECT_EQ(&a[2], third);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a[i], i) << i;
}

// A run that does not fit in what is left of a chunk starts the next one; one that fits exactly
// does not.
TEST(ChunkedArrayTest, RunsThatGoTogetherStayInOneChunk) {
  struct Case {
    size_t before;  // elements already there
    size_t run;
    size_t first;  // where the run begins
  };
  const Case cases[] = {
      {0, 4, 0}, {1, 3, 1}, {1, 4, 4}, {3, 1, 3}, {3, 2, 4}, {4, 4, 4}, {5, 1, 5},
  };
  for (const Case& c : cases) {
    Small a;
    for (size_t i = 0; i < c.before; ++i) a.push_back(-1);
    size_t first = a.appendTogether(c.run);
    EXPECT_EQ(first, c.first) << c.before << " then " << c.run;
    EXPECT_EQ(a.size(), c.first + c.run) << c.before << " then " << c.run;
    for (size_t k = 0; k < c.run; ++k) EXPECT_EQ(&a[first + k], &a[first] + k);
  }
}

// Cleared, the array keeps its chunks with what they held; growing again gives zeros.
TEST(ChunkedArrayTest, GrowingAfterClearGivesNewElements) {
  Small a;
  for (int i = 0; i < 11; ++i) a.push_back(i + 1);
  a.clear();
  EXPECT_EQ(a.size(), 0u);
  a.growTo(3);
  a.growTo(13);
  ASSERT_EQ(a.size(), 13u);
  for (size_t i = 0; i < 13; ++i) EXPECT_EQ(a[i], 0) << i;
}

}  // namespace

}  // namespace vin::parser
