// Reading node tables: the records they give, the refused lines, and the references that end
// the run with a file error.
#include "treerules/node_table.h"

#include <gtest/gtest.h>

#include "common/io_result.h"
#include "common/text_file.h"
#include "treerules/node_store.h"
#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

NodeTableResult ReadTable(std::string_view table) {
  WriteFileText("table.txt", DosLines(table));
  return readNodeTable("table.txt");
}

NodeRecord Record(int32_t n) {
  NodeStore store;
  NodeRecord node;
  EXPECT_TRUE(store.openNodes());
  EXPECT_TRUE(store.readNode(n, node)) << "node " << n;
  return node;
}

TEST(NodeTableTest, ThreeLineTableGivesLeavesUnderTheirRoot) {
  ScratchDirectory dir;
  NodeTableResult result = ReadTable("1\tKOhA\tmi\n2\tBRIVLA\tklama\n3\tsentence\t1\t2\n");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.nodeCount, 3);
  // Record 0 exists only as the room in front of record 1.
  EXPECT_EQ(ReadFileText(kNodeFileName).size(), 4u * kNodeRecordSize);
  NodeRecord root = Record(3);
  EXPECT_EQ(root.parent, 0);
  EXPECT_EQ(root.childCount, 2);
  EXPECT_EQ(root.child(1), 1);
  EXPECT_EQ(root.child(2), 2);
  EXPECT_EQ(root.word.view(), "");
  EXPECT_EQ(root.rule.view(), "sentence");
  for (int32_t leaf : {1, 2}) {
    NodeRecord node = Record(leaf);
    EXPECT_EQ(node.parent, 3) << "leaf " << leaf;
    EXPECT_EQ(node.childCount, 0) << "leaf " << leaf;
    EXPECT_EQ(node.sText, 0) << "leaf " << leaf;
    EXPECT_EQ(node.placeMark, ' ') << "leaf " << leaf;
    EXPECT_EQ(node.bMark, ' ') << "leaf " << leaf;
  }
  EXPECT_EQ(Record(1).word.view(), "mi");
  // The whole record of a leaf, byte for byte.
  NodeBytes bytes{};
  std::string file = ReadFileText(kNodeFileName);
  std::copy_n(file.begin() + kNodeRecordSize, kNodeRecordSize, bytes.begin());
  NodeBytes expected{};
  expected[0] = 1;
  expected[4] = 4;
  std::copy_n("KOhA", 4, expected.begin() + 5);
  expected[35] = 3;
  expected[121] = 2;
  expected[122] = 'm';
  expected[123] = 'i';
  expected[156] = ' ';
  expected[161] = ' ';
  EXPECT_EQ(bytes, expected);
}

TEST(NodeTableTest, FieldsAfterTheRuleName) {
  struct Case {
    const char* name;
    const char* line;  // the last line, node 6, after five leaves
    int children;
    const char* word;
  };
  const Case cases[] = {
      {"a lone number is one child", "6\tr\t5", 1, ""},
      {"two words keep the second", "6\tr\tfirst\tsecond", 0, "second"},
      {"an empty last field is an empty word", "6\tr\tw\t", 0, ""},
      {"blanks and a sign before a number", "6\tr\t +4\t 5", 2, ""},
      {"a number with a blank after is a word", "6\tr\t5 ", 0, "5 "},
      {"a long word is cut to 30", "6\tr\tabcdefghijklmnopqrstuvwxyz0123456789", 0,
       "abcdefghijklmnopqrstuvwxyz0123"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    std::string table =
        "1\tr\ta\n2\tr\tb\n3\tr\tc\n4\tr\td\n5\tr\te\n" + std::string(c.line) + "\n";
    ASSERT_TRUE(ReadTable(table).ok) << c.name;
    NodeRecord node = Record(6);
    EXPECT_EQ(node.childCount, c.children) << c.name;
    EXPECT_EQ(node.word.view(), c.word) << c.name;
    if (c.children > 0) {
      EXPECT_EQ(Record(5).parent, 6) << c.name;
    }
  }
}

TEST(NodeTableTest, LongRuleNameIsCutToThirty) {
  ScratchDirectory dir;
  ASSERT_TRUE(ReadTable("1\tabcdefghijklmnopqrstuvwxyz0123456789\tw\n").ok);
  EXPECT_EQ(Record(1).rule.view(), "abcdefghijklmnopqrstuvwxyz0123");
}

TEST(NodeTableTest, UnreadableNumberSendsTheRecordToPositionZero) {
  ScratchDirectory dir;
  ASSERT_TRUE(ReadTable("x\tr\tw\n1\tr\tv\n").ok);
  EXPECT_EQ(Record(0).word.view(), "w");
  EXPECT_EQ(Record(1).word.view(), "v");
}

std::string Leaves(int count) {
  std::string table;
  for (int k = 1; k <= count; ++k) table += std::to_string(k) + "\tr\tw\n";
  return table;
}

TEST(NodeTableTest, TwentyChildrenAreTakenAndTwentyOneRefused) {
  ScratchDirectory dir;
  std::string twenty = Leaves(21) + "22\troot";
  for (int k = 1; k <= 20; ++k) (twenty += '\t') += std::to_string(k);
  NodeTableResult result = ReadTable(twenty + "\n");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(Record(22).childCount, 20);
  EXPECT_EQ(Record(22).child(20), 20);

  NodeTableResult refused = ReadTable(twenty + "\t21\n");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.refusal,
            "Node table \"table.txt\", line 22: node 22 has more than 20 children");
}

