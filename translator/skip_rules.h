// The display rules applied to every word just before it joins the output rows: sentence
// tracking (capitalising the first translation after a sentence or paragraph separator),
// quotation tracking (the words after a ZOI word up to its delimiter are not looked up), and
// the skip rules that drop empty boundary columns and elided terminators.
#ifndef VIN_TRANSLATOR_SKIP_RULES_H_
#define VIN_TRANSLATOR_SKIP_RULES_H_

#include "translator/translator_state.h"

namespace vin {

// May upper-case the first character of the translation row; updates capitalizeNext,
// quoteState and quoteDelimiter.
void trackSentence(TranslatorState& state, WordEntry& word, WordClass wordClass);

// May set the class to "SKIP"; may take the trailing blank off all four output rows.
void applySkipRules(TranslatorState& state, const WordEntry& word, WordClass& wordClass);

}  // namespace vin

#endif  // VIN_TRANSLATOR_SKIP_RULES_H_
