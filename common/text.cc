// The three string helpers every program of the pipeline shares.
#include "common/text.h"

namespace vin {

// Text is trimmed, changed in case, split and made displayable byte by byte, with no locale and no
// shared state. The trimming functions and ShownText compare bytes as unsigned, since those from
// 128 up can be negative as plain char and would pass for control characters.
std::string TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(0, end));
}

std::string TrimLeft(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= 32) ++start;
  // Three blanks stay three blanks here, whereas TrimRight makes them empty.
  if (start == text.size()) return std::string(text);
  return std::string(text.substr(start));
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // The bytes of multi-byte UTF-8 letters lie outside this range and pass unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return result;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // A final LF moves start to the end of the text and adds no empty line: "a\n" gives one line,
  // "a\n\nb" three, and an empty text none.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

char AccentedVowel(std::string_view s, size_t i) {
  if (i + 1 >= s.size()) return 0;
  unsigned char c = static_cast<unsigned char>(s[i]);
  unsigned char d = static_cast<unsigned char>(s[i + 1]);
  // This capital and small letter differ by one, not by 0x20, so the masking below cannot serve
  // them.
  if (c == 0xC4) return d == 0xAC || d == 0xAD ? 'i' : 0;
  if (c != 0xC3 || d < 0x80 || d > 0xBF) return 0;
  // For example, the second byte 0xA0 of a small letter becomes 0x80, that of its capital.
  switch (d & 0xDF) {  // the capitals are 0x20 below the small letters
    case 0x80:
    case 0x81:
      return 'a';
    case 0x88:
    case 0x89:
      return 'e';
    case 0x8C:
    case 0x8D:
      return 'i';
    case 0x92:
    case 0x93:
      return 'o';
    case 0x99:
    case 0x9A:
      return 'u';
    default:
      return 0;
  }
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    // Without a further tab the rest is taken, so an empty line gives one empty field and "a\t"
    // gives two.
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == '\t' || (u >= ' ' && u != 127)) {
      shown += c;
    } else {
      shown += '^';
      // Flipping this bit turns ESC, 27, into 91, the bracket, and DEL, 127, into 63, the question
      // mark.
      shown += static_cast<char>(u ^ 0x40);
    }
  }
  return shown;
}

}  // namespace vin
