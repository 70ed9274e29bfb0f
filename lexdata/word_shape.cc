// Shape strings and classes of the words the translator meets.
#include "lexdata/word_shape.h"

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

std::string wordShape(std::string_view word) {
  std::string shape;
  shape.reserve(word.size());
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c == 'y' || c == 'Y') {
      shape += 'Y';
    } else if (c == '\'') {
      shape += 'h';
    } else if (isVowel(c)) {
      shape += 'V';
    } else if (c == 'r' || c == 'R' || c == 'n' || c == 'N') {
      // A joining r or n can only stand after a vowel pair or V'V, from the fourth letter on,
      // and before a consonant; anywhere else it belongs to a form. (i is 0-based here.)
      bool plain = i < 3 || i + 1 == word.size() || isVowel(word[i + 1]);
      if (!plain && shape[i - 1] == 'V' && (shape[i - 2] == 'V' || shape[i - 2] == 'h')) {
        shape += 'R';
      } else {
        shape += 'C';
      }
    } else {
      shape += 'C';
    }
  }
  return shape;
}

WordClass classify(std::string_view word, int quoteState) {
  if (!word.empty() && kDelimiterSet.find(word.front()) != std::string_view::npos) {
    return WordClass::kBoundary;
  }
  if (!word.empty() && word.front() == '*') return WordClass::kPrep;
  if (quoteState > 0) return WordClass::kQuoted;
  std::string shape = wordShape(word);
  if (!shape.empty() && shape.back() == 'C') return WordClass::kName;
  if (shape.find("CC") == std::string::npos && shape.find('R') == std::string::npos &&
      shape.find("CYC") == std::string::npos) {
    return WordClass::kCmavo;
  }
  if (shape == "CVCCV" || shape == "CCVCV") return WordClass::kGismu;
  return WordClass::kLujvo;
}

}  // namespace vin
