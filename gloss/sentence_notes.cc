// The words of the analysis are found in the formatted parse in their order, each as a whole
// token: annotations (`*klama-1*`) and brackets stand between them, and a short word may be a
// piece of an annotation (`la` in `*klama-1*`), so a match must begin and end at a token's edge.
#include "gloss/sentence_notes.h"

#include <algorithm>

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

void SentenceWords::add(std::string_view form, bool restored) {
  forms_ += form;
  ends_.push_back(static_cast<uint32_t>(forms_.size()));
  marks_.push_back(restored ? kRestored : 0);
}

std::string_view SentenceWords::form(size_t word) const {
  size_t start = word == 0 ? 0 : ends_[word - 1];
  return std::string_view(forms_).substr(start, ends_[word] - start);
}

std::string sentenceText(const TextSentences& text, const NotedSentence& sentence) {
  std::string out;
  for (uint32_t w = sentence.firstWord; w < sentence.wordEnd; ++w) {
    std::string_view form = text.words.form(w);
    if (text.words.restored(w) || form.empty()) continue;
    if (!out.empty()) out += ' ';
    out += form;
  }
  return out;
}

std::string leftOutWords(const TextSentences& text, const NotedSentence& sentence) {
  return leftOutStretches(
      sentence.firstWord, sentence.wordEnd, [&](uint32_t w) { return text.words.skipped(w); },
      [&](uint32_t w) { return text.words.form(w); });
}

std::string sentenceNote(const TextSentences& text, const NotedSentence& sentence) {
  if (!sentence.parsed) {
    return "not parsed, so glossed word by word without its grammar: " +
           sentenceText(text, sentence);
  }
  if (sentence.recovered) {
    return "parsed with " + leftOutWords(text, sentence) +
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
                                          const TextSentences& text) {
  // Each sentence's first word found, in one walk over the words: a sentence's start needs no
  // more than that, so nothing is kept per word.
  std::vector<SentenceStart> out;
  out.reserve(text.sentences.size());
  SentenceStart previous;
  Cursor cursor;
  size_t w = 0;
  for (const NotedSentence& sentence : text.sentences) {
    SentenceStart start = previous;
    bool found = false;
    for (; w < sentence.wordEnd; ++w) {
      std::string_view form = text.words.form(w);
      if (form.empty()) continue;
      std::string_view written = form.substr(0, kWrittenWordLength);
      Cursor at;
      if (!findToken(lines, written, cursor, at)) continue;
      cursor = at;
      if (found || w < sentence.firstWord) continue;
      found = true;
      start.line = at.line;
      start.column = groupStart(lines[at.line], at.column - written.size());
    }
    out.push_back(start);
    previous = start;
  }
  return out;
}

}  // namespace vin::gloss
