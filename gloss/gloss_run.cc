#include "gloss/gloss_run.h"

#include <atomic>
#include <cstdio>

#include "common/child_process.h"
#include "common/text.h"
#include "formatter/width_break.h"
#include "gloss/sentence_notes.h"

namespace vin::gloss {
namespace {

std::string cleanLine(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  // The words come from the user's text: a control character in it must not reach the
  // terminal as one.
  return printable(line) + '\n';
}

std::string cleanLines(std::string_view text) {
  std::string out;
  for (std::string_view line : SplitLines(text)) out += cleanLine(line);
  return out;
}

// Lock-free, so that a signal handler may read it.
std::atomic<int> pipelinesRunning{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

bool PipelineRunning() { return pipelinesRunning.load() > 0; }

std::string withoutByteOrderMark(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

std::string printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

GlossedInput glossText(const InstallLayout& layout, const std::string& name,
                       const std::string& text, const GlossOptions& options,
                       std::chrono::milliseconds timeLimit) {
  GlossedInput input;
  input.name = name;
  input.linesApart = options.lines && !options.numbers;
  PipelineRequest request;
  request.text = withoutByteOrderMark(text);
  request.options = options;
  request.wantRecords = options.kind != OutputKind::kText;
  request.timeLimit = timeLimit;
  ++pipelinesRunning;
  input.output = runPipeline(layout, request);
  --pipelinesRunning;
  // A stopped run is not analysed: the caller ends it, and the analysis of a large text is long.
  if (StopRequested()) return input;
  input.analysis = buildAnalysis(request.text, input.output.nodeTable, input.output.bracketed,
                                 readWordRecords(input.output.records),
                                 readParseMessages(input.output.messages));
  return input;
}

std::string textOutput(const GlossedInput& input) {
  const Analysis& analysis = input.analysis;
  std::string out;
  auto addNote = [&](const GlossSentence& sentence) {
    std::string note = sentenceNote(analysis, sentence);
    if (note.empty()) return;
    for (const std::string& line : wrapNote(printable(note), kTextLineWidth)) out += line + "\n";
  };
  // An empty text gives nothing, not an empty parse and an empty translation.
  if (input.output.formatted.find_first_not_of(" \r\n") == std::string::npos) {
    for (const GlossSentence& sentence : analysis.sentences) addNote(sentence);
    if (!out.empty()) out += '\n';
    return out;
  }
  std::vector<std::string_view> lines = SplitLines(input.output.formatted);
  std::vector<SentenceStart> starts = sentenceStarts(lines, analysis);
  size_t next = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    std::string_view line = lines[l];
    size_t from = 0;
    for (; next < starts.size() && starts[next].line <= l; ++next) {
      // The formatted parse breaks only before a sentence link; a line of the input that is a
      // text of its own begins without one, so it is given its own line here.
      if (input.linesApart && starts[next].line == l && starts[next].column > from) {
        out += cleanLine(line.substr(from, starts[next].column - from));
        from = starts[next].column;
      }
      addNote(analysis.sentences[next]);
    }
    out += cleanLine(line.substr(from));
  }
  for (; next < starts.size(); ++next) addNote(analysis.sentences[next]);
  out += '\n';
  out += cleanLines(input.output.translation);
  return out;
}

}  // namespace vin::gloss
