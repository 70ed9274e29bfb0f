// Settling what the formatter works on: the input and output file names and the numbering
// switch, from the command line as the front end passes them, or by asking at the console for
// whatever the command line leaves open.
#ifndef VIN_FORMATTER_FILE_DIALOGUE_H_
#define VIN_FORMATTER_FILE_DIALOGUE_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "common/text.h"
#include "formatter/console.h"

namespace vin {

// File names are fields of 30 characters, the dialogue's message one of 80.
inline constexpr size_t kNameCapacity = 30;
inline constexpr size_t kMessageCapacity = 80;
// Parameters past the third are ignored.
inline constexpr size_t kMaxParameters = 3;

inline constexpr std::string_view kUsageMessage =
    "Command format: \"BRAKIT [infile [outfile]] [-n]\". (\"-n\" turns off delim count)";
inline constexpr std::string_view kCancelledMessage = "Processing cancelled";
inline constexpr std::string_view kEmptyInputMessage =
    "Enter valid file name for input (* to cancel)";
inline constexpr std::string_view kNumberingAnswerMessage =
    "Please enter Y or N for delimiter numbering";
inline constexpr std::string_view kInputQuestion =
    "What file for input (\".par\" is default delimiter): ";
inline constexpr std::string_view kOutputQuestionStart = "What file for output (default is ";
inline constexpr std::string_view kOutputQuestionEnd = "): ";
inline constexpr std::string_view kNumberingQuestion = "Do you want delimiter numbering (Y/N)?: ";
inline constexpr std::string_view kInputExtension = ".par";
inline constexpr std::string_view kOutputExtension = ".fmt";
// The name of standard input as the input file and of standard output as the output file, which
// is also the output's default then: a pipeline stage reads and writes its neighbours' pipes.
inline constexpr std::string_view kStandardStreamName = "-";

struct DialogueState {
  bool cancelled = false;                       // never cleared once set
  bool usageError = false;   // the parameters broke the command format ("?" does not)
  bool inputEnded = false;   // cancelled because the console had no answer left
  FixedText<kMessageCapacity> dialogueMessage;  // empty when the pass settled everything
  FixedText<kNameCapacity> inputName;
  FixedText<kNameCapacity> outputName;
  bool numbering = true;
};

// One pass over the parameters and the questions they leave open. Each pass starts afresh
// except for `cancelled`; the program repeats passes until one settles or cancels. When the
// console has no answer left the dialogue is cancelled, since asking again could never end.
// False when the console failed; its code is then in the I/O result and the pass went no further.
bool fileDialogue(std::span<const std::string> parameters, Console& console, DialogueState& state);

}  // namespace vin

#endif  // VIN_FORMATTER_FILE_DIALOGUE_H_
