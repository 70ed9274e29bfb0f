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
// absent key still ends (the slots are never all taken). The table grows from its first size
// several times over on the way, and a key added twice before that keeps its first answer.
TEST(AnswerCacheTest, StopsAddingWhenFull) {
  AnswerCache<4, int, 1000> cache;
  for (int i = 0; i < 1500; ++i) {
    cache.add(std::to_string(i), i);
    if (i == 7) cache.add("7", -7);
  }
  EXPECT_EQ(cache.size(), 1000u);
  for (int i = 0; i < 1500; ++i) {
    const int* found = cache.find(std::to_string(i));
    if (i < 999) {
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

// Packed records: each key gives back its number and its texts exactly, whatever their lengths
// (empty, the key capacity, 255 characters, and a longer text kept cut to 255).
TEST(TextAnswerCacheTest, KeepsNumberAndTextsByExactKey) {
  TextAnswerCache<8, 2, 16> cache;
  EXPECT_FALSE(cache.find("klama").present) << "an empty cache";
  std::string long255(255, 'x');
  std::string long300(300, 'y');
  struct Case {
    std::string_view key;
    uint8_t number;
    std::string_view first;
    std::string_view second;
    bool kept;
  } cases[] = {
      {"klama", 1, "go", "", true},
      {"Klama", 200, "", "GO", true},
      {"", 0, "empty key", "x", true},
      {"klamaklm", 7, long255, "z", true},  // the key capacity exactly
      {"klamaklma", 5, "one past", "", false},
      {"cutcut", 9, long300, long255, true},
  };
  for (const Case& c : cases) cache.add(c.key, c.number, {c.first, c.second});
  cache.add("klama", 3, {"again", "again"});  // a key already kept keeps its first answer
  for (const Case& c : cases) {
    TextAnswerCache<8, 2, 16>::Answer found = cache.find(c.key);
    ASSERT_EQ(found.present, c.kept) << '"' << c.key << '"';
    if (!c.kept) continue;
    EXPECT_EQ(found.number, c.number) << '"' << c.key << '"';
    EXPECT_EQ(found.texts[0], c.first.substr(0, 255)) << '"' << c.key << '"';
    EXPECT_EQ(found.texts[1], c.second.substr(0, 255)) << '"' << c.key << '"';
  }
  for (std::string_view absent : {"klam", "klamak", "KLAMA"}) {
    EXPECT_FALSE(cache.find(absent).present) << '"' << absent << '"';
  }
}

TEST(TextAnswerCacheTest, StopsAddingWhenFull) {
  TextAnswerCache<4, 1, 1000> cache;
  auto text = [](int i) { return std::string(static_cast<size_t>(i % 256), 'a'); };
  for (int i = 0; i < 1500; ++i) {
    cache.add(std::to_string(i), static_cast<uint8_t>(i), {text(i)});
    if (i == 7) cache.add("7", 0, {"again"});
  }
  EXPECT_EQ(cache.size(), 1000u);
  for (int i = 0; i < 1500; ++i) {
    TextAnswerCache<4, 1, 1000>::Answer found = cache.find(std::to_string(i));
    ASSERT_EQ(found.present, i < 999) << i;
    if (i < 999) {
      EXPECT_EQ(found.number, static_cast<uint8_t>(i)) << i;
      EXPECT_EQ(found.texts[0], text(i).substr(0, 255)) << i;
    }
  }
  cache.clear();
  EXPECT_FALSE(cache.find("1").present);
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace vin
