// The tree in memory against the files it stands in for: the same operations on a store of
// each kind give the same records, texts and failure codes, and the arenas take a record or a
// text exactly up to their bound.
#include "treerules/memory_tree.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/io_result.h"
#include "treerules/node_store.h"
#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

// Runs NodeStore on files and in memory through the same calls, then checks the memory arenas at
// their size limits. The random test draws each operation's values first and hands one lambda to
// both stores, files before memory, so results, I/O codes and records can be compared pair by
// pair. This helper is its field-by-field check, with the step in the message to find a failure
// again. The other tests fix the failure codes each medium leaves, and the byte at which an arena
// refuses a record or text.
void ExpectSameRecord(const NodeRecord& a, const NodeRecord& b, const std::string& where) {
  EXPECT_EQ(a.number, b.number) << where;
  EXPECT_EQ(a.parent, b.parent) << where;
  EXPECT_EQ(a.sText, b.sText) << where;
  EXPECT_EQ(a.bText, b.bText) << where;
  EXPECT_EQ(a.childCount, b.childCount) << where;
  EXPECT_EQ(a.bracket, b.bracket) << where;
  EXPECT_EQ(a.visited, b.visited) << where;
  EXPECT_EQ(a.placeMark, b.placeMark) << where;
  EXPECT_EQ(a.bMark, b.bMark) << where;
  EXPECT_EQ(a.rule.view(), b.rule.view()) << where;
  EXPECT_EQ(a.word.view(), b.word.view()) << where;
  EXPECT_EQ(a.children, b.children) << where;
  EXPECT_EQ(a.ruleClass.spass, b.ruleClass.spass) << where;
  EXPECT_EQ(a.ruleClass.bpass, b.ruleClass.bpass) << where;
  EXPECT_EQ(a.ruleClass.sflag, b.ruleClass.sflag) << where;
  EXPECT_EQ(a.ruleClass.bflag, b.ruleClass.bflag) << where;
}

TEST(MemoryTreeTest, SameAnswersAsTheFiles) {
  ScratchDirectory dir;
  RuleTables rules;
  WriteFileText(kRuleFileName,
                "spass sumti\r\nbpass selbri\r\nsflag FA2 fe\r\nbflag SE2 sumti\r\n");
  ASSERT_TRUE(readRuleFile(kRuleFileName, rules).ok);
  NodeStore files;
  NodeStore memory(StoreMedium::kMemory);
  ASSERT_TRUE(files.createNodes() && files.createTexts());
  ASSERT_TRUE(memory.createNodes() && memory.createTexts());
  const char* names[] = {"sumti", "selbri", "", "abcdefghijklmnopqrstuvwxyz0123"};
  // The fixed seed makes a failing step number lead to the same operation on the next run.
  std::mt19937 random(7);
  auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  for (int step = 0; step < 20000; ++step) {
    // The first 5000 steps run without rule tables. From here on the records already held, as well
    // as new ones, must show the same rule classes in both stores.
    if (step == 5000) {
      files.useRules(rules);
      memory.useRules(rules);
    }
    std::string where = "step " + std::to_string(step);
    // Each operation on both stores, with the code each failure leaves.
    auto both = [&](auto operation) {
      // Each code is fetched straight after its own operation, so a failure of the files cannot be
      // taken for one of the tree in memory.
      bool a = operation(files);
      int codeA = IOResult();
      bool b = operation(memory);
      int codeB = IOResult();
      EXPECT_EQ(a, b) << where;
      EXPECT_EQ(codeA, codeB) << where;
      // True only when both succeeded, so a caller compares records only where both stores filled
      // them in.
      return a && b;
    };
    // Numbers a little past the records held, and the odd negative one.
    int32_t n = pick(60) - 2;
    switch (pick(6)) {
      case 0: {
        NodeRecord node;
        node.number = n;
        node.rule = names[pick(4)];
        node.word = pick(2) == 0 ? "" : "klama";
        // Counts run from 0 to the full array; entries past the count stay zero and are compared
        // as well.
        node.childCount = static_cast<int16_t>(pick(kMaxChildren + 1));
        for (int k = 0; k < node.childCount; ++k) node.children[static_cast<size_t>(k)] = pick(99);
        node.parent = pick(99);
        node.placeMark = pick(2) == 0 ? '*' : ' ';
        both([&](NodeStore& store) { return store.writeNode(node); });
        break;
      }
      case 1: {
        // What a pass does: read, change the fields it owns, write back.
        int sText = pick(1000);
        auto visited = static_cast<int16_t>(pick(5));
        // The lambda runs once per store, so its random values are drawn before it; drawn inside,
        // they would differ between the stores.
        both([&](NodeStore& store) {
          NodeRecord node;
          if (!store.readNode(n, node)) return false;
          node.sText = sText;
          node.visited = visited;
          node.bracket = visited;
          node.bMark = '*';
          // The write goes to the record's own number, not to n. A gap that was never written
          // reads back with number 0, so its changes land in record 0.
          return store.writeNode(node);
        });
        break;
      }
      case 2:
        both([&](NodeStore& store) { return store.setParent(n, step); });
        break;
      case 3: {
        // Lengths run from 0 to 59, past the 50 characters a stored text holds, so cutting is
        // compared too.
        std::string text(static_cast<size_t>(pick(60)), static_cast<char>('a' + pick(26)));
        int32_t index = 0;
        both([&](NodeStore& store) { return store.storeText('S', text, index); });
        // Both calls set the same variable and memory runs second, so this is the index memory
        // gave out.
        EXPECT_EQ(index, memory.textCounter()) << where;
        EXPECT_EQ(files.textCounter(), memory.textCounter()) << where;
        break;
      }
      case 4: {
        // From -1 to one past the last text: with 10 stored, -1 to 11. Both ends fail, and 0 reads
        // as the empty text.
        int32_t index = pick(files.textCounter() + 3) - 1;
        std::string texts[2];
        int k = 0;
        // k++ puts the text of the files in texts[0] and that of memory in texts[1]. After a
        // failure both are empty, so the comparison still holds.
        both([&](NodeStore& store) { return store.readText(index, texts[k++]); });
        EXPECT_EQ(texts[0], texts[1]) << where;
        break;
      }
      default: {
        NodeRecord records[2];
        int k = 0;
        if (both([&](NodeStore& store) { return store.readNode(n, records[k++]); })) {
          ExpectSameRecord(records[0], records[1], where);
        }
        break;
      }
    }
  }
}

