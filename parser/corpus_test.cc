// The share of real text that parses, kept from dropping: the reference grammar's examples, the
// sentences of a later parser's suite and the two books. Each figure is the share reached when
// the test was last raised; a change that parses less fails here. The examples that do not
// parse are listed with the reason, and any other failure is reported by its line.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "parser/grammar_parser.h"
#include "parser/node_table.h"
#include "parser/token_stream.h"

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
    // ".i je" after a fragment or after a prenex statement: the grammar joins only
    // statement-2 after "I joik-jek", so these need the later grammar.
    "la djan. .ije la .alis. klama le zarci",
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

}  // namespace

}  // namespace vin::parser
