#include "gloss/gloss_run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "common/child_process.h"
#include "common/text.h"

namespace vin::gloss {
namespace {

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
      for (size_t q = p; q < end && q < rows[r].size(); ++q) pieces[r] += printable(rows[r].substr(q, 1));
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

// Blocks are the runs of lines between empty lines; with `pairs`, every two lines of a run are
// a block (a line of the parse and its numbering line), otherwise the whole run is one.
std::string cleanLines(std::string_view text, bool pairs, bool wholeRuns) {
  std::vector<std::string_view> lines = SplitLines(text);
  std::string out;
  size_t i = 0;
  while (i < lines.size()) {
    size_t end = i;
    if (lines[i].empty()) {
      end = i + 1;
    } else if (pairs) {
      end = std::min(lines.size(), i + 2);
    } else if (wholeRuns) {
      while (end < lines.size() && !lines[end].empty()) ++end;
    } else {
      end = i + 1;
    }
    std::vector<std::string_view> block(lines.begin() + static_cast<long>(i),
                                        lines.begin() + static_cast<long>(end));
    for (std::string line : alignedRows(block)) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line;
      out += '\n';
    }
    i = end;
  }
  return out;
}

// brakit starts a text that it breaks into sentences with a blank (its line before the first
// break holds the blank that joined the first bracket): the parse starts at its first column
// all the same, and so does a numbering line under it.
std::string withoutLeadingBlank(std::string_view formatted, bool numbers) {
  std::vector<std::string_view> lines = SplitLines(formatted);
  if (lines.empty()) return std::string(formatted);
  size_t blanks = lines[0].find_first_not_of(' ');
  if (blanks == 0 || blanks == std::string_view::npos) return std::string(formatted);
  if (numbers && lines.size() > 1) {
    blanks = std::min(blanks, std::min(lines[1].size(), lines[1].find_first_not_of(' ')));
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (i == 0 || (numbers && i == 1)) line.remove_prefix(std::min(blanks, line.size()));
    out += line;
    out += '\n';
  }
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
  input.numbers = options.numbers;
  PipelineRequest request;
  request.text = withoutByteOrderMark(text);
  request.options = options;
  // The records tell the words that no dictionary holds, which every kind of output names.
  request.wantRecords = true;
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
  for (const GlossWord& word : input.analysis.words) {
    if (!word.unknown || word.restored) continue;
    int line = word.line > 0 ? word.line + lineOffset : 0;
    std::string where = input.name + ":";
    if (line > 0) where += std::to_string(line) + ":" + std::to_string(word.column) + ":";
    lines.push_back({line, word.column, where + " word \"" + word.form + "\" is not in the dictionaries"});
  }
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
  return count;
}

std::string textOutput(const GlossedInput& input) {
  std::string out;
  for (const GlossSentence& sentence : input.analysis.sentences) {
    if (sentence.parsed) continue;
    out += "!! not parsed, so glossed word by word without its grammar: " +
           printable(sentenceText(input.analysis, sentence)) + "\n";
  }
  if (!out.empty()) out += '\n';
  // An empty text gives nothing, not an empty parse and an empty translation.
  if (input.output.formatted.find_first_not_of(" \r\n") == std::string::npos) return out;
  bool numbers = input.numbers;
  out += cleanLines(withoutLeadingBlank(input.output.formatted, numbers), numbers, false);
  out += '\n';
  out += cleanLines(input.output.translation, false, true);
  return out;
}

}  // namespace vin::gloss
