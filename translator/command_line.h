// The command line of lexon3: i=input, o=output, r=records, -p, -e, -b, -d and -f with a format
// digit, in any order, each parameter judged by its first two characters and anything else ignored.
#ifndef VIN_TRANSLATOR_COMMAND_LINE_H_
#define VIN_TRANSLATOR_COMMAND_LINE_H_

#include <string>
#include <string_view>
#include <vector>

#include "translator/translator_state.h"

namespace vin {

// Fills inputName, outputName, recordsName and the five options from the parameters (program
// name excluded). Returns the parameters that were ignored, for a warning: a mistyped option
// must not pass unnoticed, though the run goes on without it.
std::vector<std::string> readOptions(TranslatorState& state,
                                     const std::vector<std::string_view>& parameters);
// formatNumber and the row switches from optFormat.
void setFormat(TranslatorState& state);

// "--help" and "--version" anywhere on the line answer instead of a run (the other parameter
// rules ignore anything that starts with "--", so no run ever meant them otherwise). The text to
// print, empty when neither was asked for.
std::string infoRequested(const std::vector<std::string_view>& parameters);
inline constexpr std::string_view kUsage =
    "usage: lexon3 [i=PARSE] [o=TRANSLATION] [r=RECORDS] [-f1|-f2|-f3] [-p] [-e] [-b] [-d]\n";
inline constexpr std::string_view kVersionLine = "lexon3 (vindrer) 3.0\n";

}  // namespace vin

#endif  // VIN_TRANSLATOR_COMMAND_LINE_H_
