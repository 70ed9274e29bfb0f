// Sentence capitals, quotation tracking and the skip rules.
#include "translator/skip_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/lexon3_fixture.h"

namespace vin {
namespace {

WordEntry Word(std::string_view written, std::string_view translation, std::string_view label) {
  WordEntry word;
  word.row[kWordRow] = written;
  word.row[kTranslationRow] = translation;
  word.row[kLabelRow] = label;
  return word;
}

void SetRows(TranslatorState& state, std::string_view mark, std::string_view written,
             std::string_view translation, std::string_view label) {
  state.outRows = {OutRowText(mark), OutRowText(written), OutRowText(translation),
                   OutRowText(label)};
}

TEST(SkipRulesTest, SeparatorCapitalisesTheNextShownTranslation) {
  TranslatorState state;
  WordEntry separator = Word("i", "so", "I");
  trackSentence(state, separator, WordClass::kCmavo);
  EXPECT_EQ(separator.row[kTranslationRow].str(), "so");  // its own stays as it is
  EXPECT_TRUE(state.capitalizeNext);
  WordEntry boundary = Word(" ", " ", " ");
  trackSentence(state, boundary, WordClass::kBoundary);
  EXPECT_TRUE(state.capitalizeNext);  // a boundary does not consume it
  WordEntry word = Word("mi", "i-myself", "KOhA");
  trackSentence(state, word, WordClass::kCmavo);
  EXPECT_EQ(word.row[kTranslationRow].str(), "I-myself");
  EXPECT_FALSE(state.capitalizeNext);
  WordEntry paragraph = Word("ni'o", "new-topic", "NIhO");
  trackSentence(state, paragraph, WordClass::kCmavo);
  EXPECT_TRUE(state.capitalizeNext);
  WordEntry digit = Word("pa", "1", "PA");
  trackSentence(state, digit, WordClass::kCmavo);
  EXPECT_EQ(digit.row[kTranslationRow].str(), "1");  // only a to z change
  EXPECT_FALSE(state.capitalizeNext);
}

TEST(SkipRulesTest, StartsWithoutCapital) {
  TranslatorState state;
  WordEntry word = Word("mi", "me", "KOhA");
  trackSentence(state, word, WordClass::kCmavo);
  EXPECT_EQ(word.row[kTranslationRow].str(), "me");
}

TEST(SkipRulesTest, QuotationRunsFromTheDelimiterToItsReturn) {
  TranslatorState state;
  struct Step {
    WordEntry word;
    const char* cls;
    int stateAfter;
  };
  std::vector<Step> steps = {
      {Word("zoi", "quote", "ZOI"), "CMAVO", 1}, {Word(" ", " ", " "), "BOUNDARY", 1},
      {Word("gy", "gy", "QUOTED"), "QUOTED", 2}, {Word("i", "i", "QUOTED"), "QUOTED", 2},
      {Word(" ", " ", " "), "BOUNDARY", 2},      {Word("gy", "gy", "QUOTED"), "QUOTED", 0},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    trackSentence(state, steps[i].word, wordClassNamed(steps[i].cls));
    EXPECT_EQ(state.quoteState, steps[i].stateAfter) << "step " << i;
  }
  EXPECT_TRUE(state.quoteDelimiter.empty());
  EXPECT_FALSE(state.capitalizeNext);  // the quoted separator did not count
}

TEST(SkipRulesTest, SeparatorLabelInsideAQuotationDoesNotCapitalise) {
  TranslatorState state;
  state.quoteState = 2;
  state.quoteDelimiter = "gy";
  WordEntry word = Word("i", "i", "I");
  trackSentence(state, word, WordClass::kQuoted);
  EXPECT_FALSE(state.capitalizeNext);
}

TEST(SkipRulesTest, RulesByClassAndRows) {
  struct {
    const char* name;
    std::vector<std::string_view> rows;  // mark, word, translation, label before
    const char* prevClass;
    char punctuation;
    WordEntry word;
    const char* cls;
    const char* clsAfter;
    std::string wordRowAfter;
  } const cases[] = {
      {"off: boundary at block start",
       {"", "", "", ""},
       "",
       'N',
       Word(" ", " ", " "),
       "BOUNDARY",
       "SKIP",
       ""},
      {"off: boundary after boundary",
       {"   ", "mi ", "I  ", "KO "},
       "BOUNDARY",
       'N',
       Word(" ", " ", " "),
       "BOUNDARY",
       "SKIP",
       "mi "},
      {"off: boundary after a word",
       {"  ", "mi", "I ", "KO"},
       "CMAVO",
       'N',
       Word(" ", " ", " "),
       "BOUNDARY",
       "BOUNDARY",
       "mi"},
      {"elided: always skipped",
       {"  ", "mi", "I ", "KO"},
       "CMAVO",
       'N',
       Word("KU", "", ""),
       "ELIDED",
       "SKIP",
       "mi"},
      {"on: elided after boundary takes the trailing blank",
       {"  1  ", "mi ( ", "I    ", "KO   "},
       "BOUNDARY",
       'Y',
       Word("KU", "", ""),
       "ELIDED",
       "SKIP",
       "mi ("},
      {"on: elided after boundary, rows not all blank-ended",
       {"  1 ", "mi (", "I   ", "KO  "},
       "BOUNDARY",
       'Y',
       Word("KU", "", ""),
       "ELIDED",
       "SKIP",
       "mi ("},
      {"on: blank after boundary with four blank ends",
       {"  1  ", "mi ( ", "I    ", "KO   "},
       "BOUNDARY",
       'Y',
       Word(" ", "", ""),
       "BOUNDARY",
       "SKIP",
       "mi ( "},
      {"on: blank after an opening bracket",
       {"  1 ", "mi (", "I   ", "KO  "},
       "BOUNDARY",
       'Y',
       Word(" ", "", ""),
       "BOUNDARY",
       "SKIP",
       "mi ("},
      {"on: blank after a closing bracket stays",
       {"  1", "mi)", "I  ", "KO "},
       "BOUNDARY",
       'Y',
       Word(" ", "", ""),
       "BOUNDARY",
       "BOUNDARY",
       "mi)"},
      {"on: longer boundary stays",
       {"  1  ", "mi ( ", "I    ", "KO   "},
       "BOUNDARY",
       'Y',
       Word(" (", "", ""),
       "BOUNDARY",
       "BOUNDARY",
       "mi ( "},
      {"on: boundary at block start stays",
       {"", "", "", ""},
       "",
       'Y',
       Word(" (", "", ""),
       "BOUNDARY",
       "BOUNDARY",
       ""},
      {"on: lower-case option letter counts",
       {"  ", "m ", "I ", "K "},
       "BOUNDARY",
       'y',
       Word("KU", "", ""),
       "ELIDED",
       "SKIP",
       "m"},
  };
  for (const auto& c : cases) {
    TranslatorState state;
    SetRows(state, c.rows[0], c.rows[1], c.rows[2], c.rows[3]);
    state.prevClass = wordClassNamed(c.prevClass);
    state.optPunctuation = c.punctuation;
    WordClass cls = wordClassNamed(c.cls);
    applySkipRules(state, c.word, cls);
    EXPECT_EQ(wordClassName(cls), c.clsAfter) << c.name;
    EXPECT_EQ(state.outRows[kWordRow].str(), c.wordRowAfter) << c.name;
    for (int i = 0; i < kRowCount; ++i) {
      EXPECT_EQ(state.outRows[i].size(), state.outRows[kWordRow].size()) << c.name << " row " << i;
    }
  }
}

}  // namespace
}  // namespace vin
