// The settings the front end takes from its command line: the input and output file names, the
// letters forwarded to lexon3, the numbering switch for brakit, whether the work files are kept,
// and whether the help was asked for (then nothing runs). They are read once at start.
#ifndef VIN_FRONTEND_OPTIONS_H_
#define VIN_FRONTEND_OPTIONS_H_

#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "common/text.h"

namespace vin {

inline constexpr size_t kFileNameCapacity = 40;
// Every parameter is looked at only up to this length, so an i= or o= name keeps at most 28.
inline constexpr size_t kParameterCapacity = 30;
inline constexpr const char* kDefaultOutputName = "vindrer3.out";

struct Options {
  FixedText<kFileNameCapacity> inFile;
  FixedText<kFileNameCapacity> outFile;
  char flagP = 'N';
  char flagE = 'N';
  char flagB = 'N';
  char flagD = 'N';  // compounds the place list lacks get renderings from their parts
  char flagF = '2';
  char flagN = 'N';
  char flagKeep = 'N';
  bool quitFlag = false;
  // The first parameter longer than kParameterCapacity, whole: cutting it would run with
  // another name or other letters than were given, so the run is refused instead.
  std::string overlong;
  // The letters after "-" that set nothing, in order, for a warning: the run goes on without
  // them, but a mistyped letter must not pass unnoticed.
  std::string ignoredLetters;
};

// Fills `options` from the parameters, first to last, a later one overriding an earlier one.
// A "?", "--help" or an h among the letters after "-" calls `showHelp` at once, every time it
// appears, and sets quitFlag; "--version" calls `showVersion` and sets quitFlag. A k among the
// letters keeps the work files as "*" does: the shell expands a bare "?" or "*" when a file name
// matches it. No parameter is ever rejected here: what the front end cannot use is refused
// later, before anything runs.
void readOptions(
    std::span<const std::string> params, Options& options, const std::function<void()>& showHelp,
    const std::function<void()>& showVersion = [] {});

}  // namespace vin

#endif  // VIN_FRONTEND_OPTIONS_H_
