// The parser's command line over any parameters (the input split at NUL bytes): a request comes
// out every time, help or version exactly when one of them comes before anything that is not a
// flag, and a run only when every parameter is a dash with the letters f, t and l.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "parser/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 4096;
  constexpr size_t kMaxParams = 64;
  if (size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> params = vin::fuzz::SplitAtNul(input, kMaxParams);
  using vin::parser::CommandRequest;
  vin::parser::CommandLine line = vin::parser::readCommandLine(params);
  bool allFlags = true;
  for (std::string_view p : params) {
    if (p == "--help" || p == "--version") {
      if (allFlags &&
          line.request != (p == "--help" ? CommandRequest::kHelp : CommandRequest::kVersion)) {
        std::abort();
      }
      return 0;
    }
    bool flag = p.size() >= 2 && p[0] == '-' &&
                p.substr(1).find_first_not_of("ftl") == std::string_view::npos;
    allFlags = allFlags && flag;
  }
  if ((line.request == CommandRequest::kRun) != allFlags) std::abort();
  return 0;
}
