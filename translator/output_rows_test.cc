// Column layout and blocks of the translation file.
#include "translator/output_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "translator/lexon3_fixture.h"

namespace vin {
namespace {

WordEntry Word(std::string_view mark, std::string_view written, std::string_view translation,
               std::string_view label) {
  WordEntry word;
  word.row[kMarkRow] = mark;
  word.row[kWordRow] = written;
  word.row[kTranslationRow] = translation;
  word.row[kLabelRow] = label;
  return word;
}

std::string Line(std::string_view text) {
  std::string line(text);
  line.resize(kBlockWidth, ' ');
  return line + "\r\n";
}

// The class the translator gives such a column: annotations by their label, the rest by the word.
WordClass ClassOf(const WordEntry& word) {
  if (word.row[kLabelRow].view().starts_with('*')) return WordClass::kPrep;
  return classify(word.row[kWordRow], 0);
}

class OutputRowsTest : public ::testing::Test {
 protected:
  void Open(const std::vector<std::string_view>& parameters) {
    state_ = OpenFixtureState(dir_, "", parameters);
  }
  void Append(WordEntry word, std::string_view cls = "CMAVO") {
    appendWord(*state_, word, wordClassNamed(cls));
  }
  std::string Written() {
    state_->output.close();
    return ReadFileText(dir_.file("out.txt"));
  }
  std::string Row(int i) const { return state_->outRows[i].str(); }

