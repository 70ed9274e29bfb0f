// The bracketed text: groups, annotations, the cycle of bracket kinds, spacing and line width.
#include "treerules/bracket_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/text_file.h"
#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

// Writes the loaded tree and returns the output text with its CR LF line ends.
std::string Brackets(LoadedTree& tree) {
  // The checks are EXPECT because ASSERT cannot be used in a function that returns a value. The
  // walk leaves its counts and bracket kinds in the records, so a tree can be written once per
  // load; a second walk would take the root as finished.
  TextFile output;
  EXPECT_TRUE(output.create("out.txt"));
  EXPECT_TRUE(writeBrackets(tree.store, tree.nodeCount, output));
  // Closed before reading back, so that no output is still held in the file object.
  EXPECT_TRUE(output.close());
  return ReadFileText("out.txt");
}

// The writer looks at the S text as an annotation only if the place mark is a star, so both are
// set together. Pass the annotation bare: the writer adds the stars around it.
void Annotate(LoadedTree& tree, int32_t n, const char* annotation) {
  NodeRecord node = tree.node(n);
  ASSERT_TRUE(tree.store.storeText('S', annotation, node.sText));
  node.placeMark = '*';
  ASSERT_TRUE(tree.store.writeNode(node));
}

class BracketWriterTest : public ::testing::TestWithParam<StoreMedium> {};
INSTANTIATE_TEST_SUITE_P(, BracketWriterTest, ::testing::ValuesIn(kBothMedia),
                         [](const auto& info) { return MediumName(info.param); });

TEST_P(BracketWriterTest, TreesOfTheExamples) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> table;
    std::vector<std::pair<int32_t, const char*>> annotations;
    const char* output;
  };
  // The last row of each table is the root, because the walk starts at the highest node number. In
  // the cycle row the groups 11, 9, 7, 5 and 3 open as ( { < [ and then ( again. In the sibling
  // row nodes 3 and 6 have the same depth but get { and <, as the kind follows the order of
  // opening.
  const Case cases[] = {
      {"two groups", {"1 x a", "2 x b", "3 x c", "4 y 1 2", "5 z 4 3"}, {}, "({a b} c)\r\n"},
      {"an annotated group",
       {"1 x a", "2 x b", "3 x c", "4 y 1 2", "5 z 4 3"},
       {{4, "w-1"}},
       "(*w-1* {a b} c)\r\n"},
      {"an annotated leaf", {"1 x a", "2 x b", "3 z 1 2"}, {{2, "w-2/v-1"}}, "(a *w-2/v-1* b)\r\n"},
      {"one child gets no brackets", {"1 x x", "2 z 1"}, {}, "x\r\n"},
      {"a one-child node's annotation goes straight before its child",
       {"1 x a", "2 x b", "3 y 2", "4 z 1 3"},
       {{3, "w-1"}},
       "(a *w-1* b)\r\n"},
      {"the kinds cycle, not follow the depth",
       {"1 x a", "2 x b", "3 y 1 2", "4 x c", "5 y 3 4", "6 x d", "7 y 5 6", "8 x e", "9 y 7 8",
        "10 x f", "11 y 9 10"},
       {},
       "({<[(a b) c] d> e} f)\r\n"},
      {"kinds go on in order of opening across siblings",
       {"1 x a", "2 x b", "3 y 1 2", "4 x c", "5 x d", "6 y 4 5", "7 z 3 6"},
       {},
       "({a b} <c d>)\r\n"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    LoadedTree tree(GetParam());
    // The writer takes no rules, so an empty rule file is enough.
    ASSERT_TRUE(tree.load(Table(c.table), "")) << c.name;
    for (const auto& [n, annotation] : c.annotations) Annotate(tree, n, annotation);
    EXPECT_EQ(Brackets(tree), c.output) << c.name;
  }
}

