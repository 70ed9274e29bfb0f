// Finding where a sentence of the formatted parse ends: before the first sentence delimiter
// (I, .I, NI'O, NO'E in any letter case) that follows a word of another kind, so that a run of
// delimiters opening a sentence stays together on one line.
#ifndef VIN_FORMATTER_SENTENCE_BREAK_H_
#define VIN_FORMATTER_SENTENCE_BREAK_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vin {

// The position in a work line that the word search has reached, shared by `nextWord` and
// `breakBefore`.
struct SentenceScan {
  std::string_view workLine;
  size_t next = 0;       // index of the first character not yet looked at
  size_t wordStart = 0;  // index of the first character of the last word found
};

// Takes the next word: a run of word characters ended by a bracket or a blank. A word running
// to the end of the work line is not taken, since the next input line may continue it.
bool nextWord(SentenceScan& scan, std::string_view& word);

// Returned when no word character or closing bracket stands before the delimiter. Cannot happen
// while a delimiter breaks only after an earlier word; the formatter stops with a report should
// the scan ever disagree with itself.
inline constexpr size_t kBreakpointLost = std::string_view::npos;

// The length of the text line that ends before the last word found: up to the last word
// character or closing bracket in front of it, so the blanks and opening brackets just before
// the delimiter go to the next line with it.
size_t breakBefore(const SentenceScan& scan);

// The length of the text line ending before the first delimiter that needs a break, or 0 when
// the work line holds none. `delimiter`, when given, receives that delimiter in capitals.
size_t findSentenceBreak(std::string_view workLine, std::string* delimiter = nullptr);

}  // namespace vin

#endif  // VIN_FORMATTER_SENTENCE_BREAK_H_
