// The formatting loop. Input lines are joined onto one bounded work line as if the input had
// never been broken; settled text lines are cut from its front and written at once, so the
// output follows the input line by line.
#include "formatter/line_formatter.h"

#include <string>
#include <string_view>

#include "common/io_result.h"
#include "common/text.h"
#include "formatter/bracket_kind.h"
#include "formatter/bracket_numbering.h"
#include "formatter/sentence_break.h"
#include "formatter/width_break.h"

namespace vin {

namespace {

struct FormatRun {
  TextFile& output;
  bool numbering;
  DepthCounter depthCounter;
  std::string workLine;
  FormatOutcome outcome;
};

bool WriteLine(FormatRun& run, std::string_view line) {
  if (run.output.writeLine(line)) return true;
  run.outcome.end = FormatEnd::kFileError;
  return false;
}

bool WriteTextLine(FormatRun& run, std::string_view textLine) {
  return WriteLine(run, textLine) &&
         (!run.numbering || WriteLine(run, numberBrackets(textLine, run.depthCounter)));
}

// A blank goes between the two lines exactly where the analyser's spacing rule would have put
// one had the line not been broken there. An empty input line counts as starting with a word,
// so the next line joins as if a word had followed.
void JoinLine(std::string& workLine, std::string_view line) {
  int before = workLine.empty() ? kWordKind : BracketKind(workLine.back());
  int after = line.empty() ? kWordKind : BracketKind(line.front());
  bool blankWanted = (after == kWordKind || IsOpeningKind(after)) &&
                     (before == kWordKind || IsClosingKind(before));
  if (blankWanted && workLine.size() < kWorkLineCapacity) workLine += ' ';
  workLine.append(CutText(line, kWorkLineCapacity - workLine.size()));
  squeezeBlanks(workLine);
}

// Cuts every sentence the work line holds, and at most one width-break line when no sentence
// break is left; what stays is waiting for more input. False when the run must stop.
bool SettleWorkLine(FormatRun& run) {
  for (;;) {
    std::string& workLine = run.workLine;
    std::string delimiter;
    size_t brk = findSentenceBreak(workLine, &delimiter);
    if (brk == kBreakpointLost) {
      run.outcome.end = FormatEnd::kBreakpointLost;
      run.outcome.report =
          "FATAL ERROR GETTING BREAKPOINT\nWkLine=" + workLine + "\nword=" + delimiter + "\n";
      return false;
    }
    if (brk == 0 && workLine.size() <= kTextLineWidth) {
      // Nothing is settled yet.
    } else if (brk == 0 || brk > kTextLineWidth) {
      // A sentence too long for one line is width-broken first; its delimiter breaks later.
      size_t cut = chooseWidthBreak(workLine);
      std::string_view textLine = std::string_view(workLine).substr(0, cut);
      if (GreaterThanBlank(textLine) && !WriteTextLine(run, textLine)) return false;
      workLine.erase(0, cut);
    } else {
      std::string_view textLine = std::string_view(workLine).substr(0, brk);
      if (GreaterThanBlank(textLine) &&
          !(WriteTextLine(run, textLine) && (!run.numbering || WriteLine(run, "")))) {
        return false;
      }
      if (!WriteLine(run, "")) return false;
      workLine.erase(0, brk);
    }
    workLine = TrimLeft(workLine);
    if (brk == 0) return true;
  }
}

// The end test reads ahead, so a failed read shows in the I/O result after it.
bool ReadFailed(FormatRun& run) {
  int code = IOResult();
  if (code == 0) return false;
  SetIOResult(code);
  run.outcome.end = FormatEnd::kFileError;
  return true;
}

}  // namespace

FormatOutcome formatParse(TextFile& input, TextFile& output, bool numbering) {
  FormatRun run{output, numbering, DepthCounter{}, std::string(), FormatOutcome{}};
  run.workLine.reserve(kWorkLineCapacity);
  std::string line;
  line.reserve(kInputLineCapacity);
  for (;;) {
    bool atEnd = input.eof();
    if (ReadFailed(run)) return run.outcome;
    if (atEnd) break;
    if (run.workLine.size() <= kTextLineWidth) {
      input.readLine(line, kInputLineCapacity);
      if (ReadFailed(run)) return run.outcome;
      JoinLine(run.workLine, line);
    }
    if (!SettleWorkLine(run)) return run.outcome;
  }
  // The translator reads no more than 80 characters of a line, so a long rest is still broken
  // to the text-line width rather than written whole.
  while (run.workLine.size() > kTextLineWidth) {
    if (!SettleWorkLine(run)) return run.outcome;
  }
  if (GreaterThanBlank(run.workLine)) WriteTextLine(run, run.workLine);
  return run.outcome;
}

}  // namespace vin
