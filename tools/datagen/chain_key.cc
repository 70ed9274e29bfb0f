// Joining and cutting chains of structure words.
#include "tools/datagen/chain_key.h"

namespace vin::datagen {
namespace {

// Joining and splitting rest on the same letter tests: joinChain puts a period only where two
// vowels would meet, and splitChain cuts at blanks, periods and consonants. The letter y and the
// apostrophe count as neither vowel nor consonant, so they cause no period and no cut.
bool isVowel(char c) {
  switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
    case 'A': case 'E': case 'I': case 'O': case 'U':
      return true;
    default:
      return false;
  }
}

// Letters that open a new structure word inside a compound.
bool isConsonant(char c) { return !isVowel(c) && c != 'y' && c != 'Y' && c != '\''; }

}  // namespace

std::string joinChain(const std::vector<std::string>& words) {
  std::string chain;
  for (const std::string& word : words) {
    if (!chain.empty() && !word.empty() && isVowel(chain.back()) && isVowel(word.front())) {
      chain += '.';
    }
    chain += word;
  }
  return chain;
}

std::vector<std::string> splitChain(std::string_view compound) {
  std::vector<std::string> words;
  std::string current;
  auto finish = [&] {
    // In "ca ma" both the blank and the m call this, and the test keeps the second call from
    // storing an empty word.
    if (!current.empty()) words.push_back(current);
    current.clear();
  };
  for (char c : compound) {
    if (c == ' ' || c == '.') {
      finish();
    } else {
      // The word so far is stored before the consonant is added, so the consonant opens the next
      // word.
      if (isConsonant(c)) finish();
      current += c;
    }
  }
  finish();
  return words;
}

}  // namespace vin::datagen
