// Shapes and classes of words, upper-case words and the rules that win inside quotations.
#include "lexdata/word_shape.h"

#include <gtest/gtest.h>

namespace vin {
namespace {

// In "tairgau" the r follows two vowels and precedes g, so it is shaped R, which alone makes a
// LUJVO; in "rairu" a vowel follows the r, which stays C, and without a cluster the word is a
// CMAVO. "cavycavi" has its cluster across the y.
TEST(WordShapeTest, ShapesAndClasses) {
  struct Case {
    const char* word;
    const char* shape;
    const char* wordClass;
  } cases[] = {
      {"klama", "CCVCV", "GISMU"},
      {"mlatu", "CCVCV", "GISMU"},
      {"gerku", "CVCCV", "GISMU"},
      {"ko'a", "CVhV", "CMAVO"},
      {"ku'o", "CVhV", "CMAVO"},
      {"la", "CV", "CMAVO"},
      {"djan", "CCVC", "NAME"},
      {"bangrkuliki", "CVCCCCVCVCV", "LUJVO"},
      {"kalsykla", "CVCCYCCV", "LUJVO"},
      {"sairni", "CVVRCV", "LUJVO"},
      {"tairgau", "CVVRCVV", "LUJVO"},
      {"ba'urtadji", "CVhVRCVCCV", "LUJVO"},
      {"KU", "CV", "CMAVO"},
      {"DJAN", "CCVC", "NAME"},
      {"TAIRGAU", "CVVRCVV", "LUJVO"},
      {"cvcvc", "CCCCC", "NAME"},
      {"gerkuk", "CVCCVC", "NAME"},
      {"ekcad", "VCCVC", "NAME"},
      {"cavycavi", "CVCYCVCV", "LUJVO"},
      {"nar", "CVC", "NAME"},
      // An r or n before the fourth letter, before a vowel or at the end is never a hyphen.
      {"rairu", "CVVCV", "CMAVO"},
      {"nairn", "CVVRC", "NAME"},
      {"ba'ina", "CVhVCV", "CMAVO"},
      {"y'y", "YhY", "CMAVO"},
  };
  // Quote state 0 keeps QUOTED out, so these words get their class from their shape.
  for (const Case& c : cases) {
    EXPECT_EQ(wordShape(c.word), c.shape) << c.word;
    EXPECT_EQ(wordClassName(classify(c.word, 0)), c.wordClass) << c.word;
  }
}

// The first character is tested before the quote state, so ")" stays BOUNDARY at state 2, while
// "klama", a GISMU outside, turns QUOTED at 1. The empty word skips both first-character tests and
// has no cluster, which leaves CMAVO.
TEST(WordShapeTest, BoundariesAndAnnotationsComeBeforeQuotations) {
  struct Case {
    const char* word;
    int quoteState;
    const char* wordClass;
  } cases[] = {
      {" ", 0, "BOUNDARY"},     {"((", 0, "BOUNDARY"},    {")", 2, "BOUNDARY"},
      {".", 1, "BOUNDARY"},     {"<", 0, "BOUNDARY"},     {"]", 0, "BOUNDARY"},
      {"*klama-1*", 0, "PREP"}, {"*klama-1*", 1, "PREP"}, {"klama", 1, "QUOTED"},
      {"djan", 2, "QUOTED"},    {"", 0, "CMAVO"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wordClassName(classify(c.word, c.quoteState)), c.wordClass)
        << "\"" << c.word << "\" quote state " << c.quoteState;
  }
}

}  // namespace
}  // namespace vin
