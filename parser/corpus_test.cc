// The share of real text that parses, kept from dropping: the reference grammar's examples, the
// sentences of a later parser's suite and the two books. Each figure is the share reached when
// the test was last raised; a change that parses less fails here. The examples that do not
// parse are listed with the reason, and any other failure is reported by its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "parser/grammar_parser.h"
#include "parser/lexer.h"
#include "parser/node_table.h"
#include "parser/parse_tree.h"
#include "parser/token_stream.h"
#include "parser/word_shape.h"

namespace vin::parser {

namespace {

bool parses(const std::string& line) {
  TokenStream tokens = readTokens(line);
  NodeTableWriter writer(tokens, nullptr);
  ParseOptions options;
  options.restoreTerminators = true;
  return parseText(tokens, options, &writer).ok;
}

// The lines of a corpus file, or false when the shared corpus is not present.
bool readLines(const char* name, std::vector<std::string>* lines) {
  std::ifstream in(std::string(VIN_CORPUS_DIR) + "/" + name);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) lines->push_back(line);
  return true;
}

// Reference examples that do not parse, and why.
const std::set<std::string> kExamplesThatFail = {
    // An experimental structure word that is not in the word list.
    "ki'e'u'e",
    // ".i je" after a prenex statement: the grammar joins only statement-2 after "I joik-jek",
    // so these need the later grammar.
    "roda zo'u mi prami da .ije naku zo'u do prami da",
    "su'oda zo'u mi prami da .ije naku zo'u do prami da",
    // A termset terminator without its nu'i, and termsets joined without pe'e: errors of the
    // printed text against the grammar.
    "mi ce'e bau la bangus. pe'e joi do ce'e bau la gliban. nu'u casnu",
    "la djan. fa'u la frank. cusku nu'i bau la bangus. nu'u fa'u bai tu'a la djordj. nu'u",
    // Bare mathematical expressions without li: not a text of the grammar.
    "pano ju'u reno",
    "pa pi'e no ju'u reno",
    "gei reno",
    "papano bi'eju'u re gei pipanopano bi'eju'u re ge'a re",
    "jo'i biboi paboi xa pi'a jo'i ciboi muboi ze ge'a jo'i voboi soboi re",
    "jo'i biboi ciboi vo sa'i jo'i paboi muboi so ge'a jo'i xaboi zeboi re",
    "ma'o fy. boi xy.",
    // Operators joined by ge ... gi, where the grammar has gu'e ... gi for operators.
    "li re ge su'i gi pi'i re du li vo",
    // An interval bi'o ke'i: the grammar wants ke'i bi'o ke'i.
    "li pimu su'i ni'upimu bi'o ke'i ma'upimu",
};

struct Share {
  int parsed = 0;
  int total = 0;
};

Share shareOf(const std::vector<std::string>& lines, std::vector<std::string>* failures) {
  Share s;
  for (const std::string& line : lines) {
    ++s.total;
    if (parses(line)) {
      ++s.parsed;
    } else if (failures != nullptr) {
      failures->push_back(line);
    }
  }
  return s;
}

TEST(CorpusTest, ReferenceExamples) {
  std::vector<std::string> lines;
  if (!readLines("examples.txt", &lines)) FAIL() << "corpus file missing";
  std::vector<std::string> failures;
  Share s = shareOf(lines, &failures);
  for (const std::string& f : failures) {
    EXPECT_TRUE(kExamplesThatFail.count(f) == 1) << "example no longer parses: " << f;
  }
  EXPECT_GE(s.parsed, 1718) << "of " << s.total;
  EXPECT_GE(s.parsed * 100, s.total * 99) << "below 99%";
}

TEST(CorpusTest, LaterParserSuite) {
  std::vector<std::string> lines;
  if (!readLines("parser-suite-good.txt", &lines)) FAIL() << "corpus file missing";
  Share s = shareOf(lines, nullptr);
  EXPECT_GE(s.parsed, 4350) << "of " << s.total;
  EXPECT_GE(s.parsed * 100, s.total * 86) << "below 86%";
}

TEST(CorpusTest, BookParagraphs) {
  struct Book {
    const char* file;
    int parsed;
  };
  for (const Book& b : {Book{"text-alice.txt", 724}, Book{"text-prince.txt", 634}}) {
    std::vector<std::string> lines;
    if (!readLines(b.file, &lines)) FAIL() << "corpus file missing";
    Share s = shareOf(lines, nullptr);
    EXPECT_GE(s.parsed, b.parsed) << b.file << ": of " << s.total;
  }
}

// A line's tree, and the part numbers of the words recovery left out of it.
struct Recovered {
  std::string tree;  // bracketed, without the left-out words, a stand-in written as its word
  std::vector<uint32_t> leftOut;
  std::vector<std::string> standIns;  // words rejected for their shape, read as predicates
  std::vector<uint32_t> standInParts;
  std::string text;
};

// A root predicate of the language, to write in place of a stand-in: the grammar reads the two
// alike, so the parse must be the same but for that word.
constexpr std::string_view kPlaceholder = "gismu";

bool isTanruUnit(std::string_view rule) { return rule.substr(0, 10) == "tanru-unit"; }

// `tree` with every word `from` (between brackets or blanks) written as `to`.
std::string withWord(std::string tree, std::string_view from, std::string_view to) {
  for (size_t at = tree.find(from); at != std::string::npos; at = tree.find(from, at + 1)) {
    size_t end = at + from.size();
    bool whole = at > 0 && (tree[at - 1] == '(' || tree[at - 1] == ' ') && end < tree.size() &&
                 (tree[end] == ')' || tree[end] == ' ');
    if (whole) tree.replace(at, from.size(), to);
  }
  return tree;
}

// Left-out words are an "unparsed" node inside a statement; a failed stretch (and the inner nodes
// of a long one) has a paragraph or another unparsed node above it.
Recovered recoveredTree(const std::string& line) {
  TokenStream tokens = readTokens(line);
  TreeCollector collector;
  ParseOptions options;
  options.restoreTerminators = true;
  parseText(tokens, options, &collector);
  ParseTree& t = collector.tree;
  Recovered r;
  std::vector<NodeRef> work;
  if (isInner(t.root)) work.push_back(t.root);
  while (!work.empty()) {
    NodeRef n = work.back();
    work.pop_back();
    std::vector<NodeRef> kept;
    bool changed = false;
    for (uint32_t k = 0; k < t.childCount(n); ++k) {
      NodeRef c = t.children(n)[k];
      bool leftOut = isInner(c) && t.rule(c).text() == "unparsed" &&
                     t.rule(n).text() != "paragraph" && t.rule(n).text() != "unparsed";
      NodeRef word = leftOut && t.childCount(c) == 1 ? t.children(c)[0] : kNoNode;
      if (leftOut && isTanruUnit(t.rule(n).text()) && word != kNoNode && isWordLeaf(word) &&
          tokens.parts[leafPart(word)].cls == WordClass::Bad &&
          hasPredicateOutline(tokens.textOf(tokens.parts[leafPart(word)]))) {
        // A stand-in: its one word, as the word it stands for.
        r.standIns.emplace_back(tokens.textOf(tokens.parts[leafPart(word)]));
        r.standInParts.push_back(leafPart(word));
        kept.push_back(word);
        changed = true;
        continue;
      }
      if (!leftOut) {
        kept.push_back(c);
        if (isInner(c)) work.push_back(c);
        continue;
      }
      // Its words, and those attached to them (a word with attached words is a node).
      std::vector<NodeRef> words = {c};
      while (!words.empty()) {
        NodeRef w = words.back();
        words.pop_back();
        if (isWordLeaf(w)) r.leftOut.push_back(leafPart(w));
        for (uint32_t k = 0; isInner(w) && k < t.childCount(w); ++k)
          words.push_back(t.children(w)[k]);
      }
    }
    if (!changed && kept.size() == t.childCount(n)) continue;
    t.keepChildren(n, kept.data(), static_cast<uint32_t>(kept.size()));
  }
  writeBracketed(t, tokens, &r.tree);
  // The text with the left-out words taken out and the stand-ins written as the placeholder: each
  // word runs from its first character to the next pause or the next word of its chunk.
  r.text = line;
  std::vector<uint32_t> starts;
  for (const Part& p : tokens.parts) starts.push_back(tokens.words.sourceOffsetOf(p.textOffset));
  // Edits from the end, so that the offsets before each stay as they are.
  struct Edit {
    size_t from, to;
    std::string_view with;
  };
  std::vector<Edit> edits;
  auto add = [&](uint32_t part, std::string_view with) {
    size_t at = starts[part];
    size_t end = part + 1 < starts.size() && starts[part + 1] > at ? starts[part + 1] : line.size();
    size_t len = 0;
    size_t from = at;
    while (at < end && !isPauseAt(line, at, &len)) at += len;
    edits.push_back({from, at, with});
  };
  for (uint32_t part : r.leftOut) add(part, "");
  for (uint32_t part : r.standInParts) add(part, kPlaceholder);
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.from > b.from; });
  for (const Edit& e : edits) r.text.replace(e.from, e.to - e.from, std::string(e.with) + " ");
  return r;
}

