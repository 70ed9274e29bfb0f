#include "gloss/gloss_run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "common/child_process.h"
#include "common/text.h"
#include "formatter/width_break.h"
#include "gloss/line_splitter.h"
#include "gloss/sentence_notes.h"
#include "gloss/unparsed_sentences.h"

namespace vin::gloss {
namespace {

// Pieces of about this size go to the output: few writes, little held.
constexpr size_t kPieceSize = size_t{1} << 16;

bool isControl(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

// The rows of one block of columns (the word, translation and label rows of the translation, or
// a line of the parse and its numbering line) stand one under the other byte for byte. A
// control character is shown as four characters, so the stretch of columns it stands in is
// widened by as much in every row, at the blank that ends that stretch in all of them: the
// columns stay aligned, and no word of another row is split.
std::vector<std::string> alignedRows(const std::vector<std::string_view>& rows) {
  size_t width = 0;
  bool controls = false;
  for (std::string_view row : rows) {
    width = std::max(width, row.size());
    for (char c : row) controls = controls || isControl(c);
  }
  std::vector<std::string> out(rows.size());
  if (!controls) {
    for (size_t r = 0; r < rows.size(); ++r) out[r] = rows[r];
    return out;
  }
  auto at = [&](size_t r, size_t p) { return p < rows[r].size() ? rows[r][p] : ' '; };
  size_t p = 0;
  while (p < width) {
    // A stretch: up to the next position where every row has a blank or has ended.
    size_t end = p;
    auto allBlank = [&](size_t q) {
      for (size_t r = 0; r < rows.size(); ++r) {
        if (at(r, q) != ' ') return false;
      }
      return true;
    };
    while (end < width && !allBlank(end)) ++end;
    if (end == p) end = p + 1;
    std::vector<std::string> pieces(rows.size());
    size_t widest = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t q = p; q < end && q < rows[r].size(); ++q)
        pieces[r] += printable(rows[r].substr(q, 1));
      widest = std::max(widest, pieces[r].size());
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      bool more = end < rows[r].size();
      out[r] += pieces[r];
      // A row that goes on past the stretch is padded to keep its next column in place.
      if (more && pieces[r].size() < widest) out[r].append(widest - pieces[r].size(), ' ');
    }
    p = end;
  }
  return out;
}

// How the lines of a work file make blocks whose rows stand one under the other: every line
// alone (the parse), every two lines (a line of the parse and its numbering line), or the runs
// between empty lines (the translation's word, translation and label rows).
enum class Blocks { kLines, kPairs, kRuns };

// Copies lines, a block at a time, each line without its trailing blanks and with LF alone
// ending it, into `piece` and out through `write` whenever the piece is full. brakit starts a
// text that it breaks into sentences with a blank (its line before the first break holds the
// blank that joined the first bracket): with `dropLeadingBlank` the parse starts at its first
// column all the same, and so does a numbering line under it. blank() tells whether the lines
// held nothing but blanks; without `write` only that is found.
class CleanLines {
 public:
  CleanLines(Blocks blocks, bool dropLeadingBlank, const OutputSink* write, std::string& piece)
      : blocks_(blocks), first_(dropLeadingBlank), write_(write), piece_(piece) {}

  bool add(std::string line) {
    ++lineNumber_;
    if (lineNumber_ % 4096 == 0 && StopRequested()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool blankLine = line.find_first_not_of(' ') == std::string::npos;
    if (!blankLine) blank_ = false;
    if (write_ == nullptr) return true;
    // lexon3 ends each run of the translation with a line of blanks: the run's rows stand one
    // under the other, and only a run at a time is held.
    bool empty = line.empty() || (blocks_ == Blocks::kRuns && blankLine);
    if (empty) line.clear();
    if (empty || blocks_ == Blocks::kLines || (blocks_ == Blocks::kPairs && block_.size() == 2)) {
      if (!flush()) return false;
    }
    if (empty) {
      piece_ += '\n';
      return true;
    }
    block_.push_back(std::move(line));
    return blocks_ != Blocks::kLines || flush();
  }
  bool finish() { return write_ == nullptr || flush(); }
  bool blank() const { return blank_; }

 private:
  bool flush() {
    if (block_.empty()) return true;
    if (first_) {
      size_t blanks = block_[0].find_first_not_of(' ');
      if (blanks != 0 && blanks != std::string::npos) {
        // The numbering line loses as many blanks as the line above it, if it has them.
        if (block_.size() > 1) {
          blanks = std::min(blanks, std::min(block_[1].size(), block_[1].find_first_not_of(' ')));
        }
        for (std::string& row : block_) row.erase(0, std::min(blanks, row.size()));
      }
    }
    first_ = false;
    std::vector<std::string_view> rows(block_.begin(), block_.end());
    for (std::string line : alignedRows(rows)) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      piece_ += line;
      piece_ += '\n';
    }
    block_.clear();
    if (piece_.size() >= kPieceSize) {
      if (!(*write_)(piece_)) return false;
      piece_.clear();
    }
    return true;
  }

