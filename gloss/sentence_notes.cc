// The words of the analysis are found in the formatted parse in their order, each as a whole
// token: annotations (`*klama-1*`) and brackets stand between them, and a short word may be a
// piece of an annotation (`la` in `*klama-1*`), so a match must begin and end at a token's edge.
#include "gloss/sentence_notes.h"

#include "formatter/width_break.h"
#include "gloss/analysis_parts.h"

namespace vin::gloss {
namespace {

constexpr std::string_view kOpening = "({<[";
constexpr std::string_view kClosing = ")}>]";
constexpr std::string_view kNoteLead = "!! ";
constexpr std::string_view kNoteIndent = "   ";

// Between two words of the parse stand only their annotations and brackets, which never fill
// two lines: a word not found this far on is not in the parse (a damaged output), and the search
// goes on from where it was, which keeps the whole walk linear.
constexpr size_t kLinesLookedAt = 3;

bool startsToken(std::string_view line, size_t at) {
  return at == 0 || line[at - 1] == ' ' || kOpening.find(line[at - 1]) != std::string_view::npos;
}

bool endsToken(std::string_view line, size_t at) {
  return at == line.size() || line[at] == ' ' || kClosing.find(line[at]) != std::string_view::npos;
}

struct Cursor {
  size_t line = 0;
  size_t column = 0;
};

// Where `form` stands next from `from` on as a whole token, within kLinesLookedAt lines.
// Back from a word over the blanks, opening brackets and annotations that open its group: the
// part of the line that belongs with it.
size_t groupStart(std::string_view line, size_t word) {
  size_t at = word;
  while (at > 0) {
    char c = line[at - 1];
    if (c == ' ' || kOpening.find(c) != std::string_view::npos) {
      --at;
      continue;
    }
    if (c == '*' && at >= 2) {
      size_t open = line.rfind('*', at - 2);
      if (open != std::string_view::npos && startsToken(line, open)) {
        at = open;
        continue;
      }
    }
    break;
  }
  while (at < word && line[at] == ' ') ++at;
  return line.substr(0, at).find_first_not_of(' ') == std::string_view::npos ? 0 : at;
}

bool findToken(const std::vector<std::string_view>& lines, std::string_view form, Cursor from,
               Cursor& found) {
  for (size_t l = from.line; l < lines.size() && l < from.line + kLinesLookedAt; ++l) {
    std::string_view line = lines[l];
    size_t at = l == from.line ? from.column : 0;
    while ((at = line.find(form, at)) != std::string_view::npos) {
      if (startsToken(line, at) && endsToken(line, at + form.size())) {
        found = {l, at + form.size()};
        return true;
      }
      ++at;
    }
  }
  return false;
}

}  // namespace

std::string sentenceNote(const Analysis& analysis, const GlossSentence& sentence) {
  if (!sentence.parsed) {
    return "not parsed, so glossed word by word without its grammar: " +
           sentenceText(analysis, sentence);
  }
  if (sentence.recovered) {
    return "parsed with " + leftOutWords(analysis, sentence) +
           " left out: glossed word by word, the rest keeps its grammar";
  }
  return {};
}

std::vector<std::string> wrapNote(std::string_view note, size_t width) {
  std::vector<std::string> lines;
  std::string line(kNoteLead);
  bool lineHasWord = false;
  size_t at = 0;
  while (at < note.size()) {
    size_t end = note.find(' ', at);
    if (end == std::string_view::npos) end = note.size();
    std::string_view word = note.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (lineHasWord && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line = kNoteIndent;
      lineHasWord = false;
    }
    if (lineHasWord) line += ' ';
    line += word;
    lineHasWord = true;
  }
  lines.push_back(std::move(line));
  return lines;
}

std::vector<SentenceStart> sentenceStarts(const std::vector<std::string_view>& lines,
                                          const Analysis& analysis) {
  std::vector<int> wordLine(analysis.words.size(), -1);
  std::vector<size_t> wordColumn(analysis.words.size(), 0);
  Cursor cursor;
  for (size_t w = 0; w < analysis.words.size(); ++w) {
    const std::string& form = analysis.words[w].form;
    if (form.empty()) continue;
    std::string_view written = std::string_view(form).substr(0, kWrittenWordLength);
    Cursor found;
    if (!findToken(lines, written, cursor, found)) continue;
    wordLine[w] = static_cast<int>(found.line);
    wordColumn[w] = found.column - written.size();
    cursor = found;
  }
  std::vector<SentenceStart> out;
  out.reserve(analysis.sentences.size());
  SentenceStart previous;
  for (const GlossSentence& sentence : analysis.sentences) {
    SentenceStart start = previous;
    for (int w = sentence.firstWord; w < sentence.wordEnd; ++w) {
      if (wordLine[w] >= 0) {
        start.line = static_cast<size_t>(wordLine[w]);
        start.column = groupStart(lines[start.line], wordColumn[w]);
        break;
      }
    }
    out.push_back(start);
    previous = start;
  }
  return out;
}

}  // namespace vin::gloss
