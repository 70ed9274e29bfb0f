// A pattern and a name, split at the first NUL byte, for the file-name matcher of "del".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/name_match.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 4096;
  if (size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t nul = input.find('\0');
  std::string_view pattern = input.substr(0, nul);
  std::string_view name =
      nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  vin::MatchesDosName(pattern, name);
  // A pattern without wildcards matches itself, and "*.*" matches everything.
  if (name.find_first_of("*?") == std::string_view::npos && !vin::MatchesDosName(name, name)) {
    std::abort();
  }
  if (!vin::MatchesDosName("*.*", name)) std::abort();
  return 0;
}
