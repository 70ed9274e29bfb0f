// lexon3's word records: beside the translation for people, one line per word for programs
// (parameter r=FILE), so that nobody has to read the columns back. The format is described in
// translator/README.md; the records follow the text's order and say what the translation shows
// of each word, whatever the layout options are.
#ifndef VIN_TRANSLATOR_WORD_RECORDS_H_
#define VIN_TRANSLATOR_WORD_RECORDS_H_

#include <string>
#include <string_view>

#include "translator/translator_state.h"

namespace vin {

inline constexpr std::string_view kRecordFieldNames =
    "number\tform\ttranslation\tlabel\tclass\trestored\tunknown\trun";

// Whether records are written in this run.
inline bool RecordsOn(const TranslatorState& state) { return !state.recordsName.empty(); }

// Notes the word just looked up: `token` is what the parse had, `classified` its class before
// the lookup could change it.
void noteWord(TranslatorState& state, std::string_view token, WordClass classified);

// The record of state.word, a word that goes out on its own (shown or skipped).
bool recordWord(TranslatorState& state);

// The records of the held queue as it is released: a word merged into a later one points at
// that one's record, which carries their translation and label. `index` is the entry about to
// be released; the records of the whole queue are numbered when its first entry is.
bool recordHeld(TranslatorState& state, int index);

// The word last recorded loses the capital its translation took (".i ba bo").
void lowerRecordedCapital(TranslatorState& state);

// Writes the record still waiting; at the end of the run.
bool flushRecords(TranslatorState& state);

// A field's text with backslash, tab, carriage return and line feed written as \\ \t \r \n.
std::string escapeRecordField(std::string_view text);

}  // namespace vin

#endif  // VIN_TRANSLATOR_WORD_RECORDS_H_
