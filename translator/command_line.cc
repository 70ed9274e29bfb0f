// Reading the options of lexon3. A parameter is cut to a name field first, so a very long
// file name behaves exactly as its first 80 characters would.
#include "translator/command_line.h"

#include <string>

namespace vin {

// Turns the command line into option fields and then into the rows to show. readOptions resets the
// fields, applies the parameters from left to right so that a later one overrides an earlier one,
// and returns what it could not use. setFormat has to run after it, because it relies on optFormat
// being '1', '2' or '3'. infoRequested stands apart: it looks at the raw parameters and touches no
// state.
std::vector<std::string> readOptions(TranslatorState& state,
                                     const std::vector<std::string_view>& parameters) {
  std::vector<std::string> ignored;
  state.inputName.clear();
  state.outputName.clear();
  state.recordsName.clear();
  state.optPunctuation = 'N';
  state.optElided = 'Y';
  state.optBreak = 'N';
  state.optFormat = '2';
  state.optDerived = 'N';
  for (std::string_view raw : parameters) {
    // The capitals serve only to recognise the option; file names are taken from the raw text
    // further down, so "i=In.Txt" keeps its case.
    std::string parameter = UpperCase(CutText(raw, kNameCapacity));
    if (parameter.size() < 2) {
      // The batch file's own line carries a lone "-".
      if (raw != "-") ignored.emplace_back(raw);
      continue;
    }
    // Two characters decide, so "-pe" acts as "-p" and its "e" is dropped without a warning.
    std::string_view head = std::string_view(parameter).substr(0, 2);
    std::string_view kept = CutText(raw, kNameCapacity);
    if (head == "I=") {
      state.inputName = kept.substr(2);
    } else if (head == "O=") {
      state.outputName = kept.substr(2);
    } else if (head == "R=") {
      state.recordsName = kept.substr(2);
    } else if (head == "-P") {
      state.optPunctuation = 'Y';
    } else if (head == "-E") {
      state.optElided = 'N';
    } else if (head == "-B") {
      state.optBreak = 'Y';
    } else if (head == "-D") {
      state.optDerived = 'Y';
    } else if (head == "-F") {
      // "-f" with nothing behind it leaves a value that the check below turns into '2'.
      state.optFormat = kept.size() > 2 ? kept[2] : ' ';
    } else {
      ignored.emplace_back(raw);
    }
  }
  // Checked after the loop, so a bad later value does not bring back a good earlier one: "-f3 -f"
  // ends as '2', not '3'.
  if (state.optFormat != '1' && state.optFormat != '2' && state.optFormat != '3') {
    state.optFormat = '2';
  }
  return ignored;
}

void setFormat(TranslatorState& state) {
  state.formatNumber = state.optFormat - '0';
  // The switches follow row order: marks, words, translations, labels. Format 2 drops the marks,
  // format 3 the words as well.
  state.rowShown = {state.formatNumber == 1, state.formatNumber <= 2, true, true};
}

// Matches whole parameters in exact case, and the first match wins if both are given. An empty
// result means that the run should go ahead.
std::string infoRequested(const std::vector<std::string_view>& parameters) {
  for (std::string_view parameter : parameters) {
    if (parameter == "--help") {
      return std::string(kUsage) +
             "  i=PARSE        the formatted parse to translate (default: standard input)\n"
             "  o=TRANSLATION  the translation file (default: standard output)\n"
             "  r=RECORDS      also write one record per word, for programs (none by default)\n"
             "  -f1 -f2 -f3    rows shown: marks, words, translations and labels (1); words,\n"
             "                 translations and labels (2, the default); translations and labels "
             "(3)\n"
             "  -p             show the brackets and their numbering\n"
             "  -e             show the terminators the parser restored\n"
             "  -b             start a new block at every sentence\n"
             "  -d             render the places of compounds the place list lacks from their\n"
             "                 parts, marked with a leading ~\n";
    }
    if (parameter == "--version") return std::string(kVersionLine);
  }
  return {};
}

}  // namespace vin
