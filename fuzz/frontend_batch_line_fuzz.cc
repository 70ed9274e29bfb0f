// Any bytes as one batch line for vincmd: the split must hold together, whatever the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "interpreter/batch_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 4096;
  if (size > kMaxInput) return 0;
  std::string_view line(reinterpret_cast<const char*>(data), size);
  vin::BatchLine parsed = vin::parseBatchLine(line);
  if (parsed.kind == vin::LineKind::kCommand && parsed.words.empty()) std::abort();
  if (parsed.kind != vin::LineKind::kCommand && !parsed.words.empty()) std::abort();
  for (const std::string& word : parsed.words) {
    // A word is never empty, never holds a separator and never starts a redirection.
    if (word.empty() || word.find_first_of(" \t") != std::string::npos || word[0] == '<' ||
        word[0] == '>') {
      std::abort();
    }
  }
  if (parsed.inputName.find_first_of(" \t") != std::string::npos) std::abort();
  if (parsed.outputName.find_first_of(" \t") != std::string::npos) std::abort();
  return 0;
}
