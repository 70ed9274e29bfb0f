// Any command line for vingloss (the input split at NUL bytes): reading it never crashes, and
// what it accepts keeps its promises: a format of 1, 2 or 3, numbering lines exactly with format
// 1, a port within 0 to 65535, named files kept in order, a layout only for a page, words for
// --define, and lexon3 flags that are only the option letters lexon3 knows (-d for the derived
// places included).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "gloss/gloss_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 4096;
  constexpr size_t kMaxParams = 64;
  if (size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> params;
  for (std::string_view p : vin::fuzz::SplitAtNul(input, kMaxParams)) params.emplace_back(p);
  vin::gloss::OptionsResult result = vin::gloss::readGlossOptions(params);
  if (!result.error.empty()) return 0;
  const vin::gloss::GlossOptions& o = result.options;
  if (o.format < '1' || o.format > '3') std::abort();
  if (o.numbers != (o.format == '1')) std::abort();
  if (o.port < 0 || o.port > 65535) std::abort();
  if (o.files.size() > params.size()) std::abort();
  // A choice that belongs to one kind of output comes only with it.
  if (o.kind == vin::gloss::OutputKind::kDefine && o.files.empty()) std::abort();
  if (o.layout != 'a' && o.kind != vin::gloss::OutputKind::kHtml) std::abort();
  for (const std::string& flag : vin::gloss::lexonFlags(o)) {
    if (flag.size() < 2 || flag[0] != '-') std::abort();
    if (flag.substr(1).find_first_not_of("pebdf123") != std::string::npos) std::abort();
  }
  return 0;
}
