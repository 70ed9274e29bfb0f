// Sentence, quotation and skip rules. The quotation state is moved here and not where the word
// is classified, so that a quotation's delimiter word and its contents are classed QUOTED
// from the word after the ZOI on, while boundaries inside it stay boundaries.
#include "translator/skip_rules.h"

#include <algorithm>
#include <string>

#include "translator/word_records.h"

namespace vin {

namespace {

constexpr std::string_view kOpeningBrackets = "<{[(";

bool EndsWithBlank(const OutRowText& row) { return !row.empty() && row[row.size() - 1] == ' '; }

// A sentence or paragraph separator, alone or translated together with what follows it
// (".i je": I+JA).
bool IsSeparator(std::string_view label) {
  return label == "I" || label == "NIhO" || label.starts_with("I+") || label.starts_with("NIhO+");
}

// A tense or modal word, which a bo can join to the separator before it (".i ba bo").
bool IsTagWord(std::string_view label) {
  size_t plus = label.rfind('+');
  std::string_view last = plus == std::string_view::npos ? label : label.substr(plus + 1);
  for (std::string_view tag : {"PU", "ZI", "ZEhA", "VA", "VEhA", "VIhA", "FAhA", "ZAhO", "CAhA",
                               "TAhE", "ROI", "KI", "CUhE", "BAI"}) {
    if (last == tag) return true;
  }
  return false;
}

}  // namespace

void trackSentence(TranslatorState& state, WordEntry& word, WordClass wordClass) {
  if (wordClass == WordClass::kSkip || wordClass == WordClass::kBoundary ||
      wordClass == WordClass::kElided) {
    return;
  }
  std::string_view label = word.row[kLabelRow].view();
  bool outsideQuote = state.quoteState == 0;
  // A separator, a run of them (ni'o ni'o) and a bo that ends one (.i bo, .i ba bo) are the
  // sentence's door, not its first word: the capital goes past them.
  bool separator = outsideQuote && IsSeparator(label);
  bool endsSeparator = outsideQuote && label == "BO" &&
                       (state.afterSeparator || state.capitalAt != std::string_view::npos);
  if (endsSeparator && state.capitalAt != std::string_view::npos) {
    OutRowText& row = state.outRows[kTranslationRow];
    if (state.capitalAt < row.size()) {
      char c = row[state.capitalAt];
      if (c >= 'A' && c <= 'Z') row.setAt(state.capitalAt, static_cast<char>(c - 'A' + 'a'));
    }
    lowerRecordedCapital(state);
    state.capitalPending = true;
  }
  bool tookFromSeparator = state.afterSeparator && !endsSeparator;
  state.capitalAt = std::string_view::npos;
  state.afterSeparator = separator || endsSeparator;
  if (state.capitalizeNext) {
    state.capitalizeNext = false;
    state.capitalPending = true;
  }
  // An annotation without a rendering shows no translation; the capital goes on to the first
  // word that shows one. A derived rendering's mark stays in front of the capital.
  RowText& translation = word.row[kTranslationRow];
  if (state.capitalPending && !state.afterSeparator && SortsAboveBlanks(translation)) {
    std::string text = translation.str();
    size_t first = text.find_first_not_of(" ~");
    if (first == std::string::npos) first = text.find_first_not_of(' ');
    text[first] = UpperCase(text.substr(first, 1))[0];
    translation = text;
    state.capitalPending = false;
    if (tookFromSeparator && IsTagWord(label)) {
      state.capitalAt = state.outRows[kTranslationRow].size() + first;
      state.capitalRecord = state.recordCount + 1;
    }
  }
  if (separator) state.capitalizeNext = true;
  switch (state.quoteState) {
    case 0:
      if (label == "ZOI") state.quoteState = 1;
      break;
    case 1:
      state.quoteDelimiter = word.row[kWordRow].view();
      state.quoteState = 2;
      break;
    default:
      if (word.row[kWordRow] == state.quoteDelimiter) {
        state.quoteDelimiter.clear();
        state.quoteState = 0;
      }
      break;
  }
}

void applySkipRules(TranslatorState& state, const WordEntry& word, WordClass& wordClass) {
  bool punctuation = PunctuationOn(state);
  bool afterBoundary = state.prevClass == WordClass::kBoundary;
  OutRows& rows = state.outRows;
  if (wordClass == WordClass::kBoundary && !punctuation) {
    if (rows[kWordRow].empty() || afterBoundary) wordClass = WordClass::kSkip;
  }
  if (wordClass == WordClass::kElided && punctuation && afterBoundary &&
      std::all_of(rows.begin(), rows.end(), EndsWithBlank)) {
    for (OutRowText& r : rows) r.dropBack();
  }
  if (wordClass == WordClass::kBoundary && afterBoundary && word.row[kWordRow].view() == " " &&
      punctuation) {
    int blankEnds = static_cast<int>(std::count_if(rows.begin(), rows.end(), EndsWithBlank));
    const OutRowText& wordRow = rows[kWordRow];
    bool afterOpening = !wordRow.empty() && kOpeningBrackets.find(wordRow[wordRow.size() - 1]) !=
                                                std::string_view::npos;
    if (blankEnds == 4 || (blankEnds == 3 && afterOpening)) wordClass = WordClass::kSkip;
  }
  if (wordClass == WordClass::kElided) wordClass = WordClass::kSkip;
}

}  // namespace vin
