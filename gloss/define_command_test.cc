/*
 * Checks the dictionary texts against a small set of definitions compiled in memory, so no data
 * files are needed. Each test builds the set anew and runs a table of inputs with the exact text
 * expected, covering listed words, a compound that has to be derived, and input that must give an
 * empty text.
 */
#include "gloss/define_command.h"

#include <gtest/gtest.h>

#include "lexdata/definition_compiler.h"

namespace vin::gloss {
namespace {

// The checks in here are EXPECT and not ASSERT because a fatal gtest assertion cannot stand in a
// function that returns a value.
Definitions atHand() {
  std::string text;
  // Each table starts with a heading row. klagau is left out of the compounds on purpose, while
  // its parts kla and gau are among the forms, so that it has to be derived.
  EXPECT_EQ(compileDefinitions(
                {"word\tforms\tkeyword\thint\tplaces\tfrequency\n"
                 "klama\tkla\tcome\t\tx1 comes to x2 from x3 via x4 by means x5\t1\n"
                 "bacru\tba'u\tutter\t\tx1 utters x2\t1\n"
                 "notci\tnoi\tmessage\tnote\tx1 is a message about x2 from x3 to x4\t1\n"
                 "gasnu\tgau\tdo\t\tx1 is an agent of event x2\t1\n",
                 "word\tselmaho\tgloss\tdefinition\nmi\tKOhA\tme\tpro-sumti: the speaker\n",
                 "word\tparts\tgloss\tplaces\n"
                 "ba'urnoi\tbacru+notci\tspoken message\t$notci1 $=bacru2 $notci2 $notci3\n",
                 "form\tword\tkeyword\nkla\tklama\tcome\ngau\tgasnu\tdo\n"},
                text),
            "");
  Definitions definitions;
  EXPECT_EQ(readDefinitions(text, definitions), "");
  return definitions;
}

// "MI" shows that the lookup disregards case and that the word is printed as the entry spells it.
// "zarcii" and the empty word have no entry and cannot be split.
TEST(DefineCommand, EveryKindOfEntry) {
  Definitions d = atHand();
  struct Case {
    std::string_view word, text;
  } cases[] = {
      {"klama", "klama  root word \"come\"\n  x1 comes to x2 from x3 via x4 by means x5\n"},
      {"notci", "notci  root word \"message\" (note)\n  x1 is a message about x2 from x3 to x4\n"},
      {"MI", "mi  structure word of class KOhA: me\n  pro-sumti: the speaker\n"},
      {"ba'urnoi",
       "ba'urnoi  compound of bacru+notci: spoken message\n"
       "  x1 = notci x1 = bacru x2\n  x2 = notci x2\n  x3 = notci x3\n"
       "  notci: x1 is a message about x2 from x3 to x4\n  bacru: x1 utters x2\n"},
      {"kla", "kla  combining form of klama\n  x1 comes to x2 from x3 via x4 by means x5\n"},
      {"klagau",
       "klagau  compound not in the lists, of kla+gau (klama+gasnu); its places derived from "
       "its last part\n  x1 = gasnu x1\n  x2 = gasnu x2\n"
       "  klama: x1 comes to x2 from x3 via x4 by means x5\n  gasnu: x1 is an agent of event x2\n"},
      {"zarcii", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(defineText(d, c.word), c.text) << c.word;
}

// klama-6 is past the last place and klama-0 before the first. mi has an entry but no places, and
// the last two annotations lack a number.
TEST(DefineCommand, PlaceLineMarksItsOwnPlace) {
  Definitions d = atHand();
  struct Case {
    std::string_view annotation, line;
  } cases[] = {
      {"klama-2", "klama: x1 comes to \u00bbx2\u00ab from x3 via x4 by means x5"},
      {"klama-5", "klama: x1 comes to x2 from x3 via x4 by means \u00bbx5\u00ab"},
      {"klama-6", ""},
      {"klama-0", ""},
      {"ba'urnoi-3", "ba'urnoi: x1 (notci x1), x2 (notci x2), \u00bbx3\u00ab (notci x3)"},
      {"klagau-1", "klagau: \u00bbx1\u00ab (gasnu x1), x2 (gasnu x2)"},
      {"mi-1", ""},
      {"klama", ""},
      {"klama-x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(placeLineText(d, c.annotation), c.line) << c.annotation;
}

}  // namespace
}  // namespace vin::gloss
