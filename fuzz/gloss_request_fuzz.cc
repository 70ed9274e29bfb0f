// Any request target or form body for vingloss's server: the query and form reader must never
// crash, and whatever it accepts must be UTF-8 without control characters other than tab and
// line ends, with no more fields than its limit. The same holds for a field given back to the user
// on an error page, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gloss/request_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 1 << 18;
  if (size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto clean = [](std::string_view text) {
    if (!vin::gloss::isUtf8(text)) return false;
    for (char c : text) {
      unsigned char u = static_cast<unsigned char>(c);
      if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7f) return false;
    }
    return true;
  };
  if (!clean(vin::gloss::salvageField(input, "text"))) std::abort();
  for (std::string_view encoded : {input, vin::gloss::queryOf(input)}) {
    vin::gloss::FormFields form = vin::gloss::readFormFields(encoded);
    if (!form.error.empty()) continue;
    if (form.fields.size() > vin::gloss::kMaxFormFields) std::abort();
    for (const auto& [name, value] : form.fields) {
      if (!clean(name) || !clean(value)) std::abort();
    }
  }
  return 0;
}
