// The record layouts byte for byte and the text store's cut and empty index.
#include "treerules/node_store.h"

#include <gtest/gtest.h>

#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

// The expected bytes are built by hand rather than by the decoder, so an error made alike in
// encoding and decoding still shows.
TEST(NodeRecordTest, LaysOutEveryFieldAtItsOffset) {
  NodeRecord node;
  node.number = 0x01020304;
  node.rule = "sumti";
  node.parent = -2;
  node.childCount = 2;
  node.children[0] = 7;
  node.children[1] = 0x10203;
  node.word = "zarci";
  node.sText = 5;
  node.placeMark = '*';
  node.bText = 0x7fffffff;
  node.bMark = 'X';
  node.bracket = 3;
  node.visited = 0x0102;
  NodeBytes bytes;
  // Filling with a nonzero byte first exposes any byte EncodeNode leaves unwritten, since the
  // unused parts of a record must come out as zeros.
  bytes.fill(0xee);
  EncodeNode(node, bytes);
  NodeBytes expected{};
  auto put = [&](size_t at, std::initializer_list<int> values) {
    for (int v : values) expected[at++] = static_cast<unsigned char>(v);
  };
  put(0, {4, 3, 2, 1});
  // A length byte comes first, then room for 30 characters, so the field runs from 4 to 34 and the
  // parent starts at 35.
  put(4, {5, 's', 'u', 'm', 't', 'i'});
  put(35, {0xfe, 0xff, 0xff, 0xff});
  put(39, {2, 0});
  // Child k lies at 41 + 4 * (k - 1), low byte first; twenty entries end at 121, where the word
  // begins.
  put(41, {7, 0, 0, 0, 3, 2, 1, 0});
  put(121, {5, 'z', 'a', 'r', 'c', 'i'});
  put(152, {5, 0, 0, 0});
  put(156, {'*'});
  put(157, {0xff, 0xff, 0xff, 0x7f});
  put(161, {'X'});
  put(162, {3, 0});
  put(164, {2, 1});
  EXPECT_EQ(bytes, expected);
  NodeRecord back = DecodeNode(bytes);
  EXPECT_EQ(back.number, node.number);
  EXPECT_EQ(back.rule.view(), "sumti");
  EXPECT_EQ(back.parent, -2);
  // child() counts from 1, so this is children[1].
  EXPECT_EQ(back.child(2), 0x10203);
  EXPECT_EQ(back.word.view(), "zarci");
  EXPECT_EQ(back.bText, 0x7fffffff);
  EXPECT_EQ(back.bMark, 'X');
  EXPECT_EQ(back.visited, 0x0102);
}

// Only the range is checked, not which value within it a damaged count becomes.
TEST(NodeRecordTest, DamagedChildCountIsClampedToTheTwentyEntries) {
  for (int16_t stored : {int16_t{-1}, int16_t{21}, int16_t{32767}}) {
    NodeRecord node;
    node.childCount = stored;
    NodeBytes bytes;
    EncodeNode(node, bytes);
    int16_t decoded = DecodeNode(bytes).childCount;
    EXPECT_TRUE(decoded >= 0 && decoded <= kMaxChildren) << "stored " << stored;
  }
}

TEST(TextRecordTest, HoldsTagThenTextWithZerosAfter) {
  TextBytes bytes;
  bytes.fill(0xee);
  EncodeText('B', "3;7", bytes);
  TextBytes expected{};
  expected[0] = 1;
  expected[1] = 'B';
  expected[2] = 3;
  expected[3] = '3';
  expected[4] = ';';
  expected[5] = '7';
  EXPECT_EQ(bytes, expected);
}

TEST(NodeStoreTest, StoresTextsCutToFiftyUnderRisingIndexes) {
  ScratchDirectory dir;
  NodeStore store;
  ASSERT_TRUE(store.createTexts());
  std::string sixty(60, 'x');
  for (int k = 0; k < 60; ++k) sixty[static_cast<size_t>(k)] = static_cast<char>('0' + k % 10);
  int32_t first = 0;
  int32_t second = 0;
  ASSERT_TRUE(store.storeText('S', sixty, first));
  ASSERT_TRUE(store.storeText('B', "3;7", second));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(store.textCounter(), 2);
  std::string text;
  ASSERT_TRUE(store.readText(first, text));
  EXPECT_EQ(text, sixty.substr(0, 50));
  ASSERT_TRUE(store.readText(second, text));
  EXPECT_EQ(text, "3;7");
  // The string still holds "3;7" here, so reading index 0 must clear it, not merely succeed.
  ASSERT_TRUE(store.readText(0, text));
  EXPECT_EQ(text, "");
  // Record k at 53 * k; record 0 is never written. The store holds its records until closed.
  ASSERT_TRUE(store.close());
  std::string file = ReadFileText(kTextStoreName);
  ASSERT_EQ(file.size(), 3u * kTextRecordSize);
  // The literal is split because "\33" would be read as one octal escape; apart, they give the
  // length 3 and then the digit '3'.
  EXPECT_EQ(file.substr(2 * kTextRecordSize, 6), std::string("\1B\3"
                                                             "3;7"));
}

}  // namespace
}  // namespace vin::treerules
