// Reading node tables: the records they give, the refused lines, and the references that end
// the run with a file error, whether the table is a named file or standard input and the
// records go to the node file or to memory.
#include "treerules/node_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "common/io_result.h"
#include "common/text_file.h"
#include "treerules/node_store.h"
#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

struct Reading {
  StoreMedium medium;
  bool standardInput;
};

class NodeTableTest : public ::testing::TestWithParam<Reading> {
 protected:
  bool files() const { return GetParam().medium == StoreMedium::kFiles; }

  // Reads the table into a fresh store, from standard input when the parameter says so.
  NodeTableResult ReadTable(std::string_view table) {
    WriteFileText("table.txt", DosLines(table));
    store_ = std::make_unique<NodeStore>(GetParam().medium);
    if (!GetParam().standardInput) return readNodeTable("table.txt", *store_);
    int saved = ::dup(0);
    int file = ::open("table.txt", O_RDONLY);
    EXPECT_TRUE(saved >= 0 && file >= 0 && ::dup2(file, 0) == 0);
    ::close(file);
    NodeTableResult result = readNodeTable(kStandardInputName, *store_);
    ::dup2(saved, 0);
    ::close(saved);
    return result;
  }
  NodeRecord Record(int32_t n) {
    NodeRecord node;
    EXPECT_TRUE(store_->readNode(n, node)) << "node " << n;
    return node;
  }
  // The node file as the store leaves it when it is closed.
  std::string NodeFile() {
    EXPECT_TRUE(store_->close());
    return ReadFileText(kNodeFileName);
  }
  // How the refusals name the table.
  std::string Shown() const {
    return GetParam().standardInput ? "Node table from standard input" : "Node table \"table.txt\"";
  }

 private:
  ScratchDirectory dir_;
  std::unique_ptr<NodeStore> store_;
};

INSTANTIATE_TEST_SUITE_P(, NodeTableTest,
                         ::testing::Values(Reading{StoreMedium::kFiles, false},
                                           Reading{StoreMedium::kMemory, false},
                                           Reading{StoreMedium::kFiles, true},
                                           Reading{StoreMedium::kMemory, true}),
                         [](const auto& info) {
                           return std::string(MediumName(info.param.medium)) +
                                  (info.param.standardInput ? "FromStandardInput" : "FromFile");
                         });

TEST_P(NodeTableTest, ThreeLineTableGivesLeavesUnderTheirRoot) {
  NodeTableResult result = ReadTable("1\tKOhA\tmi\n2\tBRIVLA\tklama\n3\tsentence\t1\t2\n");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.nodeCount, 3);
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
  if (!files()) {
    EXPECT_FALSE(FileExists(kNodeFileName));
    return;
  }
  // Record 0 exists only as the room in front of record 1.
  std::string file = NodeFile();
  EXPECT_EQ(file.size(), 4u * kNodeRecordSize);
  // The whole record of a leaf, byte for byte.
  NodeBytes bytes{};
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

TEST_P(NodeTableTest, FieldsAfterTheRuleName) {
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

TEST_P(NodeTableTest, LongRuleNameIsCutToThirty) {
  ASSERT_TRUE(ReadTable("1\tabcdefghijklmnopqrstuvwxyz0123456789\tw\n").ok);
  EXPECT_EQ(Record(1).rule.view(), "abcdefghijklmnopqrstuvwxyz0123");
}

TEST_P(NodeTableTest, UnreadableNumberSendsTheRecordToPositionZero) {
  ASSERT_TRUE(ReadTable("x\tr\tw\n1\tr\tv\n").ok);
  EXPECT_EQ(Record(0).word.view(), "w");
  EXPECT_EQ(Record(1).word.view(), "v");
}

std::string Leaves(int count) {
  std::string table;
  for (int k = 1; k <= count; ++k) table += std::to_string(k) + "\tr\tw\n";
  return table;
}

TEST_P(NodeTableTest, TwentyChildrenAreTakenAndTwentyOneRefused) {
  std::string twenty = Leaves(21) + "22\troot";
  for (int k = 1; k <= 20; ++k) (twenty += '\t') += std::to_string(k);
  NodeTableResult result = ReadTable(twenty + "\n");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(Record(22).childCount, 20);
  EXPECT_EQ(Record(22).child(20), 20);

  NodeTableResult refused = ReadTable(twenty + "\t21\n");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.refusal, Shown() + ", line 22: node 22 has more than 20 children");
}

