// Shape strings and classes of the words the translator meets.
#include "lexdata/word_shape.h"

#include <array>
#include <iterator>

namespace vin {
namespace {

bool isVowel(char c) {
  switch (c) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
      return true;
    default:
      return false;
  }
}

struct ClassName {
  WordClass wordClass;
  std::string_view name;
};

constexpr ClassName kClassNames[] = {
    {WordClass::kNone, ""},           {WordClass::kBoundary, "BOUNDARY"},
    {WordClass::kPrep, "PREP"},       {WordClass::kQuoted, "QUOTED"},
    {WordClass::kName, "NAME"},       {WordClass::kCmavo, "CMAVO"},
    {WordClass::kGismu, "GISMU"},     {WordClass::kLujvo, "LUJVO"},
    {WordClass::kLehavla, "LEhAVLA"}, {WordClass::kElided, "ELIDED"},
    {WordClass::kSkip, "SKIP"},
};

constexpr bool NamesInOrderAndFit() {
  for (size_t i = 0; i < std::size(kClassNames); ++i) {
    if (static_cast<size_t>(kClassNames[i].wordClass) != i) return false;
    if (kClassNames[i].name.size() > kWordClassCapacity) return false;
  }
  return std::size(kClassNames) == static_cast<size_t>(WordClass::kSkip) + 1;
}
static_assert(NamesInOrderAndFit(), "a word class's row is out of order or outgrows its label");

}  // namespace

std::string_view wordClassName(WordClass wordClass) {
  return kClassNames[static_cast<size_t>(wordClass)].name;
}

void writeWordShape(std::string_view word, char* shape) {
  size_t n = word.size();
  for (size_t i = 0; i < n; ++i) {
    char c = word[i];
    char letter = 'C';
    if (c == 'y' || c == 'Y') {
      letter = 'Y';
    } else if (c == '\'') {
      letter = 'h';
    } else if (isVowel(c)) {
      letter = 'V';
    } else if (c == 'r' || c == 'R' || c == 'n' || c == 'N') {
      // A joining r or n can only stand after a vowel pair or V'V, from the fourth letter on,
      // and before a consonant; anywhere else it belongs to a form. (i is 0-based here.)
      bool plain = i < 3 || i + 1 == n || isVowel(word[i + 1]);
      if (!plain && shape[i - 1] == 'V' && (shape[i - 2] == 'V' || shape[i - 2] == 'h')) {
        letter = 'R';
      }
    }
    shape[i] = letter;
  }
}

std::string wordShape(std::string_view word) {
  std::string shape(word.size(), 'C');
  writeWordShape(word, shape.data());
  return shape;
}

namespace {

constexpr std::array<bool, 256> MakeBoundaryStarts() {
  std::array<bool, 256> starts{};
  for (char c : kDelimiterSet) starts[static_cast<unsigned char>(c)] = true;
  return starts;
}
constexpr std::array<bool, 256> kBoundaryStarts = MakeBoundaryStarts();

WordClass classifyShape(std::string_view shape) {
  if (!shape.empty() && shape.back() == 'C') return WordClass::kName;
  bool cluster = false;
  for (size_t i = 0; i < shape.size() && !cluster; ++i) {
    char s = shape[i];
    if (s == 'R') {
      cluster = true;
    } else if (s == 'C' && i + 1 < shape.size()) {
      char next = shape[i + 1];
      cluster = next == 'C' || (next == 'Y' && i + 2 < shape.size() && shape[i + 2] == 'C');
    }
  }
  if (!cluster) return WordClass::kCmavo;
  if (shape == "CVCCV" || shape == "CCVCV") return WordClass::kGismu;
  return WordClass::kLujvo;
}

}  // namespace

WordClass classify(std::string_view word, int quoteState) {
  if (!word.empty() && kBoundaryStarts[static_cast<unsigned char>(word.front())]) {
    return WordClass::kBoundary;
  }
  if (!word.empty() && word.front() == '*') return WordClass::kPrep;
  if (quoteState > 0) return WordClass::kQuoted;
  ShapeText shape(word);
  return classifyShape(shape.view());
}

}  // namespace vin
