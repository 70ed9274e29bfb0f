// Shape strings and classes of the words the translator meets.
#include "lexdata/word_shape.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace vin {
namespace {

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

namespace {

// The shape letter each character has on its own; 'N' marks an r or an n, whose letter also
// depends on its neighbours. Every letter of every word is shaped, so this is one table read.
constexpr std::array<char, 256> MakeShapeKinds() {
  std::array<char, 256> kinds{};
  kinds.fill('C');
  for (char c : std::string_view("aeiouAEIOU")) kinds[static_cast<unsigned char>(c)] = 'V';
  for (char c : std::string_view("rRnN")) kinds[static_cast<unsigned char>(c)] = 'N';
  kinds[static_cast<unsigned char>('y')] = 'Y';
  kinds[static_cast<unsigned char>('Y')] = 'Y';
  kinds[static_cast<unsigned char>('\'')] = 'h';
  return kinds;
}
constexpr std::array<char, 256> kShapeKinds = MakeShapeKinds();

char ShapeKind(char c) { return kShapeKinds[static_cast<unsigned char>(c)]; }

// The shape letter of word[i], given the shape letters of the two letters before it (0 where
// there is none).
char ShapeLetter(std::string_view word, size_t i, char before, char twoBefore) {
  char kind = ShapeKind(word[i]);
  if (kind != 'N') return kind;
  // A joining r or n can only stand after a vowel pair or V'V, from the fourth letter on,
  // and before a consonant; anywhere else it belongs to a form. (i is 0-based here.)
  bool plain = i < 3 || i + 1 == word.size() || ShapeKind(word[i + 1]) == 'V';
  if (!plain && before == 'V' && (twoBefore == 'V' || twoBefore == 'h')) return 'R';
  return 'C';
}

}  // namespace

void writeWordShape(std::string_view word, char* shape) {
  char before = 0;
  char twoBefore = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    char letter = ShapeLetter(word, i, before, twoBefore);
    shape[i] = letter;
    twoBefore = before;
    before = letter;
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

// The class from the shape letters, made in one pass over the word as they are found: every
// word of a text is classified.
WordClass ClassifyByShape(std::string_view word) {
  char before = 0;
  char twoBefore = 0;
  bool cluster = false;
  char first[5] = {};
  for (size_t i = 0; i < word.size(); ++i) {
    char letter = ShapeLetter(word, i, before, twoBefore);
    if (letter == 'R' ||
        (letter == 'C' && (before == 'C' || (before == 'Y' && twoBefore == 'C')))) {
      cluster = true;
    }
    if (i < sizeof first) first[i] = letter;
    twoBefore = before;
    before = letter;
  }
  if (before == 'C') return WordClass::kName;
  if (!cluster) return WordClass::kCmavo;
  std::string_view shape(first, std::min(word.size(), sizeof first));
  if (word.size() == 5 && (shape == "CVCCV" || shape == "CCVCV")) return WordClass::kGismu;
  return WordClass::kLujvo;
}

}  // namespace

WordClass classify(std::string_view word, int quoteState) {
  if (!word.empty() && kBoundaryStarts[static_cast<unsigned char>(word.front())]) {
    return WordClass::kBoundary;
  }
  if (!word.empty() && word.front() == '*') return WordClass::kPrep;
  if (quoteState > 0) return WordClass::kQuoted;
  return ClassifyByShape(word);
}

}  // namespace vin
