// The reader of the formatted parse: cuts it into tokens, one per call, words and boundaries
// (runs of brackets, blanks and periods) alike, and joins the lines of the parse so that two
// tokens that met across a line break stay apart.
#ifndef VIN_TRANSLATOR_TOKENIZER_H_
#define VIN_TRANSLATOR_TOKENIZER_H_

#include <string_view>

#include "translator/translator_state.h"

namespace vin {

// The delimiters in the order their positions are compared: opening brackets 1 to 4, the blank
// 5, the period 6, closing brackets 7 to 10.
inline constexpr std::string_view kDelimiters = "<{[( .)]}>";

// 1 to 10 within kDelimiters, 0 for any other character.
int DelimiterPosition(char c);

// Fills state.word with the next token and advances linePos; sets endOfInput once the input
// holds no further non-blank line. False when a read failed, its code pending in the I/O
// result.
bool nextToken(TranslatorState& state);

}  // namespace vin

#endif  // VIN_TRANSLATOR_TOKENIZER_H_
