// The node table as the tree-rule analyser reads it: exact tables for small texts, and the
// numbering invariants on larger ones (children before parents, root last, one parent each, at
// most twenty children, every word of the text a leaf in text order).
#include "parser/node_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parser/grammar_parser.h"
#include "parser/token_stream.h"

namespace vin::parser {

namespace {

// Runs the token reader, the parser and the table writer on a text in memory and checks the table
// against a literal or by its structure. checkInvariants reads the table back, rebuilds the parent
// and child links from the numbers and returns the leaf words, which the tests compare with the
// words textWords takes from the token stream. With a null file the writer keeps the whole table
// in text(). The parse result is dropped, so the table of a text that fails to parse is checked
// like any other.
std::string nodeTable(std::string_view text, bool restore = true) {
  TokenStream tokens = readTokens(std::string(text));
  NodeTableWriter writer(tokens, nullptr);
  ParseOptions options;
  options.restoreTerminators = restore;
  parseText(tokens, options, &writer);
  return writer.text();
}

// Keeps an empty field after a trailing tab: "1\ttext\t" gives three fields, the last one empty,
// which the check for at least three fields relies on.
std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> f;
  size_t a = 0;
  while (true) {
    size_t b = line.find('\t', a);
    f.push_back(line.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  return f;
}

// Takes bare digits only. A quoted number such as "1997" still has its quote marks here and so
// counts as a word.
bool isNumber(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Checks the invariants; returns the leaf words in order, restored terminators left out.
std::string checkInvariants(const std::string& table, const std::string& label) {
  // Node numbers start at 1, so entry 0 is a filler that lets the vectors be indexed by number. A
  // parent of 0 means that none has been seen yet.
  std::vector<int> parents(1, 0);
  std::vector<std::vector<int>> kids(1);
  std::vector<std::string> words(1);
  std::vector<std::string> rules(1);
  std::istringstream in(table);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    EXPECT_FALSE(line.empty() || line.back() != '\r') << label << ": line " << n << " lacks CR LF";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The 2 stands for the CR and LF already taken off.
    EXPECT_LE(line.size() + 2, 200u) << label << ": line " << n;
    std::vector<std::string> f = splitFields(line);
    EXPECT_GE(f.size(), 3u) << label << ": line " << n;
    EXPECT_EQ(f[0], std::to_string(n)) << label << ": line " << n;
    EXPECT_LE(f[1].size(), 30u) << label << ": rule " << f[1];
    parents.push_back(0);
    kids.emplace_back();
    words.emplace_back();
    rules.push_back(f.size() > 1 ? f[1] : "");
    int fieldKids = 0;
    for (size_t k = 2; k < f.size(); ++k) {
      if (isNumber(f[k])) {
        int c = std::stoi(f[k]);
        EXPECT_TRUE(c >= 1 && c < n) << label << ": line " << n << " child " << c;
        // EXPECT only records the failure, so a number out of range must be skipped before it is
        // used as an index.
        if (c < 1 || c >= n) continue;
        EXPECT_EQ(parents[c], 0) << label << ": node " << c << " has two parents";
        parents[c] = n;
        kids[n].push_back(c);
        ++fieldKids;
      } else {
        // A word may stand only in field 2, right after the rule; a tab inside a word would fail
        // here.
        EXPECT_EQ(k, 2u) << label << ": line " << n << " mixes words and children";
        words[n] = f[k];
      }
    }
    EXPECT_LE(fieldKids, kMaxChildren) << label << ": line " << n;
  }
  EXPECT_GT(n, 0) << label;
  // Stops before n, because the last line is the root and has no parent.
  for (int i = 1; i < n; ++i)
    EXPECT_NE(parents[i], 0) << label << ": node " << i << " has no parent";
  // Leaves in order, by a walk from the root.
  std::string leaves;
  std::vector<int> stack{n};
  while (!stack.empty()) {
    int v = stack.back();
    stack.pop_back();
    if (kids[v].empty()) {
      const std::string& w = words[v];
      // Quoted text keeps its capitals; a restored terminator is the only other capital word.
      bool restored = !w.empty() && w[0] >= 'A' && w[0] <= 'Z' && rules[v] != "anything";
      if (!restored && !w.empty()) {
        if (!leaves.empty()) leaves += ' ';
        leaves += w;
      }
      continue;
    }
    // Pushed last to first, so that the first child is popped first and the leaves come out in
    // text order.
    for (auto it = kids[v].rbegin(); it != kids[v].rend(); ++it) stack.push_back(*it);
  }
  return leaves;
}

// The words of the text as the token stage keeps them, in order.
std::string textWords(std::string_view text) {
  // The expected words come from the same token reader as the table, so the tree is compared with
  // the parts, not with the raw text.
  TokenStream ts = readTokens(std::string(text));
  std::string out;
  for (const Part& p : ts.parts) {
    if (!out.empty()) out += ' ';
    out += ts.textOf(p);
  }
  return out;
}

TEST(NodeTableTest, ExactTableForASimpleSentence) {
  EXPECT_EQ(nodeTable("mi klama le zarci"),
            "1\tKOhA\tmi\r\n2\tsumti\t1\r\n3\tterm\t2\r\n4\tterms\t3\r\n5\tBRIVLA\tklama\r\n"
            "6\ttanru-unit\t5\r\n7\tselbri\t6\r\n8\tLE\tle\r\n9\tBRIVLA\tzarci\r\n"
            "10\ttanru-unit\t9\r\n11\tselbri\t10\r\n12\tsumti-tail\t11\r\n13\tKU\tKU\r\n"
            "14\tsumti-6\t8\t12\t13\r\n15\tsumti\t14\r\n16\tterm\t15\r\n17\tterms\t16\r\n"
            "18\tVAU\tVAU\r\n19\ttail-terms\t17\t18\r\n20\tbridi-tail-3\t7\t19\r\n"
            "21\tbridi-tail\t20\r\n22\tsentence\t4\t21\r\n23\tparagraph\t22\r\n24\ttext\t23\r\n");
}

// A node without children gets one tab after its rule, hence the empty third field. Pauses and
// line ends alone give the same table as no text.
TEST(NodeTableTest, EmptyTextIsOneEmptyNode) {
  EXPECT_EQ(nodeTable(""), "1\ttext\t\r\n");
  EXPECT_EQ(nodeTable(" .. \r\n"), "1\ttext\t\r\n");
}

TEST(NodeTableTest, QuotedNumbersStayWords) {
  // A field that reads as a number would be taken for a child; the quoted digits are marked.
  std::string t = nodeTable("zoi gy. 1997 -5 x1 .gy.");
  EXPECT_NE(t.find("\tanything\t\"1997\"\r\n"), std::string::npos) << t;
  EXPECT_NE(t.find("\tanything\t\"-5\"\r\n"), std::string::npos) << t;
  // It holds a digit but does not read as a number from end to end, so it gets no quote marks.
  EXPECT_NE(t.find("\tanything\tx1\r\n"), std::string::npos) << t;
}

TEST(NodeTableTest, InvariantsHoldAndEveryWordIsALeaf) {
  const char* texts[] = {
      "mi klama le zarci",
      "le zarci cu se klama mi",
      "mi citka le plise gi'e pinxe le djacu",
      "le klama be le zarci cu barda",
      "mi djica lo nu do klama",
      "mi .ui nai klama .i la ba'e djan. cu bridi zei valsi .abu",
      "mi klama .i le cu .i do citka ni'o ni'o zoi gy. a b c .gy. lo'u mi le'u",
      "mi klama fa'o li'u ku",
  };
  for (const char* text : texts) {
    // Restored terminators are left out of the leaves, so both settings must give the same words.
    for (bool restore : {false, true}) {
      std::string leaves = checkInvariants(nodeTable(text, restore), text);
      EXPECT_EQ(leaves, textWords(text)) << text;
    }
  }
}

TEST(NodeTableTest, LongTextsKeepTwentyChildrenAtMost) {
  // Two levels of twenty hold at most 400 sentences, so 401 force a third level.
  for (int sentences : {10, 11, 45, 401}) {
    std::string text;
    for (int i = 0; i < sentences; ++i) text += ".i mi klama ";
    text += "ni'o ";
    // A run of 25 words, too many to be direct children of one node.
    for (int i = 0; i < 25; ++i) text += "klama ";
    std::string table = nodeTable(text);
    std::string label = std::to_string(sentences) + " sentences";
    EXPECT_EQ(checkInvariants(table, label), textWords(text)) << label;
  }
}

TEST(NodeTableTest, ReferenceExamplesKeepTheInvariants) {
  std::ifstream in(std::string(VIN_CORPUS_DIR) + "/examples.txt");
  ASSERT_TRUE(in) << "corpus file missing";
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    std::string leaves = checkInvariants(nodeTable(line), "example " + std::to_string(n));
    // ASSERT ends the test at the first example whose words differ, while a broken invariant is
    // recorded and the loop goes on.
    ASSERT_EQ(leaves, textWords(line)) << "example " << n << ": " << line;
  }
}

}  // namespace

}  // namespace vin::parser
