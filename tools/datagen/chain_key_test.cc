// Keys of compounds of structure words.
#include "tools/datagen/chain_key.h"

#include <gtest/gtest.h>

namespace vin::datagen {
namespace {

TEST(ChainKey, CompoundsCutIntoTheirWordsAndJoinedBack) {
  struct Case {
    const char* compound;
    std::vector<std::string> words;
    const char* key;
  } cases[] = {
      {"a'acu'i", {"a'a", "cu'i"}, "a'acu'i"},
      {"ca ma", {"ca", "ma"}, "cama"},              // blanks removed
      {"na.a", {"na", "a"}, "na.a"},                // vowel meets vowel: "."
      {"uanai", {"ua", "nai"}, "uanai"},            // a diphthong is one word
      {"inaja", {"i", "na", "ja"}, "inaja"},
      {"ybu", {"y", "bu"}, "ybu"},                  // y is no vowel to the join
      {"le sego'i", {"le", "se", "go'i"}, "lesego'i"},
      {".i", {"i"}, "i"},                           // leading period dropped
      {"i.e", {"i", "e"}, "i.e"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splitChain(c.compound), c.words) << c.compound;
    EXPECT_EQ(joinChain(c.words), c.key) << c.compound;
  }
}

}  // namespace
}  // namespace vin::datagen
