// One line of a batch file as vincmd understands it, split by vincmd itself; no shell ever sees
// it. The rules, which are all there is:
// - Leading blanks are skipped; a line left empty is an empty line (shown as one).
// - One "@" at the start keeps the line from being echoed; "@" alone does nothing.
// - Words are separated by blanks and tabs. No character quotes or escapes another: " ' ` $ % ;
//   | & ( ) and the like are ordinary characters of a word.
// - A word beginning with "<" redirects standard input from the file named by the rest of the
//   word, or by the next word when nothing follows the "<"; a word beginning with ">" redirects
//   standard output to a file created anew, ">>" to the end of a file. Only the first character
//   of a word makes it a redirection: a "<" or ">" further on is part of the word (so the name
//   after "<" may itself hold ">"). A later redirection of the same stream wins.
// - The first other word is the command, the rest its parameters, each handed on as it is.
// - A line longer than kBatchLineCapacity or holding a NUL byte is not run: cutting it, or the
//   C strings a program receives, would run something else than is written.
#ifndef VIN_INTERPRETER_BATCH_LINE_H_
#define VIN_INTERPRETER_BATCH_LINE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vin {

inline constexpr size_t kBatchLineCapacity = 255;

enum class LineKind {
  kEmpty,        // nothing on the line: an empty line on the screen
  kNothing,      // "@" alone, or only redirections: nothing to do
  kCommand,      // a command with its parameters
  kSyntaxError,  // a redirection without a file name
  kTooLong,      // longer than kBatchLineCapacity
  kBadCharacter  // holds a NUL byte
};

struct BatchLine {
  LineKind kind = LineKind::kEmpty;
  bool echo = true;
  std::vector<std::string> words;  // the command first
  std::string inputName;           // empty: standard input is not redirected
  std::string outputName;          // empty: standard output is not redirected
  bool appendOutput = false;
};

BatchLine parseBatchLine(std::string_view line);

}  // namespace vin

#endif  // VIN_INTERPRETER_BATCH_LINE_H_
