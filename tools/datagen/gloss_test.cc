// Shortening glosses and the number words' symbols.
#include "tools/datagen/gloss.h"

#include <gtest/gtest.h>

namespace vin::datagen {
namespace {

// These tests cover shortenGloss at its default capacity and at a smaller one, and numberSymbol
// for words with and without a symbol. The rows of the first table end at different steps of the
// shortening, from a gloss that fits unchanged to one whose only word is too long.
TEST(Gloss, ShortenedAtWordBoundaries) {
  struct Case {
    const char* gloss;
    const char* shortened;
  } cases[] = {
      {"sentence link", "sentence link"},
      {"exactly twenty chars", "exactly twenty chars"},     // 20: kept whole
      {"at locus within range", "at locus within"},         // 21: the last word goes
      {"  two   blanks  ", "two blanks"},
      {"pattern of marks (visible) made", "pattern of marks"},  // the aside goes first
      {"nursery; growth/colony of germs", "nursery"},      // then later clauses
      {"growth/colony of germs and spores", "growth of germs and"},  // then alternatives
      {"incomprehensibilities", ""},                        // no word fits: needs review
  };
  for (const Case& c : cases) EXPECT_EQ(shortenGloss(c.gloss), c.shortened) << c.gloss;
}

TEST(Gloss, NeverLongerThanTheCapacityNorCutInsideAWord) {
  const char* glosses[] = {"a very long gloss that keeps on going", "x1 is a/the argument of",
                           "one two three four five six", "ab/cd ef/gh ij/kl mn/op qr/st uv"};
  // Every gloss here is longer than 12 characters even with its blanks squeezed, so none takes the
  // early return for texts that already fit.
  for (const char* gloss : glosses) {
    std::string text = shortenGloss(gloss, 12);
    EXPECT_LE(text.size(), 12u) << gloss;
    std::string padded = " " + squeezeBlanks(gloss) + " ";
    // The variable end gets its value in the body before the step reads it. After the last word it
    // equals the size, so the next start lies past the end and the loop stops.
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      std::string word = text.substr(at, end - at);
      EXPECT_NE(padded.find(word), std::string::npos) << gloss << ": " << word;
    }
  }
}

// The words ro, ki'o and pai and the empty word are not in the symbol table, so each must give an
// empty text.
TEST(Gloss, NumberWordsHaveTheirSymbols) {
  struct Case {
    const char* word;
    const char* symbol;
  } cases[] = {
      {"no", "0"}, {"pa", "1"}, {"re", "2"}, {"ci", "3"}, {"vo", "4"}, {"mu", "5"},
      {"xa", "6"}, {"ze", "7"}, {"bi", "8"}, {"so", "9"}, {"pi", "."}, {"ro", ""},
      {"ki'o", ""}, {"pai", ""}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(numberSymbol(c.word), c.symbol) << c.word;
}

}  // namespace
}  // namespace vin::datagen
