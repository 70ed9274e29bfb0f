// The sentences of a text read straight from the node table as it passes: each one's span of
// words, whether it parsed and what was left out of it, which is all that the text output needs
// of the parse beyond the stages' own output, so that it builds no analysis. The sentences are
// the analysis's (a sentence link goes with the sentence after it), and so are their words.
#ifndef VIN_GLOSS_UNPARSED_SENTENCES_H_
#define VIN_GLOSS_UNPARSED_SENTENCES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gloss/sentence_notes.h"

namespace vin::gloss {

// Fed the node table line by line (in the parser's order: every child before its parent),
// keeps a few bytes per word and per group not yet closed; a table it cannot read gives no
// sentences, as the analysis then shows none.
class UnparsedSentences {
 public:
  void addLine(std::string_view line);
  // The sentences and their words; call once, after the last line. Nothing when the table
  // lists a group's words out of their order, which only the whole analysis follows.
  std::optional<TextSentences> finish();

 private:
  struct Item {  // a sentence, or a sentence link, with the span of its words
    bool link = false;
    bool failed = false;    // the node itself is a failed stretch
    bool unparsed = false;  // it, or a node under it, is
    uint32_t firstWord = 0;
    uint32_t wordEnd = 0;
  };
  struct Done {  // a node read, waiting for its parent
    bool container = false;
    bool leaf = false;
    bool emptyLeaf = false;
    Item item;                            // its whole subtree; `link` for a sentence link
    uint32_t firstItem = 0, itemEnd = 0;  // a container's items
  };

  bool readable_ = true;
  bool ordered_ = true;
  uint32_t nodes_ = 0;
  std::unordered_map<uint32_t, Done> waiting_;  // nodes read whose parent has not come yet
  std::vector<Item> items_;
  SentenceWords words_;
  std::vector<std::pair<uint32_t, uint32_t>> leftOut_;  // the words under each `unparsed` node
  std::vector<bool> used_;                              // which nodes are some node's child
};

// The texts of the sentences that did not parse whole, in order.
std::vector<std::string> unparsedTexts(const TextSentences& text);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_UNPARSED_SENTENCES_H_
