// Keys of compounds of structure words, written as the translator builds them while it holds a
// chain of structure words: each next word is appended directly, with a "." between a word that
// ends in a vowel and one that begins with a vowel. A listed compound ("a'acu'i", "ca ma",
// "na.a") is cut back into its words so its key and its first word can be known.
#ifndef VIN_TOOLS_DATAGEN_CHAIN_KEY_H_
#define VIN_TOOLS_DATAGEN_CHAIN_KEY_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin::datagen {

// The words joined as the translator joins a chain.
std::string joinChain(const std::vector<std::string>& words);

// The words of a compound as written in the word lists: cut at blanks and periods, and before
// every consonant, since a structure word carries at most one consonant, at its start. The
// apostrophe and y count as parts of the word they stand in. Leading periods are dropped.
std::vector<std::string> splitChain(std::string_view compound);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_CHAIN_KEY_H_
