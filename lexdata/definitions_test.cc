/*
 * Checks the path from the public word lists to answered lookups, using a few sample rows in place
 * of the real lists. The samples go through the compiler and its text through the reader, and the
 * resulting dictionary serves the lookup and compound tests. The place parsers are also tried
 * directly on short strings. The last test feeds broken files to the reader and broken lists to
 * the compiler and compares the whole error text, so a change of wording there has to be made here
 * too.
 */
#include "lexdata/definitions.h"

#include <gtest/gtest.h>

#include "lexdata/definition_compiler.h"

namespace vin {
namespace {

// The places column is prose with slashes and brackets, which placeCount has to read through;
// klama names five places and gasnu two, and later tests count on both.
constexpr std::string_view kRoots =
    "word\tforms\tkeyword\thint\tplaces\tfrequency\n"
    "klama\tkla\tcome\t\tx1 comes/goes to destination x2 from origin x3 via route x4 using "
    "means/vehicle x5\t1399\n"
    "bacru\tba'u\tutter\t\tx1 utters verbally/says/phonates/speaks [vocally makes sound] x2\t386\n"
    "notci\tnoi\tmessage\t\tx1 is a message/notice about subject x2 from author x3 to "
    "intended audience x4\t40\n"
    "gasnu\tgau\tdo\t\tx1 [person/agent] is an agentive cause of event x2\t142\n";
// "noi" is here and in kForms as well, so that one word gets two entries.
constexpr std::string_view kStructure =
    "word\tselmaho\tgloss\tdefinition\n"
    "mi\tKOhA\tme\tpro-sumti: the one speaking\n"
    "noi\tNOI\tincidental which\tincidental relative clause\n";
// Holds "ba'urnoi" only; "klagau" must stay out of it, since a later test needs a compound that no
// list has.
constexpr std::string_view kCompounds =
    "word\tparts\tgloss\tplaces\n"
    "ba'urnoi\tbacru+notci\tspoken message\t$notci1 $=bacru2 $notci2 $notci3 $=bacru1 $notci4\n";
constexpr std::string_view kForms =
    "form\tword\tkeyword\n"
    "kla\tklama\tcome\n"
    "gau\tgasnu\tdo\n"
    "noi\tnotci\tmessage\n";

// Compiles and reads back, so each test that calls it also checks that the compiler writes what
// the reader accepts. It uses EXPECT because the ASSERT macros need a function returning void.
Definitions compiled() {
  std::string text;
  EXPECT_EQ(compileDefinitions({kRoots, kStructure, kCompounds, kForms}, text), "");
  Definitions definitions;
  EXPECT_EQ(readDefinitions(text, definitions), "");
  return definitions;
}

TEST(Definitions, CompiledListsAnswerEveryKindOfWord) {
  Definitions d = compiled();
  // Capitals on purpose: the entry is "klama", so this passes only through the second search in
  // small letters.
  std::vector<const DefinitionEntry*> klama = findDefinitions(d, "KLAMA");
  ASSERT_EQ(klama.size(), 1u);
  EXPECT_EQ(klama[0]->kind, DefinitionKind::kRoot);
  EXPECT_EQ(klama[0]->fields[0], "come");
  EXPECT_EQ(placeCount(klama[0]->fields[2]), 5);
  // A form that is also a structure word answers both, the structure word first.
  std::vector<const DefinitionEntry*> noi = findDefinitions(d, "noi");
  // findDefinitions keeps file order and the reader accepts equal words in any order, so this pins
  // the order in which the compiler writes them.
  ASSERT_EQ(noi.size(), 2u);
  EXPECT_EQ(noi[0]->kind, DefinitionKind::kStructureWord);
  EXPECT_EQ(noi[1]->kind, DefinitionKind::kForm);
  EXPECT_EQ(noi[1]->fields[0], "notci");
  std::vector<const DefinitionEntry*> noi2 = findDefinitions(d, "ba'urnoi");
  ASSERT_EQ(noi2.size(), 1u);
  EXPECT_EQ(noi2[0]->fields[0], "bacru+notci");
  EXPECT_TRUE(findDefinitions(d, "zarcii").empty());
}

TEST(Definitions, CompoundPlacesNameEveryPartsPlace) {
  std::vector<CompoundPlace> places = readCompoundPlaces("$notci1 $=bacru2 $notci2 $=bacru1");
  // Four items make two places, as each "$=" joins the item before it.
  ASSERT_EQ(places.size(), 2u);
  ASSERT_EQ(places[0].size(), 2u);
  EXPECT_EQ(places[0][1].root, "bacru");
  EXPECT_EQ(places[0][1].place, 2);
  EXPECT_EQ(places[1][1].place, 1);
  // In turn: no root name, no number, a place below 1, and a letter after the number.
  for (std::string_view broken : {"$1", "$notci", "$notci0", "$notci1x"}) {
    EXPECT_TRUE(readCompoundPlaces(broken).empty()) << broken;
  }
  // "x1(s)" counts because a bracket ends the word, while "max1" and "x10" do not.
  struct Case {
    std::string_view places;
    int count;
  } counts[] = {{"x1 is a banana of species x2", 2}, {"x1(s) is a mark on x2 of x3", 3},
                {"no places", 0}, {"max1 x10 x1", 1}};
  for (const Case& c : counts) EXPECT_EQ(placeCount(c.places), c.count) << c.places;
}

TEST(Definitions, UnlistedCompoundTakesItsHeadsPlaces) {
  Definitions d = compiled();
  DerivedCompound klagau = deriveCompound(d, "klagau");
  // Both roots come from form entries, kla to klama and gau to gasnu; the two places are those of
  // gasnu, the last part.
  EXPECT_EQ(klagau.roots, (std::vector<std::string>{"klama", "gasnu"}));
  ASSERT_EQ(klagau.places.size(), 2u);
  EXPECT_EQ(klagau.places[1][0].root, "gasnu");
  // A four-letter form stands for the root it starts.
  DerivedCompound gaukla = deriveCompound(d, "gaurklama");
  // With klama last, the same two roots give five places instead of two.
  ASSERT_EQ(gaukla.places.size(), 5u);
  DerivedCompound unknown = deriveCompound(d, "zarcii");
  EXPECT_TRUE(unknown.places.empty());
  // A root alone has one part, and deriveCompound needs at least two.
  EXPECT_TRUE(deriveCompound(d, "klama").roots.empty());
}

TEST(Definitions, BrokenFilesAndListsAreRefused) {
  std::string header = std::string(kDefinitionHeader) + "\n";
  // Exactly at the limit, so it is accepted; the case with one more character is refused.
  std::string longest(kDefinitionFieldCapacity, 'a');
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "line 1: not a definition file (its first line is not \"# vindrer definitions 1\")"},
      {header + "mi\tcmavo\tKOhA\tme\tthe speaker\n", ""},
      {header + "mi\tcmavo\tKOhA\tme\n", "line 2: a cmavo entry has 5 fields, not 4"},
      {header + "mi\tword\n", "line 2: no kind of entry (root, cmavo, lujvo or form) after the word"},
      {header + "\tform\tklama\n", "line 2: no word"},
      {header + "zu\tform\tklama\nmi\tform\tklama\n", "line 3: \"mi\" is out of order"},
      {header + "kla\tform\t" + longest + "\n", ""},
      {header + "kla\tform\t" + longest + "a\n",
       "line 2: a field is longer than 240 characters"},
  };
  for (const Case& c : cases) {
    Definitions d;
    EXPECT_EQ(readDefinitions(c.text, d), c.error) << c.text.substr(0, 60);
  }
  std::string many = header;
  for (size_t i = 0; i <= kDefinitionEntryCapacity; ++i) many += "a\tform\tb\n";
  Definitions d;
  EXPECT_EQ(readDefinitions(many, d), "line 16386: more than 16384 entries, the capacity of a definition file");
  // Each line "a, TAB, form, TAB, b, newline" is 9 bytes, so this removes one entry and leaves
  // exactly 16384. `d` still holds entries from the refused read, which the reader clears first.
  many.resize(many.size() - 9);
  EXPECT_EQ(readDefinitions(many, d), "");

  std::string out;
  EXPECT_EQ(compileDefinitions({kRoots, kStructure, kCompounds, "keyword\n"}, out),
            "forms.tsv:1: the header line does not start with \"form\"");
  EXPECT_EQ(compileDefinitions({"word\n\x04\n", kStructure, kCompounds, kForms}, out),
            "roots.tsv:1: the header names 1 columns, the list has 5 or more");
  EXPECT_EQ(compileDefinitions({kRoots, "word\tselmaho\tgloss\tdefinition\nmi\tKOhA\n",
                                kCompounds, kForms},
                               out),
            "structure-words.tsv:2: 2 fields, the header has 4");
}

}  // namespace
}  // namespace vin
