// Fuzz target of lexon3's command line: any bytes, split at NUL bytes into parameters, read
// into the options and the row switches. The options must always come out as one of their
// defined values. Inputs are capped at 4 KiB.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "translator/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parameters;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\0', at);
    if (end == std::string_view::npos) end = text.size();
    parameters.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  vin::TranslatorState state;
  vin::readOptions(state, parameters);
  vin::setFormat(state);
  bool defined = (state.optPunctuation == 'Y' || state.optPunctuation == 'N') &&
                 (state.optElided == 'Y' || state.optElided == 'N') &&
                 (state.optBreak == 'Y' || state.optBreak == 'N') && state.formatNumber >= 1 &&
                 state.formatNumber <= 3 && state.inputName.size() <= 78 &&
                 state.outputName.size() <= 78;
  if (!defined) std::abort();
  return 0;
}
