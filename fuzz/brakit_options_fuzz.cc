// Fuzz target of brakit's parameters and its console dialogue. The first byte gives the number
// of parameters (its value modulo 5, so the ignored fourth is reached too) and, in bit 3,
// whether the input is to be a directory; that many NUL-ended parameters follow, and the rest is
// what is typed at the console, fed to the real console through a pipe on standard input.
// The dialogue runs first on its own, as the program repeats it: every pass must succeed, the
// passes must end, and a settled dialogue must name both files. When both names stay in the
// current directory the whole program then runs on the same parameters and answers in a scratch
// directory holding a small bracketed parse under the input name: it must refuse a directory,
// leave the input alone when the output names it, and otherwise write exactly the formatted
// parse the settled numbering switch asks for. What the program shows goes to /dev/null.
// Inputs are capped at 4 KiB, which a pipe holds whole.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/console.h"
#include "formatter/file_dialogue.h"
#include "formatter/program.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr size_t kMaxInput = 4096;
constexpr size_t kParameterChoices = vin::kMaxParameters + 2;
constexpr uint8_t kInputIsDirectory = 1 << 3;

constexpr std::string_view kParse =
    "(*klama-1* mi {klama <le {barda zarci}> [fa'a le {cmalu dinju}]} (*citka-2* lo\r\n"
    "plise) {ku'o vau}) .i (do {citka <le plise>})\r\n";

std::string scratch;
int devNull = -1;
std::string numbered;  // the formatted parse of kParse, with and without numbering
std::string plain;

using vin::fuzz::Check;
using vin::fuzz::KeepArtifactsHere;
using vin::fuzz::Read;
using vin::fuzz::Write;

void RemoveScratch() { vin::fuzz::RemoveScratch(scratch); }
void EmptyScratch() { vin::fuzz::EmptyScratch(scratch); }

// Standard input becomes a pipe holding exactly `typed`, already closed at its far end.
void Type(std::string_view typed) {
  int ends[2];
  Check(pipe(ends) == 0);
  Check(write(ends[1], typed.data(), typed.size()) == static_cast<ssize_t>(typed.size()));
  Check(close(ends[1]) == 0 && dup2(ends[0], 0) == 0 && close(ends[0]) == 0);
}

int RunBrakit(const std::vector<std::string>& parameters, std::string_view typed) {
  Type(typed);
  vin::StandardConsole console;
  int status = vin::runBrakit(parameters, console);
  Check(dup2(devNull, 0) == 0);
  return status;
}

// The dialogue as the program repeats it, on the real console.
vin::DialogueState Settle(const std::vector<std::string>& parameters, std::string_view typed) {
  Type(typed);
  vin::StandardConsole console;
  vin::DialogueState state;
  // Every pass that neither settles nor cancels has used up at least one typed line.
  size_t passesLeft = typed.size() + 2;
  do {
    Check(passesLeft-- > 0);
    Check(vin::fileDialogue(parameters, console, state));
  } while (!state.dialogueMessage.empty() && !state.cancelled);
  Check(dup2(devNull, 0) == 0);
  return state;
}

// "-" names a standard stream, not a file here.
bool StaysHere(std::string_view name) {
  return name != "." && name != ".." && name != vin::kStandardStreamName &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  KeepArtifactsHere(argc, argv);
  scratch = vin::fuzz::MakeScratch("brakit-options-fuzz");
  std::atexit(RemoveScratch);
  devNull = open("/dev/null", O_RDWR);
  Check(devNull >= 0 && dup2(devNull, 1) == 1);

  std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(scratch);
  Write("in.par", kParse);
  Check(RunBrakit({"in.par", "numbered.fmt"}, "") == 0);
  Check(RunBrakit({"in.par", "plain.fmt", "-n"}, "") == 0);
  numbered = Read("numbered.fmt");
  plain = Read("plain.fmt");
  Check(!numbered.empty() && !plain.empty() && numbered != plain);
  EmptyScratch();
  std::filesystem::current_path(home);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  size_t count = data[0] % kParameterChoices;
  bool inputIsDirectory = (data[0] & kInputIsDirectory) != 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> parameters;
  while (parameters.size() < count) {
    size_t nul = rest.find('\0');
    parameters.emplace_back(rest.substr(0, nul));
    rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
  }
  std::string_view typed = rest;

  std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(scratch);
  bool asksForText = false;
  for (const std::string& parameter : parameters) {
    asksForText = asksForText || parameter == "--help" || parameter == "--version";
  }
  if (asksForText) {
    Check(RunBrakit(parameters, typed) == 0);
  } else if (vin::DialogueState state = Settle(parameters, typed); !state.cancelled) {
    std::string input = state.inputName.str();
    std::string output = state.outputName.str();
    Check(!input.empty() && !output.empty());
    if (StaysHere(input) && StaysHere(output)) {
      if (inputIsDirectory) {
        Check(std::filesystem::create_directory(input));
      } else {
        Write(input, kParse);
      }
      int status = RunBrakit(parameters, typed);
      if (inputIsDirectory) {
        Check(status == 1);
      } else {
        Check(status == 0 && Read(input) == kParse);
        if (output != input) Check(Read(output) == (state.numbering ? numbered : plain));
      }
    }
  }
  EmptyScratch();
  std::filesystem::current_path(home);
  return 0;
}
