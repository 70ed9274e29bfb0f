// Sentence, quotation and skip rules. The quotation state is moved here and not where the word
// is classified, so that a quotation's delimiter word and its contents are classed QUOTED
// from the word after the ZOI on, while boundaries inside it stay boundaries.
#include "translator/skip_rules.h"

#include <algorithm>
#include <string>

namespace vin {

namespace {

constexpr std::string_view kOpeningBrackets = "<{[(";

bool EndsWithBlank(const OutRowText& row) { return !row.empty() && row[row.size() - 1] == ' '; }

}  // namespace

void trackSentence(TranslatorState& state, WordEntry& word, WordClass wordClass) {
  if (wordClass == WordClass::kSkip || wordClass == WordClass::kBoundary ||
      wordClass == WordClass::kElided) {
    return;
  }
  if (state.capitalizeNext) {
    state.capitalizeNext = false;
    state.capitalPending = true;
  }
  // An annotation without a rendering shows no translation; the capital goes on to the first
  // word that shows one.
  RowText& translation = word.row[kTranslationRow];
  if (state.capitalPending && SortsAboveBlanks(translation)) {
    std::string text = translation.str();
    size_t first = text.find_first_not_of(' ');
    text[first] = UpperCase(text.substr(first, 1))[0];
    translation = text;
    state.capitalPending = false;
  }
  std::string_view label = word.row[kLabelRow].view();
  if ((label == "I" || label == "NIhO") && state.quoteState == 0) state.capitalizeNext = true;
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
