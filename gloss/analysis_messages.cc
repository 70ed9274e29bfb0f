// Every parser message goes to the word at its position: the words' positions are indexed once,
// and the sentence of a word and the next failed sentence are looked up, so that the messages
// cost no scan of the words or sentences each.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "gloss/analysis_parts.h"

namespace vin::gloss {
namespace {

uint64_t positionKey(int line, int column) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(line)) << 32) | static_cast<uint32_t>(column);
}

}  // namespace

std::vector<MessagePlace> placeMessages(const std::vector<ParseMessage>& messages,
                                        const std::vector<int>& lines,
                                        const std::vector<int>& columns,
                                        const std::vector<int>& sentenceEnds,
                                        const std::vector<bool>& sentenceClean) {
  std::vector<MessagePlace> places;
  if (sentenceEnds.empty() || messages.empty()) return places;
  int last = static_cast<int>(sentenceEnds.size()) - 1;

  std::unordered_map<uint64_t, int> wordAt;
  wordAt.reserve(messages.size() * 2);
  // Only the positions that messages name are kept: there are far fewer of them than words.
  std::unordered_set<uint64_t> wanted;
  for (const ParseMessage& message : messages) {
    if (!message.atEnd && message.line > 0)
      wanted.insert(positionKey(message.line, message.column));
  }
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] <= 0) continue;
    uint64_t key = positionKey(lines[k], columns[k]);
    if (wanted.contains(key)) wordAt.emplace(key, static_cast<int>(k));
  }
  auto sentenceOf = [&](int word) {
    auto at = std::upper_bound(sentenceEnds.begin(), sentenceEnds.end(), word);
    return at == sentenceEnds.end() ? last : static_cast<int>(at - sentenceEnds.begin());
  };
  // nextFailed[s]: the first sentence from s on that did not parse, or parsed only with words
  // left out, or the last sentence.
  std::vector<int> nextFailed(sentenceEnds.size() + 1, last);
  for (int s = last; s >= 0; --s) nextFailed[s] = sentenceClean[s] ? nextFailed[s + 1] : s;

  int cursor = 0;
  places.reserve(messages.size());
  for (const ParseMessage& message : messages) {
    MessagePlace& place = places.emplace_back();
    int sentence = -1;
    if (!message.atEnd && message.line > 0) {
      auto found = wordAt.find(positionKey(message.line, message.column));
      if (found != wordAt.end()) {
        cursor = found->second;
        place.word = cursor;
        sentence = sentenceOf(cursor);
      }
    }
    if (sentence < 0) sentence = nextFailed[std::max(sentenceOf(cursor), 0)];
    place.sentence = sentence;
  }
  return places;
}

}  // namespace vin::gloss
