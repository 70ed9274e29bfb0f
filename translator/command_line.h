// The command line of lexon3: i=input, o=output, -p, -e, -b and -f with a format digit, in
// any order, each parameter judged by its first two characters and anything else ignored.
#ifndef VIN_TRANSLATOR_COMMAND_LINE_H_
#define VIN_TRANSLATOR_COMMAND_LINE_H_

#include <string_view>
#include <vector>

#include "translator/translator_state.h"

namespace vin {

// Fills inputName, outputName and the four options from the parameters (program name excluded).
void readOptions(TranslatorState& state, const std::vector<std::string_view>& parameters);
// formatNumber and the row switches from optFormat.
void setFormat(TranslatorState& state);

}  // namespace vin

#endif  // VIN_TRANSLATOR_COMMAND_LINE_H_
