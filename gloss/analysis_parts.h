// The pieces the analysis is built from, beside the walk of the structure (structure_walk.h):
// where each word stands in the text, and which word and sentence each message goes to.
#ifndef VIN_GLOSS_ANALYSIS_PARTS_H_
#define VIN_GLOSS_ANALYSIS_PARTS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gloss/analysis.h"

namespace vin::gloss {

// treeform keeps the first 30 characters of a longer word; lexon3 sees what treeform wrote.
inline constexpr size_t kWrittenWordLength = 30;

// The text as the parser reads its words: capitals as small letters, a vowel with a stress or
// length accent (two bytes of UTF-8: à á è é ì í ò ó ù ú and their capitals, ĭ Ĭ) as the plain
// vowel, and commas, which the parser drops inside a word, left out. A byte of the folded text
// stands that many bytes further on in the text as the bytes left out before it: `shifts` holds
// each place where that count grows (from that byte of the folded text on, the count), so that
// a book's offsets take no room beside it. 32 bits, as a text is never longer than kTextLimit.
struct FoldedText {
  std::string text;
  std::vector<std::pair<uint32_t, uint32_t>> shifts;
};

// Lines and columns as the parser counts them: a column is a character of UTF-8, not a byte.
// Each word is found, folded the same way, in the folded text, where it stands as the parser
// wrote it, and its place there leads back to its place in the text. A word the parser made from
// something else (a digit read as its number word) is not found, and the search goes on from where
// it was. Words are found one after another: each from where the one before it ended.
class WordLocator {
 public:
  explicit WordLocator(std::string_view text);

  // Sets the word's line and column when its form is found.
  void locate(GlossWord& word);

 private:
  std::string_view text_;
  FoldedText folded_;
  size_t shiftAt_ = 0;  // the shifts before the last word found
  size_t offset_ = 0, counted_ = 0;
  int line_ = 1, column_ = 1;
  // A form not found from some offset on is not found from any later one: each such form is
  // looked for once, so that a text full of them is not searched to its end for every one.
  std::unordered_set<std::string> missing_;
};

// The stretches of words left out among words first..end-1, each quoted, as a reader takes them
// in a line: `"xenris"`, `"cu" and "ba xenris"`, `"a", "b" and "c"`. `skipped(w)` tells whether
// word w was left out, `form(w)` what it is; a word with no form is passed over.
template <typename Index, typename Skipped, typename Form>
std::string leftOutStretches(Index first, Index end, Skipped skipped, Form form) {
  std::vector<std::string> stretches;
  bool open = false;
  for (Index w = first; w < end; ++w) {
    if (!skipped(w)) {
      open = false;
      continue;
    }
    std::string_view text = form(w);
    if (text.empty()) continue;
    if (!open) {
      stretches.emplace_back();
    } else {
      stretches.back() += ' ';
    }
    stretches.back() += text;
    open = true;
  }
  std::string out;
  for (size_t s = 0; s < stretches.size(); ++s) {
    if (s > 0) out += s + 1 == stretches.size() ? " and " : ", ";
    out += '"' + stretches[s] + '"';
  }
  return out;
}

// The word a message is at (-1 for none) and the sentence it is shown with.
struct MessagePlace {
  int word = -1;
  int sentence = 0;
};

// A message goes to the word at its position (the first one there); failing that (an erased
// word, the end of the text) to the first failed sentence from the last message on, or the last
// sentence, so that it is shown near where it belongs. `lines` and `columns` hold each word's
// place (0 when it was not found), `sentenceEnds` one past each sentence's last word and
// `sentenceClean` whether it parsed with nothing left out. Empty without sentences.
std::vector<MessagePlace> placeMessages(const std::vector<ParseMessage>& messages,
                                        const std::vector<int>& lines,
                                        const std::vector<int>& columns,
                                        const std::vector<int>& sentenceEnds,
                                        const std::vector<bool>& sentenceClean);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_ANALYSIS_PARTS_H_
