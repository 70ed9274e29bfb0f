// The records every step of lexon3 shares: `WordEntry`, which carries one token through
// classification, lookup, chaining, the display rules and the output rows, and the translator
// state, one record that lives for the whole run. Capacities are those of the translation file
// format and are cut silently, as every field of the system is.
#ifndef VIN_TRANSLATOR_TRANSLATOR_STATE_H_
#define VIN_TRANSLATOR_TRANSLATOR_STATE_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/text_file.h"
#include "lexdata/dictionary.h"
#include "lexdata/word_shape.h"

namespace vin {

inline constexpr size_t kRowCapacity = 80;
inline constexpr size_t kCodeCapacity = kWordCodeCapacity;
inline constexpr size_t kLineCapacity = 80;
inline constexpr size_t kNameCapacity = 80;
inline constexpr size_t kOutRowCapacity = 160;
inline constexpr int kHeldCapacity = 20;
inline constexpr int kRowCount = 4;

// Indexes of the four display rows, top to bottom.
inline constexpr int kMarkRow = 0;
inline constexpr int kWordRow = 1;
inline constexpr int kTranslationRow = 2;
inline constexpr int kLabelRow = 3;

using RowText = FixedText<kRowCapacity>;

// One output row: at most 160 characters, cut silently like a text field. A word's column is
// added with a copy of a whole word row and a whole run of blanks, fixed sizes the compiler
// makes into a few wide moves, and a block is taken off the front by moving where the row
// starts; the text moves back to the front of the store only when its end nears the store's.
class OutRowText {
 public:
  OutRowText() = default;
  OutRowText(std::string_view text) { assign(text); }  // NOLINT: a row takes any text
  OutRowText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  void assign(std::string_view text) {
    std::string_view kept = CutText(text, kOutRowCapacity);
    start_ = 0;
    length_ = kept.size();
    std::copy(kept.begin(), kept.end(), bytes_);
  }
  void clear() {
    start_ = 0;
    length_ = 0;
  }
  // Appends what still fits.
  void append(std::string_view text) {
    std::string_view kept = CutText(text, kOutRowCapacity - length_);
    MakeRoom();
    std::copy(kept.begin(), kept.end(), bytes_ + start_ + length_);
    length_ += kept.size();
  }
  // Appends the row's text followed by blanks up to `width` characters (at least its length,
  // at most a row's capacity), as much as fits.
  void appendPadded(const RowText& row, size_t width) {
    MakeRoom();
    char* at = bytes_ + start_ + length_;
    // Sixteen characters at a time and only as far as the text and the padding reach: most
    // words are short, and a row's whole capacity copied twice is mostly wasted stores. The
    // row's store is a multiple of 16 long, so no copy reads past it; what lands beyond the
    // padding lies past the row's end and is never read.
    static_assert(kRowCapacity % kChunk == 0);
    const char* text = row.view().data();
    size_t size = row.size();
    for (size_t i = 0; i < size; i += kChunk) std::memcpy(at + i, text + i, kChunk);
    for (size_t i = size; i < width; i += kChunk) std::memcpy(at + i, kBlanks, kChunk);
    length_ = std::min(length_ + width, kOutRowCapacity);
  }
  // Appends `count` blanks (at most a row's capacity), as many as fit.
  void appendBlanks(size_t count) {
    MakeRoom();
    std::memcpy(bytes_ + start_ + length_, kBlanks, kRowCapacity);
    length_ = std::min(length_ + count, kOutRowCapacity);
  }
  void dropFront(size_t count) {
    count = std::min(count, length_);
    start_ += count;
    length_ -= count;
  }
  void dropBack() {
    if (length_ > 0) --length_;
  }

  std::string_view view() const { return std::string_view(bytes_ + start_, length_); }
  std::string str() const { return std::string(view()); }
  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  char operator[](size_t i) const { return bytes_[start_ + i]; }
  void setAt(size_t i, char c) { bytes_[start_ + i] = c; }
  operator std::string_view() const { return view(); }  // NOLINT: reads as its text

 private:
  static constexpr size_t kStore = 1024;
  static constexpr size_t kChunk = 16;
  // Room after the row's end for a whole word row and a whole run of blanks.
  static constexpr size_t kSlack = 2 * kRowCapacity;
  static constexpr std::array<char, kRowCapacity> kBlankRun = [] {
    std::array<char, kRowCapacity> blanks{};
    blanks.fill(' ');
    return blanks;
  }();
  static constexpr const char* kBlanks = kBlankRun.data();
  static_assert(kOutRowCapacity + kSlack <= kStore);

  void MakeRoom() {
    if (start_ + length_ + kSlack <= kStore) return;
    std::memmove(bytes_, bytes_ + start_, length_);
    start_ = 0;
  }

  size_t start_ = 0;
  size_t length_ = 0;
  char bytes_[kStore] = {};
};
using OutRows = std::array<OutRowText, kRowCount>;

// The label that marks a held entry as merged into a later one or already released.
inline constexpr std::string_view kDeadLabel = "*delete*";

inline constexpr std::string_view kBlankCode = "             ";
static_assert(kBlankCode.size() == kCodeCapacity);

struct WordEntry {
  // Mark row (delimiter numbering), word row, translation row, label row.
  std::array<RowText, kRowCount> row;
  FixedText<kCodeCapacity> code = kBlankCode;