TEST(MemoryTreeTest, FailureCodesAreTheFilesOnes) {
  ScratchDirectory dir;
  for (StoreMedium medium : {StoreMedium::kFiles, StoreMedium::kMemory}) {
    const char* name = medium == StoreMedium::kFiles ? "files" : "memory";
    NodeStore store(medium);
    NodeRecord node;
    // Nothing has been created yet, so even a read must fail as not open rather than as past the
    // end.
    EXPECT_FALSE(store.readNode(1, node)) << name;
    EXPECT_EQ(IOResult(), kNotOpen) << name;
    ASSERT_TRUE(store.createNodes() && store.createTexts()) << name;
    node.number = 3;
    ASSERT_TRUE(store.writeNode(node)) << name;
    // Records 0 to 2 are room in front of the one written: zeros, their number too.
    ASSERT_TRUE(store.readNode(2, node)) << name;
    EXPECT_EQ(node.number, 0) << name;
    // A gap is zero bytes, not a default NodeRecord, whose mark would be a space.
    EXPECT_EQ(node.placeMark, '\0') << name;
    // Writing record 3 made the store four records long, 0 to 3, so 4 is the first one outside.
    EXPECT_FALSE(store.readNode(4, node)) << name;
    EXPECT_EQ(IOResult(), kReadPastEnd) << name;
    EXPECT_FALSE(store.setParent(-1, 2)) << name;
    EXPECT_EQ(IOResult(), kReadPastEnd) << name;
    std::string text;
    EXPECT_FALSE(store.readText(1, text)) << name;
    EXPECT_EQ(IOResult(), kReadPastEnd) << name;
    // Index 0 means no text and succeeds although none has been stored.
    EXPECT_TRUE(store.readText(0, text)) << name;
    ASSERT_TRUE(store.close()) << name;
    EXPECT_EQ(store.peekNode(3), nullptr) << name;
    EXPECT_EQ(IOResult(), kNotOpen) << name;
  }
}

TEST(MemoryTreeTest, ArenasTakeUpToTheirBoundExactly) {
  // A leaf "klama" of rule "r" with two children takes 2 * 4 + 5 bytes of the arena.
  NodeRecord node;
  node.rule = "r";
  node.word = "klama";
  node.childCount = 2;
  for (size_t bound : {size_t{12}, size_t{13}, size_t{26}}) {
    MemoryNodes nodes(bound);
    nodes.open();
    int32_t written = 0;
    // Three tries are one more than the largest bound holds, so every bound sees a refused write:
    // 12 bytes take no record, 13 take one and 26 take two.
    for (node.number = 1; node.number <= 3 && nodes.write(node); ++node.number) ++written;
    EXPECT_EQ(written, static_cast<int32_t>(bound / 13)) << bound;
    EXPECT_EQ(nodes.full(), true) << bound;
    // A full arena is reported by full() alone and leaves no I/O code.
    EXPECT_EQ(IOResult(), 0) << bound;
    // Writing back what was read takes no room.
    if (written > 0) {
      // At 13 and 26 the accepted records have used every byte, so this write can succeed only by
      // reusing the room of record 1.
      NodeRecord back = *nodes.read(1);
      back.sText = 9;
      EXPECT_TRUE(nodes.write(back)) << bound;
      EXPECT_EQ(nodes.read(1)->sText, 9) << bound;
    }
  }
  const std::string fifty(50, 'x');
  // A text takes its length byte and at most 50 characters.
  for (size_t bound : {size_t{101}, size_t{102}}) {
    MemoryTexts texts(bound);
    texts.open();
    // The 53 characters are cut to 50 and take 51 bytes, leaving 50 or 51. The second text needs
    // 51, so it fits only under the bound of 102.
    EXPECT_TRUE(texts.append(fifty + "cut")) << bound;
    EXPECT_EQ(texts.append(fifty), bound == 102) << bound;
    EXPECT_EQ(texts.full(), bound == 101) << bound;
    std::string_view first;
    ASSERT_TRUE(texts.read(1, first));
    // The first text is still whole after a refused append, and its tail "cut" is gone.
    EXPECT_EQ(first, fifty);
  }
}

}  // namespace
}  // namespace vin::treerules
