// Any bytes as lexon3's word records for vingloss's reader: no crash, no hang, and every run
// the reader keeps ends at or after its record and inside the records read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gloss/word_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 1 << 16;
  if (size > kMaxInput) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vin::gloss::WordRecords read = vin::gloss::readWordRecords(text);
  int count = static_cast<int>(read.records.size());
  for (int i = 0; i < count; ++i) {
    int run = read.records[i].run;
    if (run < i || run >= count) std::abort();
  }
  return 0;
}
