// Why each refusal exists:
// - The interpreter splits a batch line at blanks and tabs and ends it at CR, LF or character
//   26, so a name holding one of those (or any other control character) would reach the
//   programs as something else than the user wrote.
// - lexon3 writes its output only after parser has read the input, so o= naming the input (also
//   through another path or a link, or the default "vindrer3.out" taken as input) loses it.
// - A file named like the work files is overwritten by the pipeline or removed by the deletion
//   line at the end of every run; as the input or output it would be lost. The lock file would
//   stop guarding the directory once replaced.
// - An output over one of the data files breaks every later run, or silently loses what the file
//   held (every place name with PREP.TXT).
// - A parameter longer than its field would be cut, and a cut name is another file.
#include "frontend/refusal.h"

#include <string_view>

#include "common/console.h"
#include "common/data_files.h"
#include "common/name_match.h"
#include "common/text_file.h"
#include "frontend/batch_file.h"
#include "frontend/run_lock.h"

namespace vin {
namespace {

bool CarriesSafely(std::string_view name) {
  for (char c : name) {
    if (static_cast<unsigned char>(c) <= ' ') return false;
  }
  return true;
}

std::string Shown(std::string_view name) { return '"' + ShownText(name) + '"'; }

// True for the batch file and the work files in the current directory, by whatever path.
bool IsPipelineFile(const std::string& name) {
  size_t slash = name.find_last_of('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base != kBatchFileName && base != kLockFileName && !MatchesDosName(kWorkFilePattern, base))
    return false;
  std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  return SameFile(directory, ".");
}

}  // namespace

std::string refusalMessage(const Options& options) {
  if (!options.overlong.empty()) {
    return "Parameter " + Shown(options.overlong) + " is longer than " +
           std::to_string(kParameterCapacity) + " characters (a name after i= or o= may hold " +
           std::to_string(kParameterCapacity - 2) + "); nothing was run";
  }
  for (std::string_view name : {options.inFile.view(), options.outFile.view()}) {
    if (!CarriesSafely(name)) {
      return "File name " + Shown(name) +
             " holds a blank or a control character, which the batch file cannot carry;"
             " nothing was run";
    }
  }
  if (static_cast<unsigned char>(options.flagF) < ' ') {
    return "The format character after -f is a control character, which the batch file cannot"
           " carry; nothing was run";
  }
  std::string input = options.inFile.str();
  std::string output = options.outFile.str();
  for (const std::string& name : {input, output}) {
    if (!name.empty() && IsPipelineFile(name)) {
      return "File name " + Shown(name) +
             " is one the pipeline uses for its own files; nothing was run";
    }
  }
  if (!output.empty() && IsDataFile(output)) {
    return "Output file " + Shown(output) +
           " is one of the system's data files and would overwrite it; nothing was run";
  }
  if (!input.empty() && !output.empty() && SameFile(input, output)) {
    return "Output file " + Shown(output) +
           " is the input file and would overwrite it;"
           " nothing was run";
  }
  return {};
}

}  // namespace vin