  Blocks blocks_;
  bool first_;
  const OutputSink* write_;
  std::string& piece_;
  std::vector<std::string> block_;
  size_t lineNumber_ = 0;
  bool blank_ = true;
};

bool copyCleanLines(std::string_view text, Blocks blocks, bool dropLeadingBlank,
                    const OutputSink* write, std::string& piece, bool& blank) {
  CleanLines lines(blocks, dropLeadingBlank, write, piece);
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    if (!lines.add(std::string(text.substr(at, end - at)))) return false;
    at = end + 1;
  }
  blank = lines.blank();
  return lines.finish();
}

// The part of the clean text output before the translation: a line for every sentence that did
// not parse, and the parse. False when none is to follow: an empty text gives nothing, not an
// empty parse and an empty translation.
bool writeCleanParse(const std::vector<std::string>& unparsed, std::string_view formatted,
                     bool numbers, const OutputSink& write, std::string& piece, bool& ok) {
  for (const std::string& text : unparsed) {
    piece +=
        "!! not parsed, so glossed word by word without its grammar: " + printable(text) + "\n";
  }
  if (!piece.empty()) piece += '\n';
  bool blank = true;
  Blocks parse = numbers ? Blocks::kPairs : Blocks::kLines;
  ok = copyCleanLines(formatted, parse, true, nullptr, piece, blank);
  if (!ok) return false;
  if (blank) {
    ok = piece.empty() || write(piece);
    piece.clear();
    return false;
  }
  bool ignored = false;
  ok = copyCleanLines(formatted, parse, true, &write, piece, ignored);
  piece += '\n';
  return ok;
}

// The same with each note above the line of its sentence; the stretches of the parse between
// notes are written as any parse is.
bool writeNotedParse(const GlossedInput& input, std::string_view formatted, const OutputSink& write,
                     std::string& piece, bool& ok) {
  const TextSentences& text = input.sentences;
  auto addNote = [&](const NotedSentence& sentence) {
    std::string note = sentenceNote(text, sentence);
    for (const std::string& line : wrapNote(printable(note), kTextLineWidth)) piece += line + "\n";
  };
  ok = true;
  if (formatted.find_first_not_of(" \r\n") == std::string::npos) {
    for (const NotedSentence& sentence : text.sentences) {
      if (!sentenceNote(text, sentence).empty()) addNote(sentence);
    }
    if (!piece.empty()) piece += '\n';
    ok = piece.empty() || write(piece);
    piece.clear();
    return false;
  }
  Blocks parse = input.numbers ? Blocks::kPairs : Blocks::kLines;
  std::string segment;
  bool first = true, ignored = false;
  auto flushSegment = [&]() {
    if (segment.empty()) return true;
    bool done = copyCleanLines(segment, parse, first, &write, piece, ignored);
    segment.clear();
    first = false;
    return done;
  };
  std::vector<std::string_view> lines = SplitLines(formatted);
  std::vector<SentenceStart> starts = sentenceStarts(lines, text);
  size_t next = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    std::string_view line = lines[l];
    size_t from = 0;
    for (; next < starts.size() && starts[next].line <= l; ++next) {
      // The formatted parse breaks only before a sentence link; a line of the input that is a
      // text of its own begins without one, so it is given its own line here.
      if (input.linesApart && starts[next].line == l && starts[next].column > from) {
        segment += std::string(line.substr(from, starts[next].column - from)) + "\n";
        from = starts[next].column;
      }
      if (sentenceNote(text, text.sentences[next]).empty()) continue;
      if (!(ok = flushSegment())) return false;
      addNote(text.sentences[next]);
    }
    segment += std::string(line.substr(from)) + "\n";
  }
  if (!(ok = flushSegment())) return false;
  for (; next < starts.size(); ++next) {
    if (!sentenceNote(text, text.sentences[next]).empty()) addNote(text.sentences[next]);
  }
  piece += '\n';
  return true;
}

// The text output of one input as the run makes it: the parse part, then the translation's
// lines as they come.
class TextWriter {
 public:
  TextWriter(GlossedInput& input, const OutputSink& write)
      : input_(input), write_(write), translation_(Blocks::kRuns, false, &write_, piece_) {}

