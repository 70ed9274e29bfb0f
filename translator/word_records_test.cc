// The word records lexon3 writes beside its translation (r=): one per word in the text's order,
// the same whatever the layout options, with the runs translated together pointing at the
// record that carries their translation.
#include "translator/word_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/lexon3_fixture.h"
#include "translator/translator_run.h"

namespace vin {
namespace {

// Builds a lexicon from small dictionaries in a scratch directory for each test and compares the
// whole record file as text, so a changed field, order or number fails the test.
class WordRecordsTest : public ::testing::Test {
 protected:
  // The dictionaries must be on disk before the lexicon is loaded from them; a failed write ends
  // the set-up there, and the test body does not run.
  void SetUp() override {
    std::string message;
    ASSERT_TRUE(WriteFixtureDictionaries(dir_.path(), message)) << message;
    lexicon_ = LoadFixtureLexicon(dir_.path());
  }

  // Takes the parameters by value, so adding r= leaves the caller's layout list as it was.
  std::string Records(std::string_view parse, std::vector<std::string_view> parameters) {
    parameters.push_back("r=records.tsv");
    auto state = OpenFixtureState(dir_, parse, parameters);
    EXPECT_TRUE(RecordsOn(*state));
    // The record file has to be open before translateInput, which writes to it as words are
    // released.
    state->records.create(dir_.file("records.tsv"));
    // The last record waits in pendingRecord and nothing here calls flushRecords, so its presence
    // in the result also checks that the run flushes it.
    EXPECT_TRUE(translateInput(*state, *lexicon_));
    state->output.close();
    state->records.close();
    return ReadFileText(dir_.file("records.tsv"));
  }

  ScratchDir dir_;
  std::unique_ptr<Lexicon> lexicon_;
};

TEST_F(WordRecordsTest, OneRecordPerWordWhateverTheLayout) {
  constexpr std::string_view parse =
      "(*klama-1* mi {klama <*klama-2* [le zarci KU] VAU>})\r\n"
      "\r\n"
      ".i ({do citka} VAU)\r\n";
  // No words are merged here, so each run field repeats the record's own number. KU and VAU stay
  // CMAVO with restored set to 1 even under -e, because noteWord puts back the class the elided
  // rule hid.
  const std::string expected =
      "1\t*klama-1*\tGoer\t*klama-1*\tPREP\t0\t0\t1\n"
      "2\tmi\tI\tKOhA\tCMAVO\t0\t0\t2\n"
      "3\tklama\tgo\tGISMU\tGISMU\t0\t0\t3\n"
      "4\t*klama-2*\tdestination\t*klama-2*\tPREP\t0\t0\t4\n"
      "5\tle\tthe\tLE\tCMAVO\t0\t0\t5\n"
      "6\tzarci\tmarket\tGISMU\tGISMU\t0\t0\t6\n"
      "7\tKU\tend-sumti\tKU\tCMAVO\t1\t0\t7\n"
      "8\tVAU\tend-bridi\tVAU\tCMAVO\t1\t0\t8\n"
      "9\ti\tso\tI\tCMAVO\t0\t0\t9\n"
      // The sentences' capitals, as the translation shows them.
      "10\tdo\tYou\tKOhA\tCMAVO\t0\t0\t10\n"
      "11\tcitka\teat\tGISMU\tGISMU\t0\t0\t11\n"
      "12\tVAU\tend-bridi\tVAU\tCMAVO\t1\t0\t12\n";
  const std::vector<std::vector<std::string_view>> layouts = {{},      {"-e"}, {"-p"},
                                                              {"-f3"}, {"-b"}, {"-p", "-e", "-f1"}};
  for (const std::vector<std::string_view>& layout : layouts) {
    std::string name;
    for (std::string_view p : layout) name += std::string(p) + " ";
    EXPECT_EQ(Records(parse, layout), expected) << "options: " << name;
  }
}

// A merged word is written with empty translation and label, and its run is worked out ahead. For
// "pa re ci", pa sees recordCount 0, starts at 1 and counts re and ci to reach 3; re starts at 2
// and counts ci, also giving 3.
TEST_F(WordRecordsTest, WordsTranslatedTogetherPointAtTheLastOfTheirRun) {
  struct Case {
    const char* name;
    std::string_view parse;
    std::string expected;
  } const cases[] = {
      {"converted predicate", "(se klama)\r\n",
       "1\tse\t\t\tCMAVO\t0\t0\t2\n2\tklama\tDestination-of\tSE+GISMU\tGISMU\t0\t0\t2\n"},
      {"digits", "(pa re ci mi)\r\n",
       "1\tpa\t\t\tCMAVO\t0\t0\t3\n2\tre\t\t\tCMAVO\t0\t0\t3\n3\tci\t123\tPA\tCMAVO\t0\t0\t3\n"
       "4\tmi\tI\tKOhA\tCMAVO\t0\t0\t4\n"},
      // The pause between the two is a boundary: it has no record and is not counted.
      {"compound across a pause", "(na .e)\r\n",
       "1\tna\t\t\tCMAVO\t0\t0\t2\n2\te\tAnd-not\tNA+A\tCMAVO\t0\t0\t2\n"},
      {"a converter that finds no partner", "(se mi)\r\n",
       "1\tse\t2nd-conv\tSE\tCMAVO\t0\t0\t1\n2\tmi\tI\tKOhA\tCMAVO\t0\t0\t2\n"},
      {"words in no dictionary", "(broda ba'ai)\r\n",
       "1\tbroda\t*Not-Found*\tGISMU\tGISMU\t0\t1\t1\n"
       "2\tba'ai\t*Not-Found*\tCMAVO\tCMAVO\t0\t1\t2\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Records(c.parse, {}), c.expected) << c.name;
}

TEST(WordRecordFieldTest, SeparatorsAndBackslashesAreEscaped) {
  // Doubling the backslash keeps a backslash followed by t in the text distinct from an escaped
  // tab.
  EXPECT_EQ(escapeRecordField("a\tb\\c\r\nd"), "a\\tb\\\\c\\r\\nd");
  EXPECT_EQ(escapeRecordField("plain"), "plain");
}

}  // namespace
}  // namespace vin
