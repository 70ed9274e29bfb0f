#include "gloss/gloss_run.h"

#include <atomic>
#include <cstdio>
#include <fstream>

#include "common/child_process.h"
#include "common/text.h"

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
    // A table only the analysis follows: its sentences, from the analysis.
    Analysis analysis = buildAnalysis(request.text, output.nodeTable, {}, {}, {});
    for (const GlossSentence& sentence : analysis.sentences) {
      if (!sentence.parsed) input.unparsed.push_back(sentenceText(analysis, sentence));
    }
  }
  output.nodeTable.clear();
  input.analysis.messages = std::move(messages);
  return input;
}

bool writeTextOutput(const GlossedInput& input, const OutputSink& write) {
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