bool actsOnWords(const std::string& line) {
  TokenStream tokens = readTokens(line);
  for (const Part& p : tokens.parts) {
    switch (p.cls) {
      case WordClass::SI:
      case WordClass::SA:
      case WordClass::SU:
      case WordClass::ZO:
      case WordClass::ZOI:
      case WordClass::LOhU:
      case WordClass::FAhO:
        return true;
      default:
        break;
    }
  }
  return tokens.fahoPart >= 0;
}

// Recovery gives a recovered sentence the parse of its text without the left-out words: on every
// line of the corpus that has any, the text with those words blanked parses to the same tree. A
// word rejected for its shape that stands in for a predicate word parses as a root predicate in
// its place would.
TEST(CorpusTest, ARecoveredParseIsTheParseWithoutTheLeftOutWords) {
  int recovered = 0;
  int standIns = 0;
  int changedByOthers = 0;
  for (const char* file :
       {"examples.txt", "parser-suite-good.txt", "text-alice.txt", "text-prince.txt"}) {
    std::vector<std::string> lines;
    if (!readLines(file, &lines)) FAIL() << "corpus file missing";
    for (const std::string& line : lines) {
      // Erasure and quotation act on the words before the grammar sees them, so there a word
      // taken out of the text is not the same as a word the grammar steps over.
      if (actsOnWords(line)) continue;
      Recovered r = recoveredTree(line);
      if (r.leftOut.empty() && r.standIns.empty()) continue;
      ++recovered;
      standIns += static_cast<int>(r.standIns.size());
      Recovered without = recoveredTree(r.text);
      // A statement of several sentences that failed whole may recover once other words are
      // gone: then the two lines are not the same sentences any more.
      if (!without.leftOut.empty() || !without.standIns.empty()) {
        ++changedByOthers;
        continue;
      }
      std::string tree = r.tree;
      for (const std::string& w : r.standIns) tree = withWord(tree, w, kPlaceholder);
      if (without.tree != tree) {
        size_t d = std::mismatch(tree.begin(), tree.end(), without.tree.begin()).first - tree.begin();
        ADD_FAILURE() << file << ": " << line << "\nwithout: " << r.text << "\nthere: "
                      << tree.substr(d > 80 ? d - 80 : 0, 200) << "\nwithout: "
                      << without.tree.substr(d > 80 ? d - 80 : 0, 200);
      }
    }
  }
  EXPECT_GT(recovered, 400);
  EXPECT_GT(standIns, 100);
  EXPECT_LE(changedByOthers, 5);
}

}  // namespace

}  // namespace vin::parser
