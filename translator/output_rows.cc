// Column layout of the translation. All four output rows always have the same length: hidden
// rows grow by blanks as wide as the shown ones, and every cut treats the four alike, so a
// column index means the same place in every row.
#include "translator/output_rows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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

// The cuts the rules look at are the 21 from the split width down, so each property of those
// cuts is one bit per cut in a mask (bit k for the cut k characters left of the first), and each
// rule's first cut is the mask's lowest bit: a split costs no branch per character.
using CutMask = uint32_t;
static_assert(kSplitReach + 1 <= 32);

// The bits from k = from to k = to, both included (to < 32).
CutMask Bits(int from, int to) {
  if (from > to) return 0;
  CutMask upTo = to >= 31 ? ~CutMask{0} : (CutMask{1} << (to + 1)) - 1;
  return upTo & ~((CutMask{1} << from) - 1);
}

// The cuts of `start` down to `stop` that fall in no column, as in MarkAllowedCuts.
CutMask AllowedMask(const ColumnSpans& columns, int start, int stop) {
  CutMask allowed = Bits(0, start - stop);
  for (const ColumnSpan& column : columns) {
    int end = std::min(column.end - 1, start);
    if (column.annotation) end = std::max(end, std::min(column.keepUntil, start));
    int first = std::max({column.start + 1, 1, stop});
    if (first <= end) allowed &= ~Bits(start - end, start - first);
  }
  return allowed;
}

// A cut inside a column moves to the column's end: a column wider than a block goes to the
// block whole, and the writing of the block cuts all its rows at the block's width alike.
// Left inside it, the cut would leave the column's tail in the next block, under and over the
// columns there, where it reads as a word of its own.
size_t WholeColumnCut(const ColumnSpans& columns, size_t cut) {
  int at = static_cast<int>(cut);
  for (const ColumnSpan& column : columns) {
    if (column.start < at && at < column.end) return static_cast<size_t>(column.end);
  }
  return cut;
}

// The number of characters that go to the block. The rules, in order: before a run of opening
// brackets, after a closing bracket that something follows, after an all-blank column, after a
// hyphen or a "+" of the translation, else as much as the block holds; each only where the cut
// is allowed. When no rule finds an allowed cut, the last allowed cut the block holds; when there
// is none (one column wider than the block), the rules again without the column test.
size_t ChooseCut(const OutRows& rows, const ColumnSpans& columns, bool checkColumns) {
  int start = static_cast<int>(std::min(rows[kTranslationRow].size(), kSplitWidth));
  int stop = std::max(start - kSplitReach, 1);
  int last = start - stop;  // the bit of the lowest cut looked at
  CutMask allowed = checkColumns ? AllowedMask(columns, start, stop) : Bits(0, last);
  CutMask blank = 0;
  CutMask hyphen = 0;
  CutMask closing = 0;
  CutMask opening = 0;
  auto mark = [&](char markChar, char word, char translation, char label, int k) {
    CutMask bit = CutMask{1} << k;
    blank |= (markChar == ' ' && word == ' ' && translation == ' ' && label == ' ') ? bit : 0;
    hyphen |= (translation == '-' || translation == '+') ? bit : 0;
    closing |= IsClosingBracket(word) ? bit : 0;
    opening |= IsOpeningBracket(word) ? bit : 0;
  };
  bool whole = start >= 1 && std::all_of(rows.begin(), rows.end(), [start](const OutRowText& r) {
                 return r.size() >= static_cast<size_t>(start);
               });
  if (whole) {
    // The rows keep equal lengths, so every character looked at is there: read them straight.
    std::array<const char*, kRowCount> at;
    for (int r = 0; r < kRowCount; ++r) at[r] = rows[r].view().data() + (start - 1);
    for (int k = 0; k <= last; ++k) {
      mark(at[kMarkRow][-k], at[kWordRow][-k], at[kTranslationRow][-k], at[kLabelRow][-k], k);
    }
  } else {
    for (int k = 0; k <= last; ++k) {
      size_t i = static_cast<size_t>(start - k - 1);
      mark(At(rows[kMarkRow], i), At(rows[kWordRow], i), At(rows[kTranslationRow], i),
           At(rows[kLabelRow], i), k);
    }
  }
  auto cutAt = [start](int k) { return static_cast<size_t>(start - k); };
  CutMask inRange = Bits(0, last);
  if (opening != 0) {
    int runStart = std::countr_zero(opening);
    CutMask after = ~opening & inRange & ~Bits(0, runStart);
    if (after != 0) {
      // The run ends before the scan does; the cut goes just left of its last bracket.
      int runEnd = std::countr_zero(after);
      if (allowed & (CutMask{1} << runEnd)) return cutAt(runEnd);
    }
  }
  CutMask notClosing = ~closing & inRange;
  if (notClosing != 0) {
    CutMask followed = closing & allowed & ~Bits(0, std::countr_zero(notClosing));
    if (followed != 0) return cutAt(std::countr_zero(followed));
  }
  if (CutMask b = blank & allowed) return cutAt(std::countr_zero(b));
  if (CutMask h = hyphen & allowed) return cutAt(std::countr_zero(h));
  if (!checkColumns) return static_cast<size_t>(start - 1);
  CutTable cuts;
  MarkAllowedCuts(columns, start, cuts);
  for (int cut = start - 1; cut >= 1; --cut) {
    if (cuts[static_cast<size_t>(cut)]) return static_cast<size_t>(cut);
  }
  return WholeColumnCut(columns, ChooseCut(rows, columns, false));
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

// Cuts `cut` characters off the front of the rows, and one more when every row then begins with
// a blank and the translation row goes on; the columns move with them.
void DropBlock(OutRows& rows, ColumnSpans& columns, size_t cut) {
  for (OutRowText& r : rows) r.dropFront(cut);
  ShiftColumns(columns, static_cast<int>(cut));
  bool allLeadBlank = std::all_of(rows.begin(), rows.end(),
                                  [](const OutRowText& r) { return !r.empty() && r[0] == ' '; });
  if (!rows[kTranslationRow].empty() && allLeadBlank) {
    for (OutRowText& r : rows) r.dropFront(1);
    ShiftColumns(columns, 1);
  }
}

using RowViews = std::array<std::string_view, kRowCount>;

// The shown rows, each padded or cut to 78 characters, and a line of 78 blanks, in one write.
bool WriteRows(TranslatorState& state, const RowViews& rows) {
  constexpr size_t kLine = kBlockWidth + 2;
  char block[(kRowCount + 1) * kLine];
  char* at = block;
  auto line = [&at](std::string_view text) {
    text = CutText(text, kBlockWidth);
    std::copy(text.begin(), text.end(), at);
    std::fill(at + text.size(), at + kBlockWidth, ' ');
    at[kBlockWidth] = '\r';
    at[kBlockWidth + 1] = '\n';
    at += kLine;
  };
  for (int i = 0; i < kRowCount; ++i) {
    if (!state.rowShown[i]) continue;
    // A quoted text may hold control characters: on the screen they are shown, not obeyed.
    if (state.outputIsScreen) {
      line(ShownText(rows[i]));
    } else {
      line(rows[i]);
    }
  }
  line({});
  return state.output.write(std::string_view(block, static_cast<size_t>(at - block)));
}

}  // namespace

