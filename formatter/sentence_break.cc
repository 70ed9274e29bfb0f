// The delimiter scan over a work line. Each delimiter group keeps a flag meaning "a word of
// another group has been seen"; a delimiter breaks only when its own group's flag is set.
#include "formatter/sentence_break.h"

#include <array>

#include "common/text.h"
#include "formatter/bracket_kind.h"

namespace vin {

namespace {

enum DelimiterGroup { kSentenceGroup, kParagraphGroup, kTopicGroup, kGroupCount, kNoGroup };

DelimiterGroup GroupOf(std::string_view upperWord) {
  if (upperWord == "I" || upperWord == ".I") return kSentenceGroup;
  if (upperWord == "NI'O") return kParagraphGroup;
  if (upperWord == "NO'E") return kTopicGroup;
  return kNoGroup;
}

}  // namespace

bool nextWord(SentenceScan& scan, std::string_view& word) {
  std::string_view line = scan.workLine;
  size_t at = scan.next;
  while (at < line.size() && BracketKind(line[at]) != kWordKind) ++at;
  size_t start = at;
  while (at < line.size() && BracketKind(line[at]) == kWordKind) ++at;
  if (at == line.size()) return false;
  scan.wordStart = start;
  scan.next = at + 1;
  word = line.substr(start, at - start);
  return true;
}

size_t breakBefore(const SentenceScan& scan) {
  for (size_t at = scan.wordStart; at > 0; --at) {
    int kind = BracketKind(scan.workLine[at - 1]);
    if (kind == kWordKind || IsClosingKind(kind)) return at;
  }
  return kBreakpointLost;
}

size_t findSentenceBreak(std::string_view workLine, std::string* delimiter) {
  SentenceScan scan{workLine};
  std::array<bool, kGroupCount> otherSeen = {};
  std::string_view word;
  while (nextWord(scan, word)) {
    std::string upper = UpperCase(word);
    DelimiterGroup group = GroupOf(upper);
    if (group == kNoGroup) {
      otherSeen.fill(true);
      continue;
    }
    if (otherSeen[group]) {
      if (delimiter != nullptr) *delimiter = upper;
      return breakBefore(scan);
    }
    for (int g = 0; g < kGroupCount; ++g) {
      if (g != group) otherSeen[g] = true;
    }
  }
  return 0;
}

}  // namespace vin
