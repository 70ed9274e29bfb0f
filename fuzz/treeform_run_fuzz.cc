// A whole treeform run over arbitrary input: the bytes before the first NUL are the node table,
// the bytes after it the rule file (a small fixed rule file when there is no NUL). The table is
// read once by name with the tree on files and once with the tree in memory, by name or from
// standard input as the first byte's lowest bit says, and the two runs must end alike: the same
// outcome and message, the same file error, the same bracketed parse and dumps. The runs happen
// in a scratch directory made once and removed at exit, entered for each run and left after it
// (so the fuzzer's own corpus and artifact paths keep meaning what they say); every file is
// closed by the run itself, so descriptors do not pile up over millions of runs.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/io_result.h"
#include "fuzz/fuzz_support.h"
#include "treerules/analyser.h"
#include "treerules/node_table.h"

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

// What a run leaves that the user sees.
struct Ending {
  vin::treerules::RunOutcome outcome;
  int code = 0;
  std::string output;
  std::string dumps;
};

Ending Run(vin::treerules::CommandLine line, bool standardInput) {
  int saved = -1;
  if (standardInput) {
    saved = ::dup(0);
    int table = ::open(line.inputName.c_str(), O_RDONLY | O_CLOEXEC);
    vin::fuzz::Check(saved >= 0 && table >= 0 && ::dup2(table, 0) == 0);
    ::close(table);
    line.inputName = vin::treerules::kStandardInputName;
  }
  Ending ending;
  ending.outcome = vin::treerules::runTreeform(line);
  ending.code = vin::IOResult();  // a file error ends one run, not the fuzzer
  if (standardInput) {
    ::dup2(saved, 0);
    ::close(saved);
  }
  ending.output = vin::fuzz::Read(line.outputName);
  for (const char* dump : {"vindebug.1$s", "vindebug.2$b", "vindebug.3$s"}) {
    ending.dumps += vin::fuzz::Read(dump) + '\0';
    std::filesystem::remove(dump);
  }
  std::filesystem::remove(line.outputName);
  return ending;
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
  Ending files = Run({"in.par", "out.par"}, false);
  vin::treerules::CommandLine inMemory{"in.par", "out.par"};
  inMemory.inMemory = true;
  const bool standardInput = size > 0 && (data[0] & 1) != 0;
  Ending memory = Run(inMemory, standardInput);
  vin::fuzz::Check(files.outcome.end == memory.outcome.end);
  // The refusals name the table as it was read.
  std::string expected = files.outcome.message;
  constexpr std::string_view kNamed = "Node table \"in.par\"";
  if (standardInput && expected.starts_with(kNamed)) {
    expected.replace(0, kNamed.size(), "Node table from standard input");
  }
  vin::fuzz::Check(memory.outcome.message == expected);
  vin::fuzz::Check(files.code == memory.code);
  vin::fuzz::Check(files.output == memory.output);
  vin::fuzz::Check(files.dumps == memory.dumps);
  std::filesystem::current_path(home);
  return 0;
}
