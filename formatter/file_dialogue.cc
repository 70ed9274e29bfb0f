// The parameters are read first, then each question the parameters leave open is asked in
// turn; the first answer that cannot be used ends the pass with its message.
#include "formatter/file_dialogue.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/file_create.h"

namespace vin {

namespace {

// Parameters are compared with these in exact case, so "-N" is a usage error. Of the three, only
// "*" keeps its meaning when typed as an answer: "-n" typed as the input name becomes the file
// "-n.par".
constexpr std::string_view kCancelParameter = "*";
constexpr std::string_view kUsageParameter = "?";
constexpr std::string_view kNoNumberingParameter = "-n";

void Cancel(DialogueState& state) {
  state.cancelled = true;
  state.dialogueMessage = kCancelledMessage;
}

// The answer to a question, or the dialogue cancelled when the console has run dry.
ConsoleAnswer Ask(Console& console, std::string_view question, DialogueState& state,
                  std::string& answer) {
  // A question that could not be shown is not followed by a read.
  if (!console.write(question)) return ConsoleAnswer::kFailed;
  ConsoleAnswer given = console.readLine(answer, kNameCapacity);
  if (given == ConsoleAnswer::kNoneLeft) {
    // The message set here makes the later steps of the pass skip themselves, so no further
    // question is put to a console that has run dry.
    Cancel(state);
    state.inputEnded = true;
  }
  return given;
}

// Where the file name proper begins: a "." in a directory's name is no extension.
size_t LastComponent(std::string_view name) {
  size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// What does not fit in N characters is dropped: a name of 27 characters given ".par" ends in
// ".pa".
template <size_t N>
void AddMissingExtension(FixedText<N>& name, std::string_view extension) {
  std::string_view view = name.view();
  if (view == kStandardStreamName) return;
  // Any dot in the last component counts as an extension, even a leading one, so "a.b.c" stays as
  // it is while "sub.d/x" becomes "sub.d/x.par".
  if (view.find('.', LastComponent(view)) == std::string_view::npos) name.append(extension);
}

bool NamesASpecialFile(const std::string& name) {
  // "/dev/stdout" is standard output even when the shell sent it to a file.
  if (NamedDescriptor(name) >= 0) return true;
  struct stat st;
  // A name that does not exist yet makes stat fail and counts as ordinary, as a directory does, so
  // both still get the extension.
  return ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

}  // namespace

bool fileDialogue(std::span<const std::string> parameters, Console& console, DialogueState& state) {
  state.dialogueMessage.clear();
  state.inputName.clear();
  state.outputName.clear();
  state.numbering = true;
  // Positions count from 1, so that 0 can mean "not given".
  size_t inputAt = 0;
  size_t outputAt = 0;
  size_t noNumberingAt = 0;

  bool usageError = false;
  bool helpAsked = false;
  size_t examined = std::min(parameters.size(), kMaxParameters);
  // The scan goes on after a "*", so a usage error further along still brings up the usage
  // message.
  for (size_t i = 0; i < examined; ++i) {
    std::string_view parameter = CutText(parameters[i], kNameCapacity);
    size_t position = i + 1;
    if (parameter == kCancelParameter) {
      state.cancelled = true;
    } else if (parameter == kUsageParameter) {
      helpAsked = true;
    } else if (parameter == kNoNumberingParameter) {
      if (noNumberingAt != 0) usageError = true;
      noNumberingAt = position;
    } else if (parameter.starts_with('-') && parameter != kStandardStreamName) {
      usageError = true;
    } else if (inputAt == 0) {
      inputAt = position;
    } else if (outputAt == 0) {
      outputAt = position;
    } else {
      usageError = true;
    }
  }
  if (usageError || helpAsked) {
    if (!console.write(std::string(kUsageMessage) + "\n")) return false;
    state.cancelled = true;
    state.usageError = usageError;
  }
  // The flag may also be left from an earlier pass, and then nothing is asked. From here on a
  // non-empty message is what stops each remaining step.
  if (state.cancelled) state.dialogueMessage = kCancelledMessage;

  // Stays false when the input name came as a parameter; the output and numbering questions are
  // then left out and their defaults stand.
  bool inputTyped = false;
  std::string answer;
  // Starts as kGiven so that a question never asked does not pass for a failed one in the checks
  // below.
  ConsoleAnswer given = ConsoleAnswer::kGiven;
  if (state.dialogueMessage.empty()) {
    if (inputAt != 0) {
      state.inputName = parameters[inputAt - 1];
    } else if ((given = Ask(console, kInputQuestion, state, answer)) == ConsoleAnswer::kGiven) {
      inputTyped = true;
      state.inputName = answer;
      if (state.inputName.view() == kCancelParameter) {
        Cancel(state);
      } else if (state.inputName.empty()) {
        state.dialogueMessage = kEmptyInputMessage;
      }
    }
  }
  if (given == ConsoleAnswer::kFailed) return false;
  if (state.dialogueMessage.empty()) AddMissingExtension(state.inputName, kInputExtension);

  if (state.dialogueMessage.empty()) {
    if (outputAt != 0) {
      state.outputName = parameters[outputAt - 1];
    } else {
      std::string_view input = state.inputName.view();
      FixedText<kNameCapacity> defaultName = kStandardStreamName;
      if (input != kStandardStreamName) {
        // The stem ends at the first dot of the last component: "a.b.c" proposes "a.fmt", and
        // "sub.d/x.par" proposes "sub.d/x.fmt". With no dot there, find gives npos and the whole
        // name is kept.
        defaultName = input.substr(0, input.find('.', LastComponent(input)));
        defaultName.append(kOutputExtension);
      }
      state.outputName = defaultName;
      std::string question =
          std::string(kOutputQuestionStart) + defaultName.str() + std::string(kOutputQuestionEnd);
      // A blank answer keeps the proposed name.
      if (inputTyped) given = Ask(console, question, state, answer);
      if (inputTyped && given == ConsoleAnswer::kGiven && GreaterThanBlank(answer)) {
        state.outputName = answer;
      }
    }
  }
  if (given == ConsoleAnswer::kFailed) return false;
  // A device or FIFO is written as named: "/dev/full" must not become a new file "/dev/full.fmt".
  if (state.dialogueMessage.empty() && !NamesASpecialFile(state.outputName.str())) {
    AddMissingExtension(state.outputName, kOutputExtension);
  }

  if (state.dialogueMessage.empty()) {
    if (noNumberingAt != 0) {
      state.numbering = false;
    } else if (inputTyped &&
               (given = Ask(console, kNumberingQuestion, state, answer)) == ConsoleAnswer::kGiven) {
      // An empty answer becomes a NUL, which matches neither letter and so gets the same message
      // as a wrong one.
      char first = answer.empty() ? '\0' : answer.front();
      if (first == 'y' || first == 'Y') {
        state.numbering = true;
      } else if (first == 'n' || first == 'N') {
        state.numbering = false;
      } else {
        state.dialogueMessage = kNumberingAnswerMessage;
      }
    }
  }

  if (given == ConsoleAnswer::kFailed) return false;
  // After a usage error or "?" this is the second write: the usage line went out above, and the
  // cancel message follows it here.
  return state.dialogueMessage.empty() || console.write(state.dialogueMessage.str() + "\n\n");
}

}  // namespace vin
