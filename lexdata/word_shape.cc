// Shape strings and classes of the words the translator meets.
#include "lexdata/word_shape.h"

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

}  // namespace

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

std::string classify(std::string_view word, int quoteState) {
  if (!word.empty() && kDelimiterSet.find(word.front()) != std::string_view::npos) {
    return std::string(kClassBoundary);
  }
  if (!word.empty() && word.front() == '*') return std::string(kClassPrep);
  if (quoteState > 0) return std::string(kClassQuoted);
  std::string shape = wordShape(word);
  if (!shape.empty() && shape.back() == 'C') return std::string(kClassName);
  if (shape.find("CC") == std::string::npos && shape.find('R') == std::string::npos &&
      shape.find("CYC") == std::string::npos) {
    return std::string(kClassCmavo);
  }
  if (shape == "CVCCV" || shape == "CCVCV") return std::string(kClassGismu);
  return std::string(kClassLujvo);
}

}  // namespace vin