  ScratchDir dir_;
  std::unique_ptr<TranslatorState> state_;
};

TEST_F(OutputRowsTest, Format3BlockOfTwoWords) {
  Open({"-f3"});
  Append(Word("", "mi", "I", "KOhA"));
  Append(Word(" ", " ", " ", " "), "BOUNDARY");
  Append(Word("", "klama", "go", "GISMU"));
  EXPECT_EQ(Row(kTranslationRow), "I    go   ");
  EXPECT_EQ(Row(kLabelRow), "KOhA GISMU");
  // Hidden rows grow with blanks, so all four rows keep one length.
  EXPECT_EQ(Row(kMarkRow), std::string(10, ' '));
  EXPECT_EQ(Row(kWordRow), std::string(10, ' '));
  EXPECT_EQ(state_->prevClass, WordClass::kCmavo);
  writeBlock(*state_, state_->outRows);
  EXPECT_EQ(Written(), Line("I    go   ") + Line("KOhA GISMU") + Line(""));
}

TEST_F(OutputRowsTest, FormatsChooseTheWrittenRows) {
  struct {
    const char* format;
    std::string expected;
  } const cases[] = {
      {"-f1", Line("1 ") + Line("( ") + Line("  ") + Line("  ") + Line("")},
      {"-f2", Line("( ") + Line("  ") + Line("  ") + Line("")},
      {"-f3", Line("  ") + Line("  ") + Line("")},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    auto state = OpenFixtureState(dir, "", {c.format});
    OutRows rows{OutRowText("1 "), OutRowText("( "), OutRowText("  "), OutRowText("  ")};
    writeBlock(*state, rows);
    state->output.close();
    EXPECT_EQ(ReadFileText(dir.file("out.txt")), c.expected) << c.format;
  }
}

TEST_F(OutputRowsTest, RowsLongerThan78AreCutWhenWritten) {
  Open({"-f3"});
  OutRows rows{OutRowText(""), OutRowText(""), OutRowText(std::string(100, 't')), OutRowText("")};
  writeBlock(*state_, rows);
  EXPECT_EQ(Written(), std::string(78, 't') + "\r\n" + Line("") + Line(""));
}

TEST_F(OutputRowsTest, ColumnIsAsWideAsTheWidestShownRow) {
  Open({"-f2"});
  Append(Word("12345678", "ko'a", "it", "KOhA"));
  EXPECT_EQ(Row(kWordRow), "ko'a");  // the hidden mark row does not widen the column
  EXPECT_EQ(Row(kTranslationRow), "it  ");
  EXPECT_EQ(Row(kMarkRow), "    ");
}

TEST_F(OutputRowsTest, TranslationRowOf72StaysAnd73Splits) {
  Open({"-f3"});
  Append(Word("", "", std::string(72, 't'), ""));
  EXPECT_EQ(Row(kTranslationRow).size(), 72u);
  Append(Word("", "", "u", ""));
  // No good column: the block ends after the whole column, none of it left for the next.
  EXPECT_EQ(Row(kTranslationRow), "u");
  EXPECT_EQ(Written(), Line(std::string(72, 't')) + Line("") + Line(""));
}

TEST_F(OutputRowsTest, AColumnWiderThanABlockNeverSpillsIntoTheNext) {
  // The shared annotation of an argument of many predicates, and the word it labels.
  struct {
    const char* name;
    size_t width;  // of the annotation's translation
  } const cases[] = {{"narrower than the line", 75}, {"wider than the line", 90}};
  for (const auto& c : cases) {
    ScratchDir dir;
    auto state = OpenFixtureState(dir, "", {"-f2"});
    std::string rendering(c.width, 't');
    std::string label = "*bajra-1/cirko-1/zunti-0/farlu-1/jgari-1/tagji-1/pi*";
    WordEntry annotation = Word("", "", rendering, label);
    appendWord(*state, annotation, ClassOf(annotation));
    WordEntry word = Word("", "mi", "me", "KOhA");
    appendWord(*state, word, ClassOf(word));
    writeBlock(*state, state->outRows);
    state->output.close();
    // Every row of the wide column is cut at the line's width; the next block holds only the
    // word, its rows starting together.
    EXPECT_EQ(ReadFileText(dir.file("out.txt")),
              Line("") + Line(CutText(rendering, kBlockWidth)) + Line(label) + Line("") +
                  Line("mi") + Line("me") + Line("KOhA") + Line(""))
        << c.name;
  }
}

TEST_F(OutputRowsTest, SplitChoosesItsColumn) {
  struct {
    const char* name;
    std::vector<WordEntry> words;
    size_t blockLength;  // columns of the block's word row, trailing blanks not counted
    std::string restWordRow;
  } const cases[] = {
      {"closing bracket between 52 and 72 with a word after it",
       {Word("", std::string(55, 'a'), std::string(55, 't'), "L"), Word("", ")", " ", ""),
        Word("", std::string(20, 'b'), std::string(20, 'u'), "G")},
       56,
       std::string(20, 'b')},
      {"closing bracket left of column 52 does not count, nor a cut inside the next column",
       {Word("", std::string(50, 'a'), std::string(50, 't'), "L"), Word("", ")", " ", ""),
        Word("", std::string(25, 'b'), std::string(25, 'u'), "G")},
       51,
       std::string(25, 'b')},
      {"a blank inside a translation is not the gap between two columns",
       {Word("", std::string(56, 'a'), std::string(56, 't'), "L"), Word("", " ", " ", " "),
        Word("", "cu", "selbri separator", "CU")},
       56,
       "cu" + std::string(14, ' ')},
      {"an annotation stays with the column it labels",
       {Word("", std::string(56, 'a'), std::string(56, 't'), "L"), Word("", " ", " ", " "),
        Word("", "", "destination", "*klama-2*"), Word("", " [", "  ", "  "),
        Word("", "zarci", "market", "GISMU")},
       56,
       std::string(12, ' ') + "[zarci "},
      {"a run of closing brackets at the right end does not count",
       {Word("", std::string(70, 'a'), std::string(70, 't'), "L"), Word("", "))))", "    ", "")},
       71,
       ")))"},
      {"all-blank column",
       {Word("", std::string(60, 'a'), std::string(60, 't'), "L"), Word("", " ", " ", " "),
        Word("", std::string(20, 'b'), std::string(20, 'u'), "G")},
       60,
       std::string(20, 'b')},
      {"a column wider than the block goes to it whole, a hyphen in it notwithstanding",
       {Word("", std::string(80, 'a'), std::string(59, 't') + "+" + std::string(20, 'u'), "L")},
       78,
       ""},
      {"closed run of opening brackets goes to the next block",
       {Word("", std::string(60, 'a'), std::string(60, 't'), "L"), Word("", "({", "  ", ""),
        Word("", std::string(20, 'b'), std::string(20, 'u'), "G")},
       60,
       "({" + std::string(20, 'b')},
      {"opening brackets ahead of a closing one win",
       {Word("", std::string(55, 'a'), std::string(55, 't'), "L"), Word("", ")", " ", ""),
        Word("", std::string(5, 'c'), std::string(5, 'v'), ""), Word("", "(", " ", ""),
        Word("", std::string(20, 'b'), std::string(20, 'u'), "G")},
       61,
       "(" + std::string(20, 'b')},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    auto state = OpenFixtureState(dir, "", {"-f2"});
    for (WordEntry word : c.words) appendWord(*state, word, ClassOf(word));
    std::string rest = state->outRows[kWordRow].str();
    EXPECT_EQ(rest, c.restWordRow) << c.name;
    state->output.close();
    std::string written = ReadFileText(dir.file("out.txt"));
    ASSERT_GE(written.size(), kBlockWidth) << c.name;
    std::string firstLine = written.substr(0, written.find("\r\n"));
    EXPECT_EQ(TrimRight(firstLine).size(), c.blockLength) << c.name << ": " << firstLine;
    for (int i = 1; i < kRowCount; ++i) {
      EXPECT_EQ(state->outRows[i].size(), state->outRows[0].size()) << c.name << " row " << i;
    }
  }
}

// The cut rules stated one cut at a time, right to left, to hold the split's choice against.
size_t RuleCut(const OutRows& rows, const ColumnSpans& columns, bool checkColumns) {
  auto at = [&rows](int row, int cut) {
    size_t i = static_cast<size_t>(cut - 1);
    return i < rows[row].size() ? rows[row][i] : ' ';
  };
  int start = static_cast<int>(std::min(rows[kTranslationRow].size(), kSplitWidth));
  auto allowed = [&](int cut) {
    if (!checkColumns) return true;
    if (cut < 1 || cut > start) return false;
    for (const ColumnSpan& column : columns) {
      int end = std::min(column.end - 1, start);
      if (column.annotation) end = std::max(end, std::min(column.keepUntil, start));
      if (cut > column.start && cut <= end) return false;
    }
    return true;
  };
  std::string_view opening = "<{[(";
  std::string_view closing = ")]}>";
  int stop = std::max(start - kSplitReach, 1);
  int runEnd = 0;  // the cut just left of the first run of opening brackets, when it ends
  for (int c = start; c >= stop && runEnd == 0; --c) {
    if (opening.find(at(kWordRow, c)) == std::string_view::npos) continue;
    while (c > stop && opening.find(at(kWordRow, c - 1)) != std::string_view::npos) --c;
    if (c > stop) runEnd = c - 1;
    break;
  }
  if (runEnd != 0 && allowed(runEnd)) return static_cast<size_t>(runEnd);
  for (int c = start - 1; c >= stop; --c) {
    bool followed = false;
    for (int d = c + 1; d <= start; ++d) {
      followed = followed || closing.find(at(kWordRow, d)) == std::string_view::npos;
    }
    if (followed && closing.find(at(kWordRow, c)) != std::string_view::npos && allowed(c)) {
      return static_cast<size_t>(c);
    }
  }
  for (int c = start; c >= stop; --c) {
    bool blank = true;
    for (int row = 0; row < kRowCount; ++row) blank = blank && at(row, c) == ' ';
    if (blank && allowed(c)) return static_cast<size_t>(c);
  }
  for (int c = start; c >= stop; --c) {
    char t = at(kTranslationRow, c);
    if ((t == '-' || t == '+') && allowed(c)) return static_cast<size_t>(c);
  }
  if (!checkColumns) return static_cast<size_t>(start - 1);
  for (int cut = start - 1; cut >= 1; --cut) {
    if (allowed(cut)) return static_cast<size_t>(cut);
  }
  // A cut that falls inside a column moves to the column's end.
  int cut = static_cast<int>(RuleCut(rows, columns, false));
  for (const ColumnSpan& column : columns) {
    if (cut > column.start && cut < column.end) return static_cast<size_t>(column.end);
  }
  return static_cast<size_t>(cut);
}

// Rows of brackets, blanks, hyphens and letters in columns of random widths, some of them
// annotations, a few with a row broken short: the split cuts where the rules say, with or
// without the column test deciding.
TEST(SplitRowsTest, CutsWhereTheRulesSay) {
  std::mt19937 random(15);
  const std::string_view letters = "  ()[]{}<>-+ab";
  for (int round = 0; round < 20000; ++round) {
    OutRows rows;
    ColumnSpans columns;
    int length = 73 + static_cast<int>(random() % 60);
    std::array<std::string, kRowCount> text;
    for (int at = 0; at < length;) {
      int width = 1 + static_cast<int>(random() % (round % 3 == 0 ? 40 : 8));
      width = std::min(width, length - at);
      bool annotation = random() % 5 == 0;
      for (ColumnSpan& column : columns) {
        if (column.annotation && column.keepUntil == kOpenColumn) column.keepUntil = at;
      }
      if (random() % 4 != 0) {
        columns.push_back({at, at + width, annotation, annotation ? kOpenColumn : 0});
      }
      for (int i = 0; i < width; ++i) {
        for (std::string& row : text) row += letters[random() % letters.size()];
      }
      at += width;
    }
    // Every fourth round one row other than the translation is broken short: the characters
    // past its end read as blanks.
    if (round % 4 == 1) {
      std::string& broken = text[static_cast<size_t>(round / 4) % 2 == 0 ? kMarkRow : kLabelRow];
      broken.resize(random() % broken.size());
    }
    for (int i = 0; i < kRowCount; ++i) rows[i] = text[i];
    size_t expected = RuleCut(rows, columns, true);
    OutRows block;
    ColumnSpans moved = columns;
    splitRows(rows, block, moved);
    ASSERT_EQ(block[kWordRow].size(), std::min(expected, text[kWordRow].size()))
        << "round " << round << ": " << text[kWordRow];
  }
}

TEST_F(OutputRowsTest, LeadingBlankColumnIsDroppedAfterASplit) {
  OutRows rows;
  rows[kMarkRow] = std::string(74, ' ');
  rows[kWordRow] = std::string(60, 'a') + "  " + std::string(12, 'b');
  rows[kTranslationRow] = std::string(60, 't') + "  " + std::string(12, 'u');
  rows[kLabelRow] = std::string(74, ' ');
  OutRows block;
  splitRows(rows, block);
  // The cut falls after the first all-blank column found (62); the second blank goes too.
  EXPECT_EQ(block[kWordRow].str(), std::string(60, 'a') + "  ");
  EXPECT_EQ(rows[kWordRow].str(), std::string(12, 'b'));
  EXPECT_EQ(rows[kTranslationRow].str(), std::string(12, 'u'));
}

TEST_F(OutputRowsTest, SentenceBreakStartsANewBlockOnlyWithTextBefore) {
  Open({"-f3", "-b"});
  state_->capitalizeNext = true;
  Append(Word("", "i", "so", "I"));  // nothing before it: no empty block
  EXPECT_EQ(Row(kTranslationRow), "so");
  state_->capitalizeNext = true;
  Append(Word(" ", " ", " ", " "), "BOUNDARY");  // boundaries never break
  Append(Word("", "i", "so", "I"));
  EXPECT_EQ(Row(kTranslationRow), "so");
  EXPECT_EQ(Written(), Line("so ") + Line("I  ") + Line(""));
}

TEST_F(OutputRowsTest, WithoutBreakOptionSeparatorsStayInTheBlock) {
  Open({"-f3"});
  Append(Word("", "mi", "I", "KOhA"));
  state_->capitalizeNext = true;
  Append(Word("", "i", "so", "I"));
  EXPECT_EQ(Row(kTranslationRow), "I   so");
}

TEST_F(OutputRowsTest, OutputRowsHold160Characters) {
  Open({"-f3"});
  for (int i = 0; i < 3; ++i) Append(Word("", "", std::string(80, 'a' + i), ""));
  // Rows stay at most 160 long and equal in length after every cut.
  for (int i = 0; i < kRowCount; ++i) {
    EXPECT_LE(state_->outRows[i].size(), kOutRowCapacity);
    EXPECT_EQ(state_->outRows[i].size(), state_->outRows[kTranslationRow].size()) << i;
  }
}

// A padded column is the text then blanks up to the width, for lengths on both sides of every
// 16 characters, a longer text over it first, and rows filled up to their capacity.
TEST(OutRowTextTest, PaddedColumnsHoldTheTextThenBlanks) {
  struct Case {
    size_t before;  // characters already in the row
    size_t size;    // the text's length
    size_t width;
  } cases[] = {{0, 0, 0},    {0, 0, 5},     {0, 1, 1},   {3, 15, 16}, {3, 16, 16},
               {5, 17, 33},  {7, 31, 47},   {0, 32, 80}, {1, 79, 80}, {0, 80, 80},
               {90, 48, 64}, {150, 20, 30}, {159, 3, 3}};
  for (const Case& c : cases) {
    OutRowText row(std::string(c.before, '.'));
    OutRowText fresh = row;
    std::string text;
    for (size_t i = 0; i < c.size; ++i) text += static_cast<char>('a' + i % 26);
    std::string expected = std::string(c.before, '.') + text + std::string(c.width - c.size, ' ');
    expected.resize(std::min(expected.size(), kOutRowCapacity));
    // A longer text appended and taken back leaves stale characters behind the row's end.
    row.appendPadded(RowText(std::string(80, 'z')), 80);
    for (size_t i = 0; i < 80 && row.size() > c.before; ++i) row.dropBack();
    row.appendPadded(RowText(text), c.width);
    EXPECT_EQ(row.str(), expected) << c.before << " " << c.size << " " << c.width;
    fresh.appendPadded(RowText(text), c.width);
    EXPECT_EQ(fresh.str(), expected) << c.before << " " << c.size << " " << c.width;
  }
}

}  // namespace
}  // namespace vin
