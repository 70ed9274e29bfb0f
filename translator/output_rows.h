// The translation file: the four output rows (mark, word, translation, label) built up side by
// side one column per word, cut at a good column once the translation row passes 72
// characters, and written as blocks of the shown rows followed by a blank line, every line 78
// characters wide.
#ifndef VIN_TRANSLATOR_OUTPUT_ROWS_H_
#define VIN_TRANSLATOR_OUTPUT_ROWS_H_

#include <array>
#include <string_view>

#include "translator/translator_state.h"

namespace vin {

inline constexpr size_t kBlockWidth = 78;
inline constexpr size_t kSplitWidth = 72;
// How far left of the split width a good cut column is looked for.
inline constexpr int kSplitReach = 20;

// Adds the word as a new column of the output rows; may write a block at a sentence break and
// one after a split. Sets prevClass to the class. False when a block's write failed.
bool appendWord(TranslatorState& state, const WordEntry& word, WordClass wordClass);

// Cuts all four rows at the chosen column: the part before it goes to block, the rows keep the
// rest. The cut never falls inside one of the word columns (nor between an annotation and the
// column after it) unless one column alone is wider than the reach of the cut; `columns` is
// moved along with the rows.
void splitRows(OutRows& rows, OutRows& block, ColumnSpans& columns);
void splitRows(OutRows& rows, OutRows& block);

// Writes the shown rows, each padded or cut to 78 characters, and a line of 78 blanks. False
// at the first failed write, its code pending in the I/O result.
bool writeBlock(TranslatorState& state, const OutRows& rows);

}  // namespace vin

#endif  // VIN_TRANSLATOR_OUTPUT_ROWS_H_