TEST_P(NodeTableTest, LinesOfFewerThanThreeFieldsAreRefused) {
  struct Case {
    const char* table;
    const char* refusal;
  };
  const Case cases[] = {
      {"1\tr\tw\n2\tr\n",
       "line 2: expected a node number, a rule name and at least one "
       "child or word, separated by TABs; found 2 fields"},
      {"1 r w\n",
       "line 1: expected a node number, a rule name and at least one "
       "child or word, separated by TABs; found 1 field"},
      {"1\tr\tw\n\n2\tr\t1\n",
       "line 2: expected a node number, a rule name and at least one "
       "child or word, separated by TABs; found 1 field"},
      // Child references that name no node: 0, and numbers past 32 bits, which would otherwise
      // be taken for the word.
      {"1\tr\tw\n2\tr\t0\n",
       "line 2: child \"0\" of node 2 is not a node number; nodes are "
       "numbered from 1"},
      {"1\tr\tw\n2\tr\t1\t4294967297\n",
       "line 2: child \"4294967297\" of node 2 is not a node number; "
       "nodes are numbered from 1"},
      {"1\tr\tw\n2\tr\t 2147483648\n",
       "line 2: child \" 2147483648\" of node 2 is not a node number; "
       "nodes are numbered from 1"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    NodeTableResult result = ReadTable(c.table);
    EXPECT_FALSE(result.ok) << c.table;
    EXPECT_EQ(result.refusal, Shown() + ", " + c.refusal) << c.table;
  }
}

TEST_P(NodeTableTest, ReferencesToNodesNotInTheFileEndWithReadPastEnd) {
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

TEST(NodeTableFileTest, MissingInputIsFileNotFound) {
  ScratchDirectory dir;
  NodeTableResult result = readNodeTable("absent.par");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(IOResult(), kFileNotFound);
  EXPECT_FALSE(FileExists(kNodeFileName));
}

TEST_P(NodeTableTest, EmptyTableHasNoNodes) {
  NodeTableResult result = ReadTable("");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.nodeCount, 0);
  if (files()) {
    EXPECT_EQ(NodeFile(), "");
  }
}

// A number beyond the lines read so far is refused only once the table's end shows it is
// beyond the table; what the lines after it do counts only when it is not.
TEST_P(NodeTableTest, NumbersBeyondTheLinesReadAreSettledAtTheEnd) {
  struct Case {
    const char* name;
    const char* table;
    const char* refusal;  // after the name, or "" for a table read whole
  };
  const Case cases[] = {
      {"refused although a later line is broken", "9\tr\tw\n1\tr\tw\n2\tr\n",
       "line 1: node number 9 is beyond the table's 3 lines; nodes are numbered from 1 to the "
       "number of lines"},
      {"the first of two beyond the table", "1\tr\tw\n5\tr\tw\n7\tr\tw\n4\tr\tw\n",
       "line 2: node number 5 is beyond the table's 4 lines; nodes are numbered from 1 to the "
       "number of lines"},
      {"within the table, so the broken line counts", "3\tr\tw\n1\tr\tw\n2\tr\n",
       "line 3: expected a node number, a rule name and at least one child or word, separated "
       "by TABs; found 2 fields"},
      {"the last line beyond", "1\tr\tw\n2\tr\t1\n3\tr\t2\n5\tr\t3\n",
       "line 4: node number 5 is beyond the table's 4 lines; nodes are numbered from 1 to the "
       "number of lines"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    NodeTableResult result = ReadTable(c.table);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.refusal, Shown() + ", " + c.refusal) << c.name;
    EXPECT_EQ(IOResult(), 0) << c.name;
  }
}

// Records written ahead of the lines and the room in front of them hold what the node file
// would: node 4 first, a parent link to room 3 that no line fills, node 2 written twice.
TEST_P(NodeTableTest, RecordsAheadOfTheLinesTakeTheirPlaceInOrder) {
  NodeTableResult result = ReadTable("4\tr\tw\n1\tr\t3\n2\tr\tu\n5\tt\t1\t2\t4\n2\tr\tv\n");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.nodeCount, 5);
  EXPECT_EQ(Record(3).number, 0);
  EXPECT_EQ(Record(3).parent, 1);
  EXPECT_EQ(Record(4).word.view(), "w");
  EXPECT_EQ(Record(4).parent, 5);
  EXPECT_EQ(Record(1).parent, 5);
  // The second line of node 2 wrote it anew, the parent link too.
  EXPECT_EQ(Record(2).word.view(), "v");
  EXPECT_EQ(Record(2).parent, 0);
  EXPECT_EQ(Record(5).childCount, 3);
  if (files()) {
    EXPECT_EQ(NodeFile().size(), 6u * kNodeRecordSize);
  }
}

}  // namespace
}  // namespace vin::treerules
