// The `!!` notes of the text output: one for every sentence that did not parse, or parsed only
// with words left out, standing right above the line of the formatted parse where that sentence
// begins, so that a reader of a long text finds each note at its sentence.
#ifndef VIN_GLOSS_SENTENCE_NOTES_H_
#define VIN_GLOSS_SENTENCE_NOTES_H_

#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis.h"

namespace vin::gloss {

// The note of a sentence, unwrapped and without the leading "!! "; empty when it needs none.
std::string sentenceNote(const Analysis& analysis, const GlossSentence& sentence);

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
                                          const Analysis& analysis);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_SENTENCE_NOTES_H_
