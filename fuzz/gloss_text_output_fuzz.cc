// Any formatted parse and translation (the input split at its first NUL; the first byte chooses
// the numbering lines) through the text output's writer, which reads brakit's and lexon3's
// outputs a line at a time: no crash, no hang, and an output of printable lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gloss/gloss_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 65536) return 0;
  bool numbers = (data[0] & 1) != 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t nul = input.find('\0');
  std::string formatted(input.substr(0, nul));
  std::string translation(nul == std::string_view::npos ? "" : input.substr(nul + 1));
  std::string out = vin::gloss::textOutputOf({"a sentence"}, formatted, translation, numbers);
  for (char c : out) {
    unsigned char u = static_cast<unsigned char>(c);
    // Control characters are shown as \xNN; lines end in LF alone.
    if ((u < 0x20 && c != '\n') || u == 0x7f) std::abort();
  }
  return 0;
}
