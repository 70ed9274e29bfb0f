// The delimiter scan over a work line. Each delimiter group keeps a flag meaning "a word of
// another group has been seen"; a delimiter breaks only when its own group's flag is set.
#include "formatter/sentence_break.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// Cannot happen while a delimiter breaks only after an earlier word; kept as the program's
// last word should the scan ever disagree with itself.
[[noreturn]] void BreakpointLost(std::string_view workLine, std::string_view delimiter) {
  std::fflush(stdout);
  std::string report = "FATAL ERROR GETTING BREAKPOINT\nWkLine=" + std::string(workLine) +
                       "\nword=" + std::string(delimiter) + "\n";
  std::fwrite(report.data(), 1, report.size(), stdout);
  std::fflush(stdout);
  std::exit(0);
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

size_t breakBefore(const SentenceScan& scan, std::string_view delimiter) {
  for (size_t at = scan.wordStart; at > 0; --at) {
    int kind = BracketKind(scan.workLine[at - 1]);
    if (kind == kWordKind || IsClosingKind(kind)) return at;
  }
  BreakpointLost(scan.workLine, delimiter);
}

size_t findSentenceBreak(std::string_view workLine) {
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
    if (otherSeen[group]) return breakBefore(scan, upper);
    for (int g = 0; g < kGroupCount; ++g) {
      if (g != group) otherSeen[g] = true;
    }
  }
  return 0;
}

}  // namespace vin
