// A whole treeform run over arbitrary input: the bytes before the first NUL are the node table,
// the bytes after it the rule file (a small fixed rule file when there is no NUL). The run
// happens in a scratch directory made once and removed at exit, entered for each run and left
// after it (so the fuzzer's own corpus and artifact paths keep meaning what they say); every
// file is closed by the run itself, so descriptors do not pile up over millions of runs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/io_result.h"
#include "treerules/analyser.h"

namespace {

// Keeps each run small and fast enough for the fuzzer to try many.
constexpr size_t kMaxInput = 16 * 1024;

constexpr std::string_view kDefaultRules =
    "spass sumti\r\nbpass sentence\r\nbpass selbri\r\nbpass BRIVLA\r\n"
    "sflag FAlook    FA\r\nsflag FA2       fe\r\nsflag FAfai     fai\r\nsflag stop      NIhO\r\n"
    "sflag skip      ZOI\r\nsflag FAlook    self\r\nbflag skip      LE\r\nbflag SElook    SE\r\n"
    "bflag SE2       se\r\nbflag jai       JAI\r\nbflag break     CO\r\nbflag distrib   GIhA\r\n"
    "bflag setX      joik\r\nbflag ifX       arm\r\nbflag SElook    self\r\n"
    "sflag parts     terms\r\ntflag gasnu-1   gau\r\ntflag own-1     PU\r\n";

std::string scratch;

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

void Write(const char* name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "treeform-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  scratch = pattern;
  std::atexit(RemoveScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(scratch);
  size_t nul = bytes.find('\0');
  Write("in.par", bytes.substr(0, nul));
  Write("gramrule.txt", nul == std::string_view::npos ? kDefaultRules : bytes.substr(nul + 1));
  vin::treerules::runTreeform({"in.par", "out.par"});
  vin::IOResult();  // a file error ends one run, not the fuzzer
  std::filesystem::current_path(home);
  return 0;
}