void splitRows(OutRows& rows, OutRows& block) {
  ColumnSpans none;
  splitRows(rows, block, none);
}

void splitRows(OutRows& rows, OutRows& block, ColumnSpans& columns) {
  size_t cut = ChooseCut(rows, columns, true);
  for (int i = 0; i < kRowCount; ++i) block[i] = CutText(rows[i].view(), cut);
  DropBlock(rows, columns, cut);
}

bool writeBlock(TranslatorState& state, const OutRows& rows) {
  RowViews views;
  for (int i = 0; i < kRowCount; ++i) views[i] = rows[i].view();
  return WriteRows(state, views);
}

bool appendWord(TranslatorState& state, const WordEntry& word, WordClass wordClass) {
  size_t width = 0;
  for (int i = 0; i < kRowCount; ++i) {
    if (state.rowShown[i]) width = std::max(width, word.row[i].size());
  }
  if (state.capitalizeNext && state.optBreak == 'Y' && wordClass != WordClass::kBoundary &&
      SortsAboveBlanks(state.outRows[kTranslationRow])) {
    if (!writeBlock(state, state.outRows)) return false;
    EmptyRows(state.outRows);
    state.columns.clear();
    state.capitalAt = std::string_view::npos;
  }
  // Shown rows are padded to the widest of them; the column is as wide as the translation.
  size_t padding = state.rowShown[kTranslationRow] ? width : word.row[kTranslationRow].size();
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
      state.outRows[i].appendPadded(word.row[i], width);
    } else {
      state.outRows[i].appendBlanks(padding);
    }
  }
  if (state.outRows[kTranslationRow].size() > kSplitWidth) {
    size_t cut = ChooseCut(state.outRows, state.columns, true);
    // The block's text stays in the rows' stores until the next word is added.
    RowViews block;
    for (int i = 0; i < kRowCount; ++i) block[i] = CutText(state.outRows[i].view(), cut);
    DropBlock(state.outRows, state.columns, cut);
    state.capitalAt = std::string_view::npos;
    if (!WriteRows(state, block)) return false;
  }
  state.prevClass = wordClass;
  return true;
}

}  // namespace vin