  TextOutputHooks hooks() {
    TextOutputHooks hooks;
    hooks.parse = [this](PipelineOutput& output, const std::string& formatted, bool& more) {
      // A table whose words are out of their order has no sentences the notes could stand at.
      if (output.sentences) input_.sentences = std::move(*output.sentences);
      output.sentences.reset();
      input_.notesAtSentences = output.parserStatus != 0;
      bool ok = true;
      more = input_.notesAtSentences ? writeNotedParse(input_, formatted, write_, piece_, ok)
                                     : writeCleanParse(unparsedTexts(input_.sentences), formatted,
                                                       input_.numbers, write_, piece_, ok);
      return ok;
    };
    hooks.translation = [this](std::string_view bytes) {
      return lines_.add(
          bytes, [this](std::string_view line) { return translation_.add(std::string(line)); });
    };
    hooks.end = [this] {
      if (!lines_.finish(
              [this](std::string_view line) { return translation_.add(std::string(line)); })) {
        return false;
      }
      if (!translation_.finish()) return false;
      bool ok = piece_.empty() || write_(piece_);
      piece_.clear();
      return ok;
    };
    return hooks;
  }

 private:
  GlossedInput& input_;
  OutputSink write_;
  std::string piece_;
  CleanLines translation_;
  LineSplitter lines_;  // the translation's
};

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

GlossedInput glossText(const InstallLayout& layout, const std::string& name, std::string text,
                       const GlossOptions& options, std::chrono::milliseconds timeLimit,
                       const OutputSink* textOutput, const SentenceOutput* sentenceOutput,
                       const SentencesBegin* sentencesBegin) {
  GlossedInput input;
  input.name = name;
  input.linesApart = options.lines && !options.numbers;
  input.numbers = options.numbers;
  PipelineRequest request;
  request.text = withoutByteOrderMark(std::move(text));
  request.options = options;
  request.timeLimit = timeLimit;
  std::optional<TextWriter> writer;
  TextOutputHooks hooks;
  std::optional<AnalysisStream> analysis;
  if (options.kind == OutputKind::kText) {
    if (textOutput != nullptr) {
      writer.emplace(input, *textOutput);
      hooks = writer->hooks();
      request.textOutput = &hooks;
    }
  } else {
    // The analysis is made as the stages' outputs pass; a caller that writes each sentence as
    // it comes never holds it whole.
    analysis.emplace(request.text,
                     sentenceOutput != nullptr ? *sentenceOutput : collectSentences(input.analysis),
                     sentencesBegin != nullptr ? *sentencesBegin : AnalysisStream::OnStart());
    request.analysis = &*analysis;
  }
  ++pipelinesRunning;
  input.output = runPipeline(layout, request);
  --pipelinesRunning;
  if (StopRequested()) return input;
  if (analysis) {
    if (sentenceOutput != nullptr) {
      input.unknown = analysis->takeUnknown();
      input.analysis.messages = std::move(analysis->messages());
      input.analysis.problem = analysis->problem();
      // What a caller kept of the sentences points into the analysis's store.
      input.analysis.strings = analysis->strings();
    } else {
      takeCollected(*analysis, input.analysis);
    }
    // A run that failed before the parser's end has its messages only here.
    if (input.analysis.messages.empty()) {
      input.analysis.messages = readParseMessages(input.output.messages);
    }
    return input;
  }
  input.unknown = std::move(input.output.unknown);
  input.analysis.messages = readParseMessages(input.output.messages);
  return input;
}

std::string textOutputOf(const std::vector<std::string>& unparsed, const std::string& formatted,
                         const std::string& translation, bool numbers) {
  std::string out;
  OutputSink write = [&out](std::string_view piece) {
    out += piece;
    return true;
  };
  std::string piece;
  bool ok = true;
  if (writeCleanParse(unparsed, formatted, numbers, write, piece, ok)) {
    bool ignored = false;
    copyCleanLines(translation, Blocks::kRuns, false, &write, piece, ignored);
  }
  out += piece;
  return out;
}

std::string diagnostics(const GlossedInput& input, int lineOffset) {
  struct Line {
    int line, column;
    std::string text;
  };
  std::vector<Line> lines;
  for (ParseMessage message : input.analysis.messages) {
    if (message.line > 0) message.line += lineOffset;
    lines.push_back({message.line, message.column, locatedMessage(input.name, message)});
  }
  auto unknownLines = [&](const std::vector<GlossWord>& words) {
    for (const GlossWord& word : words) {
      if (!word.unknown || word.restored) continue;
      int line = word.line > 0 ? word.line + lineOffset : 0;
      std::string where = input.name + ":";
      if (line > 0) where += std::to_string(line) + ":" + std::to_string(word.column) + ":";
      lines.push_back(
          {line, word.column, where + " word \"" + word.form + "\" is not in the dictionaries"});
    }
  };
  unknownLines(input.analysis.words);
  unknownLines(input.unknown);
  // A message with no place stays in front, as the parser gave it.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  std::string out;
  for (const Line& line : lines) out += printable(line.text) + "\n";
  return out;
}

size_t unknownWords(const GlossedInput& input) {
  size_t count = 0;
  for (const GlossWord& word : input.analysis.words) count += word.unknown && !word.restored;
  count += input.unknown.size();
  return count;
}

}  // namespace vin::gloss
