// Why each refusal exists:
// - The interpreter splits a batch line at blanks and tabs and ends it at CR, LF or character
//   26, so a name holding one of those (or any other control character) would reach the
//   programs as something else than the user wrote.
// - lexon3 writes its output only after parser has read the input, so o= naming the input (also
//   through another path or a link, or the default "vindrer3.out" taken as input) loses it.
// - A file named like the work files is overwritten by the pipeline or removed by the deletion
//   line at the end of every run; as the input or output it would be lost.
#include "frontend/refusal.h"

#include <string_view>

#include "common/text_file.h"
#include "frontend/batch_file.h"
#include "frontend/name_match.h"

namespace vin {
namespace {

bool CarriesSafely(std::string_view name) {
  for (char c : name) {
    if (static_cast<unsigned char>(c) <= ' ') return false;
  }
  return true;
}

// Control characters are shown as "?" so that the message itself cannot upset the screen.
std::string Shown(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < ' ' || c == 127) c = '?';
  }
  return '"' + shown + '"';
}

// True for the batch file and the work files in the current directory, by whatever path.
bool IsPipelineFile(const std::string& name) {
  size_t slash = name.find_last_of('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base != kBatchFileName && !MatchesDosName(kWorkFilePattern, base)) return false;
  std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  return SameFile(directory, ".");
}

}  // namespace

std::string refusalMessage(const Options& options) {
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
  if (!input.empty() && !output.empty() && SameFile(input, output)) {
    return "Output file " + Shown(output) +
           " is the input file and would overwrite it;"
           " nothing was run";
  }
  return {};
}

}  // namespace vin