TEST_P(BracketWriterTest, DeepChainIsWalkedWithoutAStack) {
  ScratchDirectory dir;
  LoadedTree tree(GetParam());
  // 100000 nested groups along the first branch: (( ... (a b) c) ... c).
  const int depth = 100000;
  std::string table = "1\tx\ta\n2\tx\tb\n3\ty\t1\t2\n";
  int32_t last = 3;
  // Each round adds a leaf and a group whose first child is the group before it. The first round
  // makes leaf 4 and group 5 over 3 and 4. With group 3 already there, depth - 1 rounds give depth
  // groups.
  for (int k = 0; k < depth - 1; ++k) {
    table += std::to_string(last + 1) + "\tx\tc\n";
    table += std::to_string(last + 2) + "\ty\t" + std::to_string(last) + "\t" +
             std::to_string(last + 1) + "\n";
    last += 2;
  }
  ASSERT_TRUE(tree.load(table, ""));
  std::string output = Brackets(tree);
  size_t opening = 0;
  // Counts all four kinds, since the nested groups cycle through them; the words a, b and c add
  // nothing.
  for (char c : output) opening += c == '(' || c == '{' || c == '<' || c == '[';
  EXPECT_EQ(opening, static_cast<size_t>(depth));
  // Joined again at the line ends, the text closes the root's first child and then the root.
  std::string joined;
  // Removing the line ends loses no blank, because a blank moves to the new line together with its
  // token. The ending can then be compared wherever the lines happened to break.
  for (char c : output) {
    if (c != '\r' && c != '\n') joined += c;
  }
  EXPECT_EQ(joined.substr(0, 8), "({<[({<[");
  EXPECT_EQ(joined.substr(joined.size() - 5), "c} c)");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Steps over both characters of the line end: "a\r\nb\r\n" gives a and b and leaves start at 6,
  // the text's size. A last line without its CR LF is not collected, and start then falls short of
  // the size, which the check below reports.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

TEST(BracketLineTest, ThirtyTenLetterWordsBreakAtSeventyTwo) {
  ScratchDirectory dir;
  TextFile output;
  ASSERT_TRUE(output.create("out.txt"));
  BracketLine line(output);
  for (int k = 0; k < 30; ++k) {
    ASSERT_TRUE(line.addToken(std::string(9, static_cast<char>('a' + k % 26)) + "x"));
  }
  ASSERT_TRUE(line.finish());
  ASSERT_TRUE(output.close());
  std::vector<std::string> lines = Lines(ReadFileText("out.txt"));
  // 6 words make 65 characters, a seventh with its blank would make 76.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].size(), 65u);
  // Later lines hold six words with a blank before each, 6 * 11 = 66 characters; a seventh would
  // make 77. Thirty words at six a line give the five lines.
  for (size_t k = 1; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].size(), 66u) << "line " << k;
    EXPECT_EQ(lines[k][0], ' ') << "line " << k << " begins with the blank of its first word";
  }
}

TEST(BracketLineTest, LineWidthAtTheSeventySecondAndSeventyThirdCharacter) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<std::string> lines;
  };
  const std::string seventy(70, 'a');
  const std::string sixtyEight(68, 'a');
  // The rows sit on both sides of the limit. "(", 68 letters and " b" make 71, so ")" fills the
  // line to 72; with 69 letters the same bracket would be the 73rd character and moves on. The
  // last row closes "(" with "}": spacing looks at whether a bracket opens or closes and not at
  // its kind.
  const Case cases[] = {
      {"a word filling the line to 72 stays", {seventy, "b"}, {seventy + " b"}},
      {"a word reaching 73 goes on with its blank", {seventy, "bc"}, {seventy, " bc"}},
      {"a closing bracket filling 72 stays",
       {"(", sixtyEight, "b", ")"},
       {"(" + sixtyEight + " b)"}},
      {"a closing bracket at 73 begins the next line without a blank",
       {"(", sixtyEight + "a", "b", ")"},
       {"(" + sixtyEight + "a b", ")"}},
      {"no blank after an opening bracket", {"(", "{", "a", ")"}, {"({a)"}},
      {"one blank between an annotation and a bracket",
       {"*w-1*", "(", "a", "}", "b"},
       {"*w-1* (a} b"}},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    TextFile output;
    ASSERT_TRUE(output.create("out.txt"));
    BracketLine line(output);
    for (const std::string& token : c.tokens) ASSERT_TRUE(line.addToken(token)) << c.name;
    ASSERT_TRUE(line.finish());
    ASSERT_TRUE(output.close());
    EXPECT_EQ(Lines(ReadFileText("out.txt")), c.lines) << c.name;
  }
}

}  // namespace
}  // namespace vin::treerules
