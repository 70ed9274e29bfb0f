#include "lexdata/answer_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace vin {
namespace {

TEST(AnswerCacheTest, KeepsAnswersByExactKey) {
  AnswerCache<8, int, 16> cache;
  EXPECT_EQ(cache.find("klama"), nullptr) << "an empty cache";
  cache.add("klama", 1);
  cache.add("Klama", 2);
  cache.add("", 3);
  cache.add("klamaklm", 4);   // the key capacity exactly
  cache.add("klamaklma", 5);  // one past it: never kept
  struct Case {
    std::string_view key;
    int answer;  // 0: none kept
  } cases[] = {{"klama", 1},     {"Klama", 2}, {"", 3},      {"klamaklm", 4},
               {"klamaklma", 0}, {"klam", 0},  {"klamak", 0}};
  for (const Case& c : cases) {
    const int* found = cache.find(c.key);
    if (c.answer == 0) {
      EXPECT_EQ(found, nullptr) << '"' << c.key << '"';
    } else {
      ASSERT_NE(found, nullptr) << '"' << c.key << '"';
      EXPECT_EQ(*found, c.answer) << '"' << c.key << '"';
    }
  }
  EXPECT_EQ(cache.size(), 4u);
}

// Full at its capacity: the keys kept stay found, later ones are not kept, and a probe for an
// absent key still ends (the slots are never all taken).
TEST(AnswerCacheTest, StopsAddingWhenFull) {
  AnswerCache<4, int, 100> cache;
  for (int i = 0; i < 150; ++i) cache.add(std::to_string(i), i);
  EXPECT_EQ(cache.size(), 100u);
  for (int i = 0; i < 150; ++i) {
    const int* found = cache.find(std::to_string(i));
    if (i < 100) {
      ASSERT_NE(found, nullptr) << i;
      EXPECT_EQ(*found, i) << i;
    } else {
      EXPECT_EQ(found, nullptr) << i;
    }
  }
  cache.clear();
  EXPECT_EQ(cache.find("1"), nullptr);
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace vin