  // A row's length is its text's own length, so it cannot drift from the row.
  int rowLen(int i) const { return static_cast<int>(row[i].size()); }
  // Empty rows and a code of blanks: the state of a word before it is read.
  void clear() {
    for (RowText& r : row) r.clear();
    code = kBlankCode;
  }
};

// Where a word's column lies in the output rows, [start, end) in row characters, so that a block
// is never cut through it. An annotation column also keeps the column after it in its block:
// no cut up to and including `keepUntil`, the start of the next word's column (open while that
// column has not come yet).
struct ColumnSpan {
  int start = 0;
  int end = 0;
  bool annotation = false;
  int keepUntil = 0;
};
inline constexpr int kOpenColumn = 1 << 30;
using ColumnSpans = std::vector<ColumnSpan>;

// What a word's record (r=) says beside its rows, noted when the word is read: chains rewrite
// the word row of the words they join, and the elided rule changes the class.
struct WordNote {
  RowText token;  // the word as the formatted parse has it
  WordClass wordClass = WordClass::kNone;
  bool restored = false;
  bool unknown = false;
  // For a held word merged into a later one: that one's place in the held queue.
  int mergedInto = -1;
};

struct TranslatorState {
  TextFile input;
  FixedText<kNameCapacity> inputName;
  TextFile output;
  FixedText<kNameCapacity> outputName;
  bool outputIsScreen = false;  // no o=: the translation goes to standard output
  TextFile records;
  FixedText<kNameCapacity> recordsName;  // r=: empty when no records are written
  int recordCount = 0;
  // The last record waits until the next one: ".i ba bo" takes back the capital of the word
  // before bo, and the record must show what the translation finally shows.
  std::string pendingRecord;
  size_t pendingTranslationAt = 0;  // where its translation field begins
  int capitalRecord = 0;            // the number of the record whose word took capitalAt
  bool endOfInput = false;

  char optPunctuation = 'N';
  char optElided = 'Y';
  char optBreak = 'N';
  char optFormat = '2';
  // 'Y': compounds the place table lacks get renderings derived from their parts.
  char optDerived = 'N';
  int formatNumber = 2;
  std::array<bool, kRowCount> rowShown = {false, true, true, true};

  FixedText<kLineCapacity> curLine;
  FixedText<kLineCapacity> underLine;
  std::string lineBuffer;  // the line being read, kept so that reading allocates nothing
  WordEntry word;
  int linePos = 1;  // 1-based index of the next character of curLine to cut
  int tokenStart = 1;

  int quoteState = 0;
  FixedText<kRowCapacity> quoteDelimiter;
  WordClass wordClass = WordClass::kNone;
  WordClass prevClass = WordClass::kNone;
  // Set by a separator: the next word starts a new sentence (and, with -b, a new block). Set
  // from the start too, since a text's first sentence is a sentence like the others and a
  // reader expects its capital; each run of lexon3 is one text (a line in line mode).
  bool capitalizeNext = true;
  // The capital waits for the first word with a translation to show it on.
  bool capitalPending = false;
  // Where in the translation row the last capital went when its word came straight after a
  // separator (npos otherwise): a bo after that word makes it part of the separator
  // (".i ba bo"), and the capital moves on.
  size_t capitalAt = std::string_view::npos;
  bool afterSeparator = false;

  std::array<WordEntry, kHeldCapacity> heldWords;
  std::array<WordClass, kHeldCapacity> heldClasses{};
  WordNote note;  // of state.word, while records are written
  std::array<WordNote, kHeldCapacity> heldNotes;
  int heldCount = 0;
  bool numberChain = false;
  bool modifierChain = false;
  FixedText<1> modifierMark{std::string_view(" ")};
  FixedText<kRowCapacity> chainText;
  FixedText<kRowCapacity> chainShown;  // the same words with a blank between them

  OutRows outRows;
  ColumnSpans columns;  // the word columns of outRows, boundaries left out

  TranslatorState() {
    for (WordEntry& held : heldWords) held.row[kLabelRow] = kDeadLabel;
  }
};

// The punctuation option as every step reads it, letter case ignored.
inline bool PunctuationOn(const TranslatorState& state) {
  return state.optPunctuation == 'Y' || state.optPunctuation == 'y';
}

inline bool DerivedOn(const TranslatorState& state) { return state.optDerived == 'Y'; }

// 160 blanks: the padding of rows and the reference of the blank tests. Inline, since every
// word's columns are padded from it.
inline constexpr std::array<char, kOutRowCapacity> kBlankRow = [] {
  std::array<char, kOutRowCapacity> blanks{};
  blanks.fill(' ');
  return blanks;
}();
inline std::string_view BlankLine() { return std::string_view(kBlankRow.data(), kBlankRow.size()); }
// Whether a text sorts above a text of 80 blanks: it holds something besides blanks within its
// first 80 characters, or is longer than 80, and does not begin with a control character.
bool SortsAboveBlanks(std::string_view text);
// A label is blank when it sorts at or below BlankLine(): empty, or blanks only.
bool IsBlankLabel(std::string_view label);

}  // namespace vin

#endif  // VIN_TRANSLATOR_TRANSLATOR_STATE_H_
