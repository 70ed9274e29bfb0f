// Arbitrary source lists through the dictionary compiler, and what it writes back through its
// dumps: a list is either refused with a message or compiled into files that dump cleanly.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "lexdata/dictionary_compiler.h"

namespace {

// Scratch files of the run go when the fuzzer ends.
struct RemovedAtExit {
  std::string path;
  ~RemovedAtExit() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

constexpr size_t kMaxInput = 16 * 1024;

const std::string& directory() {
  static const RemovedAtExit dir{[] {
    char name[] = "/tmp/lexdata_compiler_fuzz.XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    return std::string(name);
  }()};
  return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > kMaxInput) return 0;
  const vin::ListKind kinds[] = {vin::ListKind::kCmavo,   vin::ListKind::kGismu,
                                 vin::ListKind::kMahogri, vin::ListKind::kRafsi,
                                 vin::ListKind::kPrep,    vin::ListKind::kSebrivla};
  const char* files[][2] = {{"VINCMAVO.DAT", "VINCMAVO.NDX"},
                            {"VINGISMU.DAT", "VINGISMU.NDX"},
                            {"MAHOGRI.DAT", "MAHOGRI.NDX"},
                            {"VINRAFSI.NDX", nullptr},
                            {"PREP.TXT", nullptr},
                            {"SEBRIVLA.TXT", nullptr}};
  size_t which = data[0] % 6;
  std::string list(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string message;
  if (!vin::compileList(kinds[which], list, "fuzz.tsv", directory(), message)) {
    if (message.empty()) __builtin_trap();
    return 0;
  }
  for (const char* file : files[which]) {
    if (file == nullptr) continue;
    std::string listing;
    if (!vin::dumpFile(directory() + "/" + file, listing, message)) __builtin_trap();
  }
  return 0;
}
