#include "gloss/gloss_run.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/child_process.h"
#include "common/text.h"
#include "formatter/width_break.h"
#include "gloss/sentence_notes.h"

namespace vin::gloss {
namespace {

// Pieces of about this size go to the output: few writes, little held.
constexpr size_t kPieceSize = size_t{1} << 16;

// Copies a work file a line at a time, each line without its trailing blanks and with LF alone
// ending it, into `piece` and out through `write` whenever the piece is full. `blank` tells
// whether the file holds nothing but blanks and line ends. Without `write` only that is found.
bool copyCleanLines(const std::string& path, const OutputSink* write, std::string& piece,
                    bool& blank) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  blank = true;
  std::string line;
  for (size_t n = 1; std::getline(in, line); ++n) {
    if (n % 4096 == 0 && StopRequested()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \r") != std::string::npos) blank = false;
    if (write == nullptr) continue;
    size_t end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
    // The words come from the user's text: a control character in it must not reach the
    // terminal as one.
    piece += printable(line);
    piece += '\n';
    if (piece.size() >= kPieceSize) {
      if (!(*write)(piece)) return false;
      piece.clear();
    }
  }
  return !in.bad();
}

std::string cleanLine(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return printable(line) + '\n';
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
  request.wantAnalysis = options.kind != OutputKind::kText;
  request.timeLimit = timeLimit;
  ++pipelinesRunning;
  input.output = runPipeline(layout, request);
  --pipelinesRunning;
  // A stopped run is not analysed: the caller ends it, and the analysis of a large text is long.
  if (StopRequested()) return input;
  PipelineOutput& output = input.output;
  std::vector<ParseMessage> messages = readParseMessages(output.messages);
  if (request.wantAnalysis) {
    input.analysis = buildAnalysis(request.text, output.nodeTable, output.bracketed,
                                   readWordRecords(output.records), std::move(messages));
    // The analysis holds all that the outputs need of them.
    output.nodeTable = std::string();
    output.bracketed = std::string();
    output.records = std::string();
    return input;
  }
  if (output.unparsed) {
    input.unparsed = std::move(*output.unparsed);
  } else if (!output.nodeTable.empty()) {
    input.analysis = buildAnalysis(request.text, output.nodeTable, {}, {}, std::move(messages));
    input.notesAtSentences = true;
    output.nodeTable.clear();
    return input;
  }
  output.nodeTable.clear();
  input.analysis.messages = std::move(messages);
  return input;
}

// The whole formatted parse is read, and each note put above the line of its sentence.
bool writeNotedOutput(const GlossedInput& input, const OutputSink& write) {
  const Analysis& analysis = input.analysis;
  std::ifstream in(input.output.formattedPath, std::ios::binary);
  if (!in) return false;
  std::string formatted((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  std::string out;
  auto addNote = [&](const GlossSentence& sentence) {
    std::string note = sentenceNote(analysis, sentence);
    if (note.empty()) return;
    for (const std::string& line : wrapNote(printable(note), kTextLineWidth)) out += line + "\n";
  };
  // An empty text gives nothing, not an empty parse and an empty translation.
  if (formatted.find_first_not_of(" \r\n") == std::string::npos) {
    for (const GlossSentence& sentence : analysis.sentences) addNote(sentence);
    if (!out.empty()) out += '\n';
    return out.empty() || write(out);
  }
  std::vector<std::string_view> lines = SplitLines(formatted);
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
  bool ignored = false;
  return copyCleanLines(input.output.translationPath, &write, out, ignored) &&
         (out.empty() || write(out));
}

bool writeTextOutput(const GlossedInput& input, const OutputSink& write) {
  if (input.notesAtSentences) return writeNotedOutput(input, write);
  std::string piece;
  for (const std::string& text : input.unparsed) {
    piece +=
        "!! not parsed, so glossed word by word without its grammar: " + printable(text) + "\n";
  }
  if (!piece.empty()) piece += '\n';
  // An empty text gives nothing, not an empty parse and an empty translation.
  bool blank = true;
  if (!copyCleanLines(input.output.formattedPath, nullptr, piece, blank)) return false;
  if (blank) return piece.empty() || write(piece);
  bool ignored = false;
  if (!copyCleanLines(input.output.formattedPath, &write, piece, ignored)) return false;
  piece += '\n';
  if (!copyCleanLines(input.output.translationPath, &write, piece, ignored)) return false;
  return piece.empty() || write(piece);
}

}  // namespace vin::gloss
