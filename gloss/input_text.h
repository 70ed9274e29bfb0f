// Reading a text to gloss, from a file or standard input, whole and up to a limit. The read
// gives up as soon as a stop is asked for: a FIFO with no writer blocks in open or read until
// a signal comes, and that signal is then the run's end, not a missing file.
#ifndef VIN_GLOSS_INPUT_TEXT_H_
#define VIN_GLOSS_INPUT_TEXT_H_

#include <cstddef>
#include <string>

namespace vin::gloss {

// The largest text one input may hold. The pipeline's work files and the analysis take several
// times the text's size, so a larger one would only end in an allocation failure; 256 MB is far
// beyond any book.
inline constexpr size_t kTextLimit = size_t{256} << 20;

struct InputText {
  std::string text;
  std::string problem;   // why it could not be read; empty when it was
  bool stopped = false;  // a stop was asked for while waiting for the input
};

// `file` "-" is standard input.
InputText readInputText(const std::string& file, size_t limit = kTextLimit);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_INPUT_TEXT_H_
