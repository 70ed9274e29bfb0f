// Column layout of the translation. All four output rows always have the same length: hidden
// rows grow by blanks as wide as the shown ones, and every cut treats the four alike, so a
// column index means the same place in every row.
#include "translator/output_rows.h"

#include <algorithm>
#include <string>

namespace vin {

namespace {

bool IsOpeningBracket(char c) { return c == '<' || c == '{' || c == '[' || c == '('; }
bool IsClosingBracket(char c) { return c == ')' || c == ']' || c == '}' || c == '>'; }

// Rows keep equal lengths; reading past one's end as a blank keeps a broken row harmless.
char At(const OutRowText& row, size_t i) { return i < row.size() ? row[i] : ' '; }

void EmptyRows(OutRows& rows) {
  for (OutRowText& r : rows) r.clear();
}

// Whether the block may end after `cut` characters, for every cut from 0 to `last`: not inside a
// word's column, and not between an annotation and the column it labels. Every candidate of a
// cut is tested against every column, so the answers are marked once per cut, column by column.
using CutTable = std::array<bool, kOutRowCapacity + 1>;

void MarkAllowedCuts(const ColumnSpans& columns, int last, CutTable& allowed) {
  std::fill(allowed.begin(), allowed.begin() + last + 1, true);
  allowed[0] = false;
  for (const ColumnSpan& column : columns) {
    int end = std::min(column.end - 1, last);
    if (column.annotation) end = std::max(end, std::min(column.keepUntil, last));
    for (int cut = std::max(column.start + 1, 1); cut <= end; ++cut) {
      allowed[static_cast<size_t>(cut)] = false;
    }
  }
}

// The number of characters that go to the block. The rules, in order: before a run of opening
// brackets, after a closing bracket that something follows, after an all-blank column, after a
// hyphen or a "+" of the translation, else as much as the block holds; each only where the cut
// is allowed. When no rule finds an allowed cut, the last allowed cut the block holds; when there
// is none (one column wider than the block), the rules again without the column test.
size_t ChooseCut(const OutRows& rows, const ColumnSpans& columns, bool checkColumns) {
  int start = static_cast<int>(std::min(rows[kTranslationRow].size(), kSplitWidth));
  CutTable cuts;
  if (checkColumns) MarkAllowedCuts(columns, start, cuts);
  auto allowed = [&](int cut) {
    if (!checkColumns) return true;
    return cut >= 1 && cut <= start && cuts[static_cast<size_t>(cut)];
  };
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
    if (allBlank == 0 && mark == ' ' && word == ' ' && translation == ' ' && label == ' ' &&
        allowed(c)) {
      allBlank = c;
    }
    if (hyphen == 0 && (translation == '-' || translation == '+') && allowed(c)) hyphen = c;
    bool isClosing = IsClosingBracket(word);
    if (closing == 0 && isClosing && seenNonClosing && allowed(c)) closing = c;
    if (!isClosing) seenNonClosing = true;
    if (!runClosed) {
      if (IsOpeningBracket(word)) {
        runOpen = true;
        openingRun = c;
      } else if (runOpen) {
        runClosed = true;
      }
    }
  }
  if (runClosed && allowed(openingRun - 1)) return static_cast<size_t>(openingRun - 1);
  if (closing != 0) return static_cast<size_t>(closing);
  if (allBlank != 0) return static_cast<size_t>(allBlank);
  if (hyphen != 0) return static_cast<size_t>(hyphen);
  if (!checkColumns) return static_cast<size_t>(start - 1);
  for (int cut = start - 1; cut >= 1; --cut) {
    if (allowed(cut)) return static_cast<size_t>(cut);
  }
  return ChooseCut(rows, columns, false);
}

// Moves the spans along with a cut of `cut` characters off the front of the rows.
void ShiftColumns(ColumnSpans& columns, int cut) {
  size_t kept = 0;
  for (ColumnSpan column : columns) {
    if (column.end <= cut) continue;
    column.start -= cut;
    column.end -= cut;
    if (column.keepUntil != kOpenColumn) column.keepUntil -= cut;
    columns[kept++] = column;
  }
  columns.resize(kept);
}

// Drops the first `count` characters of a row, in place (the copy runs front to back).
void DropFront(OutRowText& row, size_t count) {
  if (count == 0) return;
  row.assign(row.view().substr(std::min(count, row.size())));
}

}  // namespace

void splitRows(OutRows& rows, OutRows& block) {
  ColumnSpans none;
  splitRows(rows, block, none);
}

void splitRows(OutRows& rows, OutRows& block, ColumnSpans& columns) {
  size_t cut = ChooseCut(rows, columns, true);
  for (int i = 0; i < kRowCount; ++i) {
    std::string_view text = rows[i].view();
    size_t at = std::min(cut, text.size());
    block[i] = text.substr(0, at);
    DropFront(rows[i], at);
  }
  ShiftColumns(columns, static_cast<int>(cut));
  bool allLeadBlank = std::all_of(rows.begin(), rows.end(),
                                  [](const OutRowText& r) { return !r.empty() && r[0] == ' '; });
  if (!rows[kTranslationRow].empty() && allLeadBlank) {
    for (OutRowText& r : rows) DropFront(r, 1);
    ShiftColumns(columns, 1);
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
    state.columns.clear();
  }
  size_t padding = word.row[kTranslationRow].size();
  if (wordClass != WordClass::kBoundary && padding > 0) {
    int start = static_cast<int>(state.outRows[kTranslationRow].size());
    for (ColumnSpan& column : state.columns) {
      if (column.annotation && column.keepUntil == kOpenColumn) column.keepUntil = start;
    }
    bool annotation = wordClass == WordClass::kPrep;
    state.columns.push_back(
        {start, start + static_cast<int>(padding), annotation, annotation ? kOpenColumn : 0});
  }
  for (int i = 0; i < kRowCount; ++i) {
    if (state.rowShown[i]) {
      state.outRows[i].append(word.row[i]);
    } else {
      state.outRows[i].append(BlankLine().substr(0, padding));
    }
  }
  if (state.outRows[kTranslationRow].size() > kSplitWidth) {
    OutRows block;
    splitRows(state.outRows, block, state.columns);
    if (!writeBlock(state, block)) return false;
  }
  state.prevClass = wordClass;
  return true;
}

}  // namespace vin
