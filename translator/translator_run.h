// The run of lexon3: start-up (options, dictionaries, tables, combining forms, input and
// output, in the order that makes a missing data file stop the program before the input is
// opened), the loop that sends every token of the formatted parse through classification,
// lookup, chaining and the display rules to the output rows, and shut-down.
#ifndef VIN_TRANSLATOR_TRANSLATOR_RUN_H_
#define VIN_TRANSLATOR_TRANSLATOR_RUN_H_

#include <string_view>
#include <vector>

#include "translator/lexicon.h"
#include "translator/translator_state.h"

namespace vin {

// The token loop and the release of what is still held or built when the input ends: reads
// state.input to its end and writes the blocks to state.output. Both must be open. False when
// a read or a write failed, its code pending in the I/O result.
bool translateInput(TranslatorState& state, Lexicon& lexicon);

// The whole program; returns its exit status. Failures end the program here, with their
// "File error" or "Runtime error" report or the over-capacity message.
int runTranslator(const std::vector<std::string_view>& parameters);

}  // namespace vin

#endif  // VIN_TRANSLATOR_TRANSLATOR_RUN_H_
