// Reading the formatted parse line by line and cutting tokens out of the current line. In
// format 1 every parse line is followed by the numbering line of its brackets, which is kept in
// underLine in the same columns so that a boundary can show the numbers under it.
#include "translator/tokenizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "common/io_result.h"

namespace vin {

namespace {

// Whether the last read of the input failed. The code stays pending in the I/O result for the
// run's report, and every caller stops at once.
bool ReadFailed() {
  int code = IOResult();
  if (code != 0) SetIOResult(code);
  return code != 0;
}

bool AtEnd(TextFile& input, bool& failed) {
  bool atEnd = input.eof();
  failed = ReadFailed();
  return atEnd;
}

// `buffer` is kept from line to line, so that reading a line allocates nothing.
bool ReadLine(TextFile& input, std::string& buffer, FixedText<kLineCapacity>& into) {
  input.readLine(buffer, kLineCapacity);
  into = buffer;
  return !ReadFailed();
}

// Whether a blank boundary must stand between the previous line's last character (position
// last) and the new line's first (position first).
bool NeedsJoiningBlank(bool punctuation, int last, int first) {
  if (!punctuation) return last == 0 && first == 0;
  return (last >= 1 && last <= 4 && first > 5) || (last > 5 && first < 5) ||
         (last == 0 && first < 5);
}

void PrefixBlank(FixedText<kLineCapacity>& line) {
  char joined[1 + kLineCapacity];
  joined[0] = ' ';
  std::string_view text = line.view();
  std::copy(text.begin(), text.end(), joined + 1);
  line = std::string_view(joined, 1 + text.size());
}

bool ReadNextLine(TranslatorState& state) {
  bool failed = false;
  if (AtEnd(state.input, failed)) {
    state.endOfInput = true;
    return !failed;
  }
  if (failed) return false;
  int last = state.curLine.empty() ? 0 : DelimiterPosition(state.curLine.view().back());
  for (;;) {
    if (!ReadLine(state.input, state.lineBuffer, state.curLine)) return false;
    if (SortsAboveBlanks(state.curLine)) break;
    bool atEnd = AtEnd(state.input, failed);
    if (failed) return false;
    if (atEnd) break;
  }
  if (!SortsAboveBlanks(state.curLine)) {
    state.endOfInput = true;  // only blank lines were left
  }
  if (state.formatNumber == 1 && !state.endOfInput &&
      !ReadLine(state.input, state.lineBuffer, state.underLine)) {
    return false;
  }
  int first = state.curLine.empty() ? 0 : DelimiterPosition(state.curLine[0]);
  if (NeedsJoiningBlank(PunctuationOn(state), last, first)) {
    PrefixBlank(state.curLine);
    PrefixBlank(state.underLine);
  }
  state.linePos = 1;
  return true;
}

}  // namespace

namespace {

// Every character of the parse is tested, so the positions are looked up in a table made at
// compile time.
constexpr std::array<uint8_t, 256> MakePositions() {
  std::array<uint8_t, 256> positions{};
  for (size_t i = 0; i < kDelimiters.size(); ++i) {
    positions[static_cast<unsigned char>(kDelimiters[i])] = static_cast<uint8_t>(i + 1);
  }
  return positions;
}
constexpr std::array<uint8_t, 256> kPositions = MakePositions();

}  // namespace

int DelimiterPosition(char c) { return kPositions[static_cast<unsigned char>(c)]; }

bool nextToken(TranslatorState& state) {
  if (!state.endOfInput && static_cast<int>(state.curLine.size()) < state.linePos &&
      !ReadNextLine(state)) {
    return false;
  }
  state.tokenStart = state.linePos;
  state.word.clear();
  if (state.endOfInput) return true;
  std::string_view line = state.curLine.view();
  size_t at = static_cast<size_t>(state.linePos - 1);
  size_t end = at;
  bool boundary = DelimiterPosition(line[at]) != 0;
  while (end < line.size() && (DelimiterPosition(line[end]) != 0) == boundary) ++end;
  state.word.row[kWordRow] = line.substr(at, end - at);
  state.linePos = static_cast<int>(end) + 1;
  return true;
}

}  // namespace vin
