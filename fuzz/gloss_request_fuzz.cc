// Any request target or form body for vingloss's server: the query and form reader must never
// crash, and whatever it accepts must be UTF-8 without control characters other than tab and
// line ends, with no more fields than its limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gloss/request_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 1 << 18;
  if (size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::string_view encoded : {input, vin::gloss::queryOf(input)}) {
    vin::gloss::FormFields form = vin::gloss::readFormFields(encoded);
    if (!form.error.empty()) continue;
    if (form.fields.size() > vin::gloss::kMaxFormFields) std::abort();
    for (const auto& [name, value] : form.fields) {
      for (std::string_view text : {std::string_view(name), std::string_view(value)}) {
        if (!vin::gloss::isUtf8(text)) std::abort();
        for (char c : text) {
          unsigned char u = static_cast<unsigned char>(c);
          if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7f) std::abort();
        }
      }
    }
  }
  return 0;
}
