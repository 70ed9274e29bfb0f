// Fuzz target of treeform's command line: any bytes, split at NUL bytes into parameters, scanned
// into the request and the two file names. The names must always come out non-empty and within
// their field, and --help or --version must win exactly when one is there. When the names stay
// in the current directory the run itself follows, in a scratch directory holding a small node
// table under the input name: whatever the names, the run ends in one of its three outcomes, and
// a completed run writes the same bracketed parse as under the pipeline's own names (with "i=-"
// the table is standard input, a file of it, and with --in-memory the tree stays in memory).
// Inputs are capped at 4 KiB.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/io_result.h"
#include "fuzz/fuzz_support.h"
#include "treerules/analyser.h"
#include "treerules/command_line.h"
#include "treerules/node_table.h"
#include "treerules/rule_file.h"

namespace {

constexpr size_t kMaxInput = 4096;
constexpr size_t kMaxParameters = 64;
constexpr size_t kMaxNameLength = 78;

// "mi se klama fe le zarci": small, but it goes through every pass and gets annotations.
constexpr std::string_view kNodeTable =
    "1\tKOhA\tmi\r\n2\tsumti\t1\r\n3\tSE\tse\r\n4\tBRIVLA\tklama\r\n5\ttanru_unit\t3\t4\r\n"
    "6\tselbri\t5\r\n7\tFA\tfe\r\n8\tLE\tle\r\n9\tBRIVLA\tzarci\r\n10\tselbri\t9\r\n"
    "11\tsumti\t8\t10\r\n12\tsumti\t7\t11\r\n13\tsentence\t2\t6\t12\r\n";
constexpr std::string_view kRules =
    "spass sumti\r\nbpass sentence\r\nbpass selbri\r\nbpass BRIVLA\r\n"
    "sflag FAlook    FA\r\nsflag FA2       fe\r\nsflag stop      NIhO\r\nsflag skip      ZOI\r\n"
    "sflag FAlook    self\r\nbflag skip      LE\r\nbflag SElook    SE\r\nbflag SE2       se\r\n"
    "bflag SElook    self\r\n";

std::string scratch;
std::string expected;  // the bracketed parse of kNodeTable

using vin::fuzz::Check;
using vin::fuzz::KeepArtifactsHere;
using vin::fuzz::Read;
using vin::fuzz::Write;

void RemoveScratch() { vin::fuzz::RemoveScratch(scratch); }
void EmptyScratch() { vin::fuzz::EmptyScratch(scratch); }

// Runs treeform in the scratch directory with the rules and node table in place.
vin::treerules::RunOutcome RunThere(const vin::treerules::CommandLine& line, std::string* output) {
  std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(scratch);
  Write(vin::treerules::kRuleFileName, kRules);
  Write(line.inputName, kNodeTable);
  // The table under the name "-" is what standard input then holds.
  const bool standardInput = line.inputName == vin::treerules::kStandardInputName;
  int saved = -1;
  if (standardInput) {
    saved = ::dup(0);
    int table = ::open(line.inputName.c_str(), O_RDONLY | O_CLOEXEC);
    Check(saved >= 0 && table >= 0 && ::dup2(table, 0) == 0);
    ::close(table);
  }
  vin::treerules::RunOutcome outcome = vin::treerules::runTreeform(line);
  vin::IOResult();  // a file error ends one run, not the fuzzer
  if (standardInput) {
    ::dup2(saved, 0);
    ::close(saved);
  }
  if (output != nullptr) *output = Read(line.outputName);
  EmptyScratch();
  std::filesystem::current_path(home);
  return outcome;
}

bool StaysHere(const std::string& name) { return name.find('/') == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  KeepArtifactsHere(argc, argv);
  scratch = vin::fuzz::MakeScratch("treeform-options-fuzz");
  std::atexit(RemoveScratch);
  vin::treerules::CommandLine own{"vintemp.g$1", "vintemp.g$2"};
  Check(RunThere(own, &expected).end == vin::treerules::RunEnd::kDone && !expected.empty());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vin::treerules::CommandRequest;
  if (size > kMaxInput) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parameters;
  while (parameters.size() < kMaxParameters) {
    size_t nul = text.find('\0');
    parameters.emplace_back(text.substr(0, nul));
    if (nul == std::string_view::npos) break;
    text.remove_prefix(nul + 1);
  }

  vin::treerules::CommandLine line = vin::treerules::scanCommandLine(parameters);
  auto asked = std::find_if(parameters.begin(), parameters.end(),
                            [](const std::string& p) { return p == "--help" || p == "--version"; });
  CommandRequest request = asked == parameters.end() ? CommandRequest::kRun
                           : *asked == "--help"      ? CommandRequest::kHelp
                                                     : CommandRequest::kVersion;
  Check(line.request == request);
  for (const std::string* name : {&line.inputName, &line.outputName}) {
    Check(!name->empty() && name->size() <= kMaxNameLength);
  }
  if (request != CommandRequest::kRun || !StaysHere(line.inputName) ||
      !StaysHere(line.outputName)) {
    return 0;
  }

  std::string output;
  vin::treerules::RunOutcome outcome = RunThere(line, &output);
  Check(outcome.end != vin::treerules::RunEnd::kRefused || !outcome.message.empty());
  // A node table under the rule file's name has replaced the rules.
  if (outcome.end == vin::treerules::RunEnd::kDone &&
      line.inputName != vin::treerules::kRuleFileName) {
    Check(output == expected);
  }
  return 0;
}
