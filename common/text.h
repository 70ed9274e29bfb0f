// Texts as the system's formats know them: at most 255 one-byte characters, fixed-capacity
// fields that silently keep only their first N characters, and byte-order comparison in which a
// text that begins a longer one sorts first.
#ifndef VIN_COMMON_TEXT_H_
#define VIN_COMMON_TEXT_H_

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vin {

inline constexpr size_t kMaxTextLength = 255;

// The one place where a value is cut to a field's capacity.
inline std::string_view CutText(std::string_view text, size_t capacity) {
  return text.substr(0, std::min(text.size(), capacity));
}

// Byte-by-byte order over unsigned characters; a prefix sorts before the longer text.
inline int CompareText(std::string_view a, std::string_view b) {
  int c = a.compare(b);  // char_traits<char> compares as unsigned char
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The test "greater than a single blank": false for the empty text, a lone blank and any text
// that begins with a character below 32.
inline bool GreaterThanBlank(std::string_view text) { return CompareText(text, " ") > 0; }

// The argument cut after its last character above code 32.
std::string TrimRight(std::string_view text);
// The argument without its leading characters of code 32 or less; a text made only of such
// characters comes back unchanged.
std::string TrimLeft(std::string_view text);
// Only a to z change.
std::string UpperCase(std::string_view text);

// The lines of a whole text held in memory: LF or CR LF ends a line, and a last line without
// an end counts; the views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// The plain vowel an accented vowel (a two-byte UTF-8 letter: à á è é ì í ò ó ù ú ĭ and their
// capitals) at `s[i]` stands for, a stress mark the language does not need; 0 for any other.
char AccentedVowel(std::string_view s, size_t i);

// The fields of a line between tab characters; the views point into `line`.
std::vector<std::string_view> SplitTabs(std::string_view line);

// The text with every control character but the tab in caret form (ESC as "^[", DEL as "^?"),
// so that a name, a typed line or a quoted text shown on the screen cannot move the cursor,
// clear the screen or end the line early.
std::string ShownText(std::string_view text);

// A text field of capacity N (at most 255), stored as a length and N bytes, as in the binary
// files. Assigning a longer value keeps its first N characters.
template <size_t N>
class FixedText {
  static_assert(N >= 1 && N <= kMaxTextLength, "a text field holds 1 to 255 characters");

 public:
  static constexpr size_t kCapacity = N;

  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }  // NOLINT: a field takes any text

  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  void assign(std::string_view text) {
    std::string_view kept = CutText(text, N);
    length_ = static_cast<uint8_t>(kept.size());
    std::copy(kept.begin(), kept.end(), bytes_);
  }
  void clear() { length_ = 0; }
  // Appends what still fits.
  void append(std::string_view text) {
    std::string_view kept = CutText(text, N - length_);
    std::copy(kept.begin(), kept.end(), bytes_ + length_);
    length_ = static_cast<uint8_t>(length_ + kept.size());
  }

  std::string_view view() const { return std::string_view(bytes_, length_); }
  std::string str() const { return std::string(view()); }
  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  char operator[](size_t i) const { return bytes_[i]; }
  operator std::string_view() const { return view(); }  // NOLINT: reads as its text

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
  friend std::strong_ordering operator<=>(const FixedText& a, const FixedText& b) {
    return CompareText(a.view(), b.view()) <=> 0;
  }

 private:
  uint8_t length_ = 0;
  char bytes_[N] = {};
};

}  // namespace vin

#endif  // VIN_COMMON_TEXT_H_
