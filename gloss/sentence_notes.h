// The `!!` notes of the text output: one for every sentence that did not parse, or parsed only
// with words left out, standing right above the line of the formatted parse where that sentence
// begins, so that a reader of a long text finds each note at its sentence.
#ifndef VIN_GLOSS_SENTENCE_NOTES_H_
#define VIN_GLOSS_SENTENCE_NOTES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vin::gloss {

// Every word of the parse in its order, as the parser wrote it (restored terminators in
// capitals), in a few bytes a word: a book's words are held while its parse is written.
class SentenceWords {
 public:
  void add(std::string_view form, bool restored);
  void setSkipped(size_t word) { marks_[word] |= kSkipped; }
  size_t size() const { return ends_.size(); }
  std::string_view form(size_t word) const;
  bool restored(size_t word) const { return (marks_[word] & kRestored) != 0; }
  // Left out of its sentence's parse (the parser's recovery).
  bool skipped(size_t word) const { return (marks_[word] & kSkipped) != 0; }

 private:
  static constexpr uint8_t kRestored = 1, kSkipped = 2;
  std::string forms_;
  std::vector<uint32_t> ends_;  // where each word's form ends in forms_
  std::vector<uint8_t> marks_;
};

struct NotedSentence {
  bool parsed = true;
  bool recovered = false;  // parsed with a few words left out; `parsed` stays true
  uint32_t firstWord = 0;
  uint32_t wordEnd = 0;  // one past the last word
};

struct TextSentences {
  SentenceWords words;
  std::vector<NotedSentence> sentences;
};

// The written words of a sentence, restored terminators left out.
std::string sentenceText(const TextSentences& text, const NotedSentence& sentence);

// The stretches of words left out of a recovered sentence, each quoted, as a reader takes them
// in a line: `"xenris"`, `"cu" and "ba xenris"`, `"a", "b" and "c"`. Empty when none was.
std::string leftOutWords(const TextSentences& text, const NotedSentence& sentence);

// The note of a sentence, unwrapped and without the leading "!! "; empty when it needs none.
std::string sentenceNote(const TextSentences& text, const NotedSentence& sentence);

// The note as lines of at most `width` characters: "!! " in front of the first, three blanks in
// front of the others; a word longer than a line stands alone on its own.
std::vector<std::string> wrapNote(std::string_view note, size_t width);

struct SentenceStart {
  size_t line = 0;
  // Where the sentence's part of the line begins: its first word, with the annotations and
  // opening brackets in front of it; 0 when nothing of another sentence stands before it.
  size_t column = 0;
  bool operator==(const SentenceStart&) const = default;
};

// For every sentence, where in `lines` (the formatted parse) it begins; a sentence whose words
// are not found there takes the start of the sentence before it (line 0 for the first).
std::vector<SentenceStart> sentenceStarts(const std::vector<std::string_view>& lines,
                                          const TextSentences& text);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_SENTENCE_NOTES_H_
