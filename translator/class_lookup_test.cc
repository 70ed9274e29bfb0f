// Lookup by word class against the fixture dictionaries, place-annotation rendering and the
// elided-terminator test.
#include "translator/class_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "translator/fixture_lexicon_test.h"
#include "translator/lexon3_fixture.h"

namespace vin {
namespace {

// Puts single tokens through lookupByClass, lookupPlaceTag and isElidedTerminator and compares the
// rows, class and code that come back. The dictionaries are the suite's shared copy behind
// lexicon_, while each test builds its own TranslatorState, so options and rows do not carry over
// between tests. A lookupByClass test must set the word row and the word class first; the boundary
// tests also set the punctuation option and the token's column.
class ClassLookupTest : public FixtureLexiconTest {};

// The class decides before the spelling does. "NASA" ends in a capital vowel, as a restored
// terminator would, yet stays QUOTED because it was handed in as quoted; "KU" handed in as CMAVO
// becomes ELIDED. A place annotation moves its token to the label row and blanks the word row.
// With no listed part, as in "*klama-9*", its translation is blank here.
TEST_F(ClassLookupTest, FillsRowsByClass) {
  struct {
    const char* word;
    const char* cls;
    const char* translation;
    const char* label;
    const char* clsAfter;
    const char* wordRowAfter;
  } const cases[] = {
      {"mi", "CMAVO", "I", "KOhA", "CMAVO", "mi"},
      {"xo", "CMAVO", "*Not-Found*", "CMAVO", "CMAVO", "xo"},
      {"klama", "GISMU", "go", "GISMU", "GISMU", "klama"},
      {"bapli", "GISMU", "*Not-Found*", "GISMU", "GISMU", "bapli"},
      {"djan", "NAME", "djan", "NAME", "NAME", "djan"},
      {"gy", "QUOTED", "gy", "QUOTED", "QUOTED", "gy"},
      {"brivla", "LUJVO", "predicate+word", "LUJVO", "LUJVO", "brivla"},
      {"ba'urtadji", "LUJVO", "say-aloud+method", "LUJVO", "LUJVO", "ba'urtadji"},
      {"tosmabru", "LUJVO", "*short+mammal", "LUJVO", "LUJVO", "tosmabru"},
      {"tosymabru", "LUJVO", "short+mammal", "LUJVO", "LUJVO", "tosymabru"},
      {"xu'ai", "LUJVO", "xu'ai", "LEhAVLA", "LEhAVLA", "xu'ai"},
      // A borrowed predicate whose front is a root's combining form and "r" or "n".
      {"plisrkiwi", "LUJVO", "apple: kiwi", "LEhAVLA", "LEhAVLA", "plisrkiwi"},
      {"plisnkiwi", "LUJVO", "apple: kiwi", "LEhAVLA", "LEhAVLA", "plisnkiwi"},
      {"plislkiwi", "LUJVO", "plislkiwi", "LEhAVLA", "LEhAVLA", "plislkiwi"},
      {"plisrki", "LUJVO", "apple: ki", "LEhAVLA", "LEhAVLA", "plisrki"},
      {"*klama-1*", "PREP", "goer", "*klama-1*", "PREP", ""},
      {"*klama-9*", "PREP", "", "*klama-9*", "PREP", ""},
      {"KU", "CMAVO", "end-sumti", "KU", "ELIDED", "KU"},
      {"DJAN", "NAME", "DJAN", "NAME", "NAME", "DJAN"},
      {"NASA", "QUOTED", "NASA", "QUOTED", "QUOTED", "NASA"},
  };
  for (const auto& c : cases) {
    TranslatorState state;
    state.word.row[kWordRow] = c.word;
    state.wordClass = wordClassNamed(c.cls);
    lookupByClass(state, *lexicon_);
    EXPECT_EQ(state.word.row[kTranslationRow].str(), c.translation) << c.word;
    EXPECT_EQ(state.word.row[kLabelRow].str(), c.label) << c.word;
    EXPECT_EQ(wordClassName(state.wordClass), c.clsAfter) << c.word;
    EXPECT_EQ(state.word.row[kWordRow].str(), c.wordRowAfter) << c.word;
    // No case in this table is a boundary, so the mark row has to stay empty throughout;
    // BoundaryRows covers the class that writes to it.
    EXPECT_TRUE(state.word.row[kMarkRow].empty()) << c.word;
  }
}

// Codes are compared at full length, trailing blanks included, so a lookup that trimmed them would
// fail here.
TEST_F(ClassLookupTest, CodesComeFromTheLookups) {
  TranslatorState state;
  state.word.row[kWordRow] = "se";
  state.wordClass = WordClass::kCmavo;
  lookupByClass(state, *lexicon_);
  EXPECT_EQ(state.word.code.str(), "m   ");
  // The same state serves both words, so it is emptied first; otherwise the code left by "se"
  // could be mistaken for a result of the second lookup.
  state.word.clear();
  state.word.row[kWordRow] = "klama";
  state.wordClass = WordClass::kGismu;
  lookupByClass(state, *lexicon_);
  EXPECT_EQ(state.word.code.str(), "v            ");
}

// The counterpart of the "KU" row in the table above: with the option at 'N', the value "-e" sets,
// the word keeps its CMAVO class.
TEST_F(ClassLookupTest, ElidedOptionOffShowsTheTerminator) {
  TranslatorState state;
  state.optElided = 'N';
  state.word.row[kWordRow] = "KU";
  state.wordClass = WordClass::kCmavo;
  lookupByClass(state, *lexicon_);
  EXPECT_EQ(state.wordClass, WordClass::kCmavo);
}

// With punctuation off, a boundary turns into one blank in each of the four rows, whatever its
// length. With it on, the delimiters stay in the word row and the mark row takes the same stretch
// of the numbering line.
TEST_F(ClassLookupTest, BoundaryRows) {
  TranslatorState off;
  off.word.row[kWordRow] = ") (";
  off.wordClass = WordClass::kBoundary;
  lookupByClass(off, *lexicon_);
  for (int i = 0; i < kRowCount; ++i) EXPECT_EQ(off.word.row[i].str(), " ") << "row " << i;

  TranslatorState on;
  on.optPunctuation = 'Y';
  on.underLine = " 1  21 3";
  // tokenStart counts from one: column 5 of " 1  21 3" is the '2', and the three characters of ")
  // (" take "21 " from there.
  on.tokenStart = 5;
  on.word.row[kWordRow] = ") (";
  on.wordClass = WordClass::kBoundary;
  lookupByClass(on, *lexicon_);
  EXPECT_EQ(on.word.row[kMarkRow].str(), "21 ");
  EXPECT_EQ(on.word.row[kWordRow].str(), ") (");
  EXPECT_TRUE(on.word.row[kTranslationRow].empty());
  EXPECT_TRUE(on.word.row[kLabelRow].empty());

  // Without a numbering line under it the mark row stays short or empty.
  TranslatorState bare;
  bare.optPunctuation = 'Y';
  bare.tokenStart = 3;
  bare.word.row[kWordRow] = " (";
  bare.wordClass = WordClass::kBoundary;
  lookupByClass(bare, *lexicon_);
  EXPECT_TRUE(bare.word.row[kMarkRow].empty());
}

// A listed place with an empty value still counts as found. Alone it renders as nothing, so
// "*klama-5*" gives "", but beside a part that has text it becomes "-", so "*klama-5/klama-1*"
// gives "-/goer" and the order of the parts stays readable. One listed part is enough to set
// found.
TEST_F(ClassLookupTest, PlaceTagPartsAreJoinedWithSlashes) {
  struct {
    const char* token;
    const char* rendering;
    bool found;
  } const cases[] = {
      {"*klama-1*", "goer", true},
      {"*klama-1/citka-2*", "goer/food", true},
      {"*klama-9/citka-2*", "klama-9/food", true},
      {"*klama-9/citka-9*", "klama-9/citka-9", false},
      {"*klama-5*", "", true},
      {"*klama-5/klama-1*", "-/goer", true},
      {"*klama-1/*", "goer/-", true},
      {"**", "", false},
      {"*", "", false},
  };
  for (const auto& c : cases) {
    // Both outputs start out wrong on purpose, so a call that returns early without setting them,
    // for example on "*" or "**", fails the comparison.
    std::string rendering = "left over";
    bool found = !c.found;
    lookupPlaceTag(lexicon_->prep, c.token, rendering, found);
    EXPECT_EQ(rendering, c.rendering) << c.token;
    EXPECT_EQ(found, c.found) << c.token;
  }
}

// Needs no dictionary, since the spelling alone decides. J and Y pass as last letters while H and
// N do not, and one capital vowel serves as both first and last letter. The leading star keeps
// "*KU*" out.
TEST(ElidedTerminatorTest, CapitalsEndingInAVowelOrANonConsonant) {
  struct {
    const char* word;
    bool elided;
  } const cases[] = {
      {"KU", true},  {"KU'O", true}, {"VAU", true},   {"DJAN", false}, {"BAJ", true},
      {"BAY", true}, {"BAH", false}, {"ku", false},   {"Ku", false},   {"kU", false},
      {"", false},   {"A", true},    {"*KU*", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isElidedTerminator(c.word), c.elided) << c.word;
  }
}

}  // namespace
}  // namespace vin
