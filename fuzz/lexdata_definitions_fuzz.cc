// Arbitrary bytes as a definition file, and as four word lists cut at NUL bytes: a file is read
// or refused with a message, and every lookup over what was read stays inside it; lists are
// compiled into a file the reader takes back, or refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "gloss/define_command.h"
#include "lexdata/definition_compiler.h"
#include "lexdata/definitions.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;

void lookUpEverything(const vin::Definitions& definitions, std::string_view input) {
  for (std::string_view word : vin::fuzz::SplitAtNul(input, 16)) {
    word = word.substr(0, 64);
    (void)vin::gloss::defineText(definitions, word);
    (void)vin::gloss::placeLineText(definitions, word);
    (void)vin::readCompoundPlaces(word);
    (void)vin::placeCount(word);
  }
  for (const vin::DefinitionEntry& entry : definitions.entries) {
    (void)vin::gloss::defineText(definitions, entry.word);
    (void)vin::gloss::placeLineText(definitions, entry.word + "-1");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  vin::Definitions definitions;
  std::string asFile = std::string(vin::kDefinitionHeader) + "\n" + std::string(input);
  for (std::string_view text : {input, std::string_view(asFile)}) {
    if (vin::readDefinitions(text, definitions).empty()) lookUpEverything(definitions, input);
  }
  std::vector<std::string_view> lists = vin::fuzz::SplitAtNul(input, 4);
  lists.resize(4);
  std::string compiled;
  if (vin::compileDefinitions({lists[0], lists[1], lists[2], lists[3]}, compiled).empty()) {
    vin::fuzz::Check(vin::readDefinitions(compiled, definitions).empty());
    lookUpEverything(definitions, input);
  }
  return 0;
}
