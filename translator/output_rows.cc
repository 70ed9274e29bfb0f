// Column layout of the translation. All four output rows always have the same length: hidden
// rows grow by blanks as wide as the shown ones, and every cut treats the four alike, so a
// column index means the same place in every row.
#include "translator/output_rows.h"

#include <algorithm>
#include <string>

namespace vin {

namespace {

constexpr std::string_view kOpeningBrackets = "<{[(";
constexpr std::string_view kClosingBrackets = ")]}>";

bool IsIn(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// Rows keep equal lengths; reading past one's end as a blank keeps a broken row harmless.
char At(const OutRowText& row, size_t i) { return i < row.size() ? row[i] : ' '; }

void EmptyRows(OutRows& rows) {
  for (OutRowText& r : rows) r.clear();
}

// The column (1-based) where the block ends: the first k - 1 characters go to the block.
size_t ChooseCut(const OutRows& rows) {
  int start = static_cast<int>(std::min(rows[kTranslationRow].size(), kSplitWidth));
  int stop = std::max(start - kSplitReach, 1);
  int allBlank = 0;
  int hyphen = 0;
  int closing = 0;
  bool seenNonClosing = false;
  int openingRun = 0;
  bool runOpen = false;
  bool runClosed = false;
  for (int c = start; c >= stop; --c) {
    size_t i = static_cast<size_t>(c - 1);
    char mark = At(rows[kMarkRow], i);
    char word = At(rows[kWordRow], i);
    char translation = At(rows[kTranslationRow], i);
    char label = At(rows[kLabelRow], i);
    if (allBlank == 0 && mark == ' ' && word == ' ' && translation == ' ' && label == ' ') {
      allBlank = c;
    }
    if (hyphen == 0 && (translation == '-' || translation == '+')) hyphen = c;
    bool isClosing = IsIn(kClosingBrackets, word);
    if (closing == 0 && isClosing && seenNonClosing) closing = c;
    if (!isClosing) seenNonClosing = true;
    if (!runClosed) {
      if (IsIn(kOpeningBrackets, word)) {
        runOpen = true;
        openingRun = c;
      } else if (runOpen) {
        runClosed = true;
      }
    }
  }
  if (runClosed) return static_cast<size_t>(openingRun);
  if (closing != 0) return static_cast<size_t>(closing + 1);
  if (allBlank != 0) return static_cast<size_t>(allBlank + 1);
  if (hyphen != 0) return static_cast<size_t>(hyphen + 1);
  return static_cast<size_t>(start);
}

}  // namespace

void splitRows(OutRows& rows, OutRows& block) {
  size_t k = ChooseCut(rows);
  for (int i = 0; i < kRowCount; ++i) {
    std::string_view text = rows[i].view();
    size_t cut = std::min(k - 1, text.size());
    block[i] = text.substr(0, cut);
    std::string rest(text.substr(cut));
    rows[i] = rest;
  }
  bool allLeadBlank = std::all_of(rows.begin(), rows.end(),
                                  [](const OutRowText& r) { return !r.empty() && r[0] == ' '; });
  if (!rows[kTranslationRow].empty() && allLeadBlank) {
    for (OutRowText& r : rows) {
      std::string rest(r.view().substr(1));
      r = rest;
    }
  }
}

bool writeBlock(TranslatorState& state, const OutRows& rows) {
  for (int i = 0; i < kRowCount; ++i) {
    if (!state.rowShown[i]) continue;
    char line[kBlockWidth];
    std::string_view text = CutText(rows[i].view(), kBlockWidth);
    std::copy(text.begin(), text.end(), line);
    std::fill(line + text.size(), line + kBlockWidth, ' ');
    if (!state.output.writeLine(std::string_view(line, kBlockWidth))) return false;
  }
  return state.output.writeLine(BlankLine().substr(0, kBlockWidth));
}

bool appendWord(TranslatorState& state, WordEntry& word, WordClass wordClass) {
  int width = 0;
  for (int i = 0; i < kRowCount; ++i) {
    if (state.rowShown[i]) width = std::max(width, word.rowLen(i));
  }
  for (int i = 0; i < kRowCount; ++i) {
    if (state.rowShown[i] && word.rowLen(i) < width) {
      word.row[i].append(BlankLine().substr(0, static_cast<size_t>(width - word.rowLen(i))));
    }
  }
  if (state.capitalizeNext && state.optBreak == 'Y' && wordClass != WordClass::kBoundary &&
      SortsAboveBlanks(state.outRows[kTranslationRow])) {
    if (!writeBlock(state, state.outRows)) return false;
    EmptyRows(state.outRows);
  }
  size_t padding = word.row[kTranslationRow].size();
  for (int i = 0; i < kRowCount; ++i) {
    if (state.rowShown[i]) {
      state.outRows[i].append(word.row[i]);
    } else {
      state.outRows[i].append(BlankLine().substr(0, padding));
    }
  }
  if (state.outRows[kTranslationRow].size() > kSplitWidth) {
    OutRows block;
    splitRows(state.outRows, block);
    if (!writeBlock(state, block)) return false;
  }
  state.prevClass = wordClass;
  return true;
}

}  // namespace vin
