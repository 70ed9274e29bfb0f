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

// A message goes to the word at its position (the first one there); failing that (an erased
// word, the end of the text) to the first failed sentence from the last message on, or the last
// sentence, so that it is shown near where it belongs.
void assignMessages(Analysis& analysis) {
  const std::vector<GlossSentence>& sentences = analysis.sentences;
  if (sentences.empty() || analysis.messages.empty()) return;
  int last = static_cast<int>(sentences.size()) - 1;

  std::unordered_map<uint64_t, int> wordAt;
  wordAt.reserve(analysis.messages.size() * 2);
  // Only the positions that messages name are kept: there are far fewer of them than words.
  std::unordered_set<uint64_t> wanted;
  for (const ParseMessage& message : analysis.messages) {
    if (!message.atEnd && message.line > 0)
      wanted.insert(positionKey(message.line, message.column));
  }
  for (size_t k = 0; k < analysis.words.size(); ++k) {
    const GlossWord& word = analysis.words[k];
    if (word.line <= 0) continue;
    uint64_t key = positionKey(word.line, word.column);
    if (wanted.contains(key)) wordAt.emplace(key, static_cast<int>(k));
  }
  std::vector<int> wordEnds;
  wordEnds.reserve(sentences.size());
  for (const GlossSentence& sentence : sentences) wordEnds.push_back(sentence.wordEnd);
  auto sentenceOf = [&](int word) {
    auto at = std::upper_bound(wordEnds.begin(), wordEnds.end(), word);
    return at == wordEnds.end() ? last : static_cast<int>(at - wordEnds.begin());
  };
  // nextFailed[s]: the first sentence from s on that did not parse, or parsed only with words
  // left out, or the last sentence.
  std::vector<int> nextFailed(sentences.size() + 1, last);
  for (int s = last; s >= 0; --s) {
    bool clean = sentences[s].parsed && !sentences[s].recovered;
    nextFailed[s] = clean ? nextFailed[s + 1] : s;
  }

  int cursor = 0;
  for (size_t i = 0; i < analysis.messages.size(); ++i) {
    const ParseMessage& message = analysis.messages[i];
    int sentence = -1;
    if (!message.atEnd && message.line > 0) {
      auto found = wordAt.find(positionKey(message.line, message.column));
      if (found != wordAt.end()) {
        cursor = found->second;
        analysis.words[cursor].messages.push_back(static_cast<int>(i));
        sentence = sentenceOf(cursor);
      }
    }
    if (sentence < 0) sentence = nextFailed[std::max(sentenceOf(cursor), 0)];
    analysis.sentences[sentence].messages.push_back(static_cast<int>(i));
  }
}

}  // namespace vin::gloss
