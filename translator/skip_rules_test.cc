// Sentence capitals, quotation tracking and the skip rules.
#include "translator/skip_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/lexon3_fixture.h"

namespace vin {
namespace {

// Only three rows are filled; the mark row stays as a new entry has it. That is enough here:
// trackSentence reads the word, translation and label rows, and applySkipRules reads the word row
// alone.
WordEntry Word(std::string_view written, std::string_view translation, std::string_view label) {
  WordEntry word;
  word.row[kWordRow] = written;
  word.row[kTranslationRow] = translation;
  word.row[kLabelRow] = label;
  return word;
}

// The arguments go in row order: mark, word, translation, label. The rules index the rows by
// constants such as kWordRow, so swapping two arguments would test the wrong row.
void SetRows(TranslatorState& state, std::string_view mark, std::string_view written,
             std::string_view translation, std::string_view label) {
  state.outRows = {OutRowText(mark), OutRowText(written), OutRowText(translation),
                   OutRowText(label)};
}

// One state runs through the whole table, so the order of the steps matters: each step starts from
// what the steps before it left. A step put in the middle can use up a capital that a later step
// expects.
TEST(SkipRulesTest, EverySentenceStartsWithACapital) {
  // Each step: the word, its class, the translation it shows afterwards, and whether a new
  // sentence has just been opened by a separator.
  struct Step {
    WordEntry word;
    // A boundary makes trackSentence return before it touches any state, which is why the blank
    // after "i" leaves the capital still to be given.
    WordClass cls;
    // The "1" after ni'o stays as it is but still uses up the capital, so the "me" that follows it
    // remains in lower case.
    const char* shown;
    // Compared with capitalizeNext, which lasts only until the next word that is no boundary. At
    // that word it turns into capitalPending, so the bo after "i" and the annotation without a
    // rendering expect false although the capital is still owed.
    bool separatorSeen;
  } steps[] = {
      // A text's first sentence starts with a capital, as every sentence does.
      {Word("mi", "me", "KOhA"), WordClass::kCmavo, "Me", false},
      {Word("klama", "come", "GISMU"), WordClass::kGismu, "come", false},
      {Word("i", "so", "I"), WordClass::kCmavo, "so", true},
      {Word(" ", " ", " "), WordClass::kBoundary, " ", true},  // a boundary does not take it
      // An annotation that renders nothing shows no capital: the next translation takes it.
      {Word("", "", "*klama-1*"), WordClass::kPrep, "", false},
      {Word("mi", "i-myself", "KOhA"), WordClass::kCmavo, "I-myself", false},
      {Word("ni'o", "new-topic", "NIhO"), WordClass::kCmavo, "new-topic", true},
      {Word("pa", "1", "PA"), WordClass::kCmavo, "1", false},  // only a to z change
      {Word("mi", "me", "KOhA"), WordClass::kCmavo, "me", false},
      // A separator translated with what follows it is a separator all the same.
      {Word("i je", "sentence and", "I+JA"), WordClass::kCmavo, "sentence and", true},
      {Word("mi", "me", "KOhA"), WordClass::kCmavo, "Me", false},
      // A run of separators gives one capital, to the word after the run.
      {Word("ni'o", "new topic", "NIhO"), WordClass::kCmavo, "new topic", true},
      {Word("ni'o", "new topic", "NIhO"), WordClass::kCmavo, "new topic", true},
      {Word("mi", "me", "KOhA"), WordClass::kCmavo, "Me", false},
      // bo after a separator ends it: the capital goes past it.
      {Word("i", "so", "I"), WordClass::kCmavo, "so", true},
      {Word("bo", "short scope link", "BO"), WordClass::kCmavo, "short scope link", false},
      {Word("mi", "me", "KOhA"), WordClass::kCmavo, "Me", false},
      // bo only ends a separator there: elsewhere it is no door.
      {Word("bo", "short scope link", "BO"), WordClass::kCmavo, "short scope link", false},
      {Word("mi", "me", "KOhA"), WordClass::kCmavo, "me", false},
      // A derived place rendering keeps its mark in front of the capital.
      {Word("i", "so", "I"), WordClass::kCmavo, "so", true},
      {Word("", "~requester", "*cpedu-1*"), WordClass::kPrep, "~Requester", false},
  };
  // A new state already owes a capital, which is how the first "me" becomes "Me" with no separator
  // before it.
  TranslatorState state;
  for (size_t i = 0; i < std::size(steps); ++i) {
    // The capital is written into the step's own entry, so the table cannot be const and the
    // translation is compared after the call.
    trackSentence(state, steps[i].word, steps[i].cls);
    EXPECT_EQ(steps[i].word.row[kTranslationRow].str(), steps[i].shown) << "step " << i;
    EXPECT_EQ(state.capitalizeNext, steps[i].separatorSeen) << "step " << i;
  }
}

// The capital a new state owes must not land on the separator itself. It stays pending while
// afterSeparator is set, so "new topic" is unchanged and "me" takes it.
TEST(SkipRulesTest, ATextThatOpensWithASeparatorCapitalisesTheWordAfterIt) {
  TranslatorState state;
  WordEntry separator = Word("ni'o", "new topic", "NIhO");
  WordEntry word = Word("mi", "me", "KOhA");
  trackSentence(state, separator, WordClass::kCmavo);
  trackSentence(state, word, WordClass::kCmavo);
  EXPECT_EQ(separator.row[kTranslationRow].str(), "new topic");
  EXPECT_EQ(word.row[kTranslationRow].str(), "Me");
}

// quoteState goes from 0 to 1 at the ZOI word, to 2 at the next word that is no boundary, which
// becomes the delimiter, and back to 0 when that word returns. The blank after "zoi" must leave it
// at 1, or the blank would be taken as the delimiter.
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
  // The returning "gy" clears the delimiter together with the state, so nothing of this quotation
  // is left over.
  EXPECT_TRUE(state.quoteDelimiter.empty());
  EXPECT_FALSE(state.capitalizeNext);  // the quoted separator did not count
}

// In the test before, the quoted "i" has the label QUOTED, which is no separator label anyway.
// Here it has the label I, so only the quotation state keeps it from opening a sentence.
TEST(SkipRulesTest, SeparatorLabelInsideAQuotationDoesNotCapitalise) {
  TranslatorState state;
  // The open quotation is set by hand. The delimiter "gy" differs from the word "i", so the word
  // counts as contents and does not close it.
  state.quoteState = 2;
  state.quoteDelimiter = "gy";
  WordEntry word = Word("i", "i", "I");
  trackSentence(state, word, WordClass::kQuoted);
  EXPECT_FALSE(state.capitalizeNext);
}

// Each case shows one call of applySkipRules: the rows and class before it, and the class and word
// row after it.
TEST(SkipRulesTest, RulesByClassAndRows) {
  struct {
    const char* name;
    // The four texts of a case must have equal length, padded with blanks, because the loop below
    // checks that the rows are still level after the call.
    std::vector<std::string_view> rows;  // mark, word, translation, label before
    // The rules ask only whether this is BOUNDARY. The other values stand for a word before, or
    // for nothing at all.
    const char* prevClass;
    char punctuation;
    WordEntry word;
    const char* cls;
    const char* clsAfter;
    // This differs from the word row before only where an elided word takes the trailing blank:
    // "mi ( " with 5 characters becomes "mi (" with 4. After "mi (" three rows end in a blank but
    // the word row does not, so nothing is taken.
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
    // The class is passed by reference and may be changed to SKIP, so the call works on a copy and
    // the table stays const.
    WordClass cls = wordClassNamed(c.cls);
    applySkipRules(state, c.word, cls);
    EXPECT_EQ(wordClassName(cls), c.clsAfter) << c.name;
    EXPECT_EQ(state.outRows[kWordRow].str(), c.wordRowAfter) << c.name;
    for (int i = 0; i < kRowCount; ++i) {
      // A blank must come off all four rows or none. Dropping it from the word row alone would
      // shift every later word against its translation.
      EXPECT_EQ(state.outRows[i].size(), state.outRows[kWordRow].size()) << c.name << " row " << i;
    }
  }
}

}  // namespace
}  // namespace vin