TEST(NodeTableTest, LinesOfFewerThanThreeFieldsAreRefused) {
  struct Case {
    const char* table;
    const char* refusal;
  };
  const Case cases[] = {
      {"1\tr\tw\n2\tr\n",
       "Node table \"table.txt\", line 2: expected a node number, a rule name and at least one "
       "child or word, separated by TABs; found 2 fields"},
      {"1 r w\n",
       "Node table \"table.txt\", line 1: expected a node number, a rule name and at least one "
       "child or word, separated by TABs; found 1 field"},
      {"1\tr\tw\n\n2\tr\t1\n",
       "Node table \"table.txt\", line 2: expected a node number, a rule name and at least one "
       "child or word, separated by TABs; found 1 field"},
      // Child references that name no node: 0, and numbers past 32 bits, which would otherwise
      // be taken for the word.
      {"1\tr\tw\n2\tr\t0\n",
       "Node table \"table.txt\", line 2: child \"0\" of node 2 is not a node number; nodes are "
       "numbered from 1"},
      {"1\tr\tw\n2\tr\t1\t4294967297\n",
       "Node table \"table.txt\", line 2: child \"4294967297\" of node 2 is not a node number; "
       "nodes are numbered from 1"},
      {"1\tr\tw\n2\tr\t 2147483648\n",
       "Node table \"table.txt\", line 2: child \" 2147483648\" of node 2 is not a node number; "
       "nodes are numbered from 1"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    NodeTableResult result = ReadTable(c.table);
    EXPECT_FALSE(result.ok) << c.table;
    EXPECT_EQ(result.refusal, c.refusal) << c.table;
  }
}

TEST(NodeTableTest, ReferencesToNodesNotInTheFileEndWithReadPastEnd) {
  const char* tables[] = {
      "1\tr\t2\n2\tr\tw\n",              // forward reference
      "1\tr\tw\n2\tr\t-1\n",             // negative
      "1\tr\tw\n2\tr\t2147483647\n",     // past the end
      "1\tr\tw\n2\tr\t1\n3\tr\t1\t9\n",  // past the end after a good child
  };
  for (const char* table : tables) {
    ScratchDirectory dir;
    NodeTableResult result = ReadTable(table);
    EXPECT_FALSE(result.ok) << table;
    EXPECT_EQ(result.refusal, "") << table;
    EXPECT_EQ(IOResult(), kReadPastEnd) << table;
  }
}

TEST(NodeTableTest, MissingInputIsFileNotFound) {
  ScratchDirectory dir;
  NodeTableResult result = readNodeTable("absent.par");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(IOResult(), kFileNotFound);
  EXPECT_FALSE(FileExists(kNodeFileName));
}

TEST(NodeTableTest, EmptyTableHasNoNodes) {
  ScratchDirectory dir;
  NodeTableResult result = ReadTable("");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.nodeCount, 0);
  EXPECT_EQ(ReadFileText(kNodeFileName), "");
}

}  // namespace
}  // namespace vin::treerules
