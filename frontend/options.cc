// How the front end's parameters become its settings, including the rule that ties numbering
// lines from brakit to format 1 of lexon3: format 1 reads a numbering line under every line, so
// asking for either one gives both.
#include "frontend/options.h"

#include <string_view>

namespace vin {
namespace {

// Each letter after "-" switches one setting on; an f takes the character after it as the
// format, and that character is then looked at in its own turn (so -fp gives format p and -p).
// Returns true when an h asked for the help.
bool readLetters(std::string_view param, Options& options) {
  bool help = false;
  for (size_t i = 1; i < param.size(); ++i) {
    switch (param[i]) {
      case 'p':
      case 'P':
        options.flagP = 'Y';
        break;
      case 'e':
      case 'E':
        options.flagE = 'Y';
        break;
      case 'b':
      case 'B':
        options.flagB = 'Y';
        break;
      case 'd':
      case 'D':
        options.flagD = 'Y';
        break;
      case 'n':
      case 'N':
        options.flagN = 'Y';
        break;
      case 'k':
      case 'K':
        options.flagKeep = 'Y';
        break;
      case 'h':
      case 'H':
        help = true;
        break;
      case 'f':
      case 'F':
        // An f at the end has no format after it; the format stays as it was.
        if (i + 1 < param.size()) options.flagF = param[i + 1];
        break;
      default:
        // The format just taken is no ignored letter.
        if (param[i - 1] != 'f' && param[i - 1] != 'F') options.ignoredLetters += param[i];
        break;
    }
  }
  return help;
}

}  // namespace

void readOptions(std::span<const std::string> params, Options& options,
                 const std::function<void()>& showHelp, const std::function<void()>& showVersion) {
  options.inFile.clear();
  options.outFile.clear();
  options.flagP = options.flagE = options.flagB = options.flagD = options.flagN =
      options.flagKeep = 'N';
  options.flagF = '2';
  options.overlong.clear();
  options.ignoredLetters.clear();

  for (const std::string& whole : params) {
    if (whole.size() > kParameterCapacity && options.overlong.empty()) options.overlong = whole;
    if (whole == "--help") {
      showHelp();
      options.quitFlag = true;
      continue;
    }
    if (whole == "--version") {
      showVersion();
      options.quitFlag = true;
      continue;
    }
    std::string_view param = CutText(whole, kParameterCapacity);
    // An empty parameter has no first character to decide by, and says nothing.
    if (param.empty()) continue;
    switch (param[0]) {
      case '-':
        if (readLetters(param, options)) {
          showHelp();
          options.quitFlag = true;
        }
        break;
      case 'i':
      case 'I':
        if (param.size() >= 2 && param[1] == '=') options.inFile = param.substr(2);
        break;
      case 'o':
      case 'O':
        if (param.size() >= 2 && param[1] == '=') options.outFile = param.substr(2);
        break;
      case '?':
        showHelp();
        options.quitFlag = true;
        break;
      case '*':
        options.flagKeep = 'Y';
        break;
      default:
        options.inFile = param;
        break;
    }
  }

  if (!options.inFile.empty() && options.outFile.empty()) options.outFile = kDefaultOutputName;
  if (options.flagN == 'Y' || options.flagF == '1') {
    options.flagN = 'Y';
    options.flagP = 'Y';
    options.flagF = '1';
  }
}

}  // namespace vin
