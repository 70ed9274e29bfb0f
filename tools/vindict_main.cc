// vindict: the dictionary compiler's command line. Errors go to standard error, one line each,
// and end the program with status 1; usage mistakes with status 2.
#include <cstdio>
#include <string>

#include "common/version.h"
#include "lexdata/definition_compiler.h"
#include "lexdata/dictionary_compiler.h"

namespace {

// Printed to standard output with status 0 for --help, and to standard error with status 2 for a
// usage mistake.
constexpr const char* kUsage =
    "usage: vindict cmavo|gismu|mahogri|rafsi|prep|sebrivla LIST OUTDIR\n"
    "       vindict definitions WORDLISTDIR OUTDIR\n"
    "       vindict dump FILE...\n"
    "       vindict fixture OUTDIR\n"
    "       vindict --help | --version\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "vindict: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string command = argv[1];
  if (argc == 2 && (command == "--help" || command == "--version")) {
    // The temporary version string lives until fputs returns, so its c_str() stays valid for the
    // call.
    std::fputs(command == "--help" ? kUsage : (vin::VersionLine("vindict") + "\n").c_str(), stdout);
    // Output may still sit in the buffer, so a failed write can first show at this flush.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  std::string message;
  if (command == "dump" && argc >= 3) {
    for (int i = 2; i < argc; ++i) {
      std::string listing;
      // The listing is written only if the dump succeeded. Files go out one by one, so listings
      // before a failing file have already been written.
      if (!vin::dumpFile(argv[i], listing, message) ||
          !vin::writeListing(stdout, listing, message)) {
        return fail(message);
      }
    }
    return 0;
  }
  if (command == "fixture" && argc == 3) {
    return vin::writeFixture(argv[2], message) ? 0 : fail(message);
  }
  if (command == "definitions" && argc == 4) {
    // Unlike its neighbours this call returns the error text itself, empty on success.
    message = vin::compileDefinitionFile(argv[2], argv[3]);
    return message.empty() ? 0 : fail(message);
  }
  vin::ListKind kind;
  // kind has no value until listKindFromName succeeds, so it must not be read outside this branch.
  if (argc == 4 && vin::listKindFromName(command, kind)) {
    return vin::compileListFile(kind, argv[2], argv[3], message) ? 0 : fail(message);
  }
  std::fputs(kUsage, stderr);
  return 2;
}
