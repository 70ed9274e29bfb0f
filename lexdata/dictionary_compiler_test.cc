// The dictionary compiler: its refusals, the byte layout it writes, the round trip through a
// dump, and the full-size fixtures loaded by the translator's own loaders.
#include "lexdata/dictionary_compiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/scratch_dir.h"
#include "lexdata/combining_forms.h"
#include "lexdata/dictionary.h"
#include "lexdata/sorted_table.h"

namespace vin {
namespace {

// Runs the compiler on small or generated lists, each time in a ScratchDir, and judges it by the
// returned flag, the exact message and the files left behind. repeated and letters build lists
// long enough to reach the capacities. Later tests read the files back three ways: as raw bytes,
// through dumpFile, and through the loaders and searches. The last test compiles twice into one
// directory to see what a failure leaves there.
std::string repeated(int count, const std::function<std::string(int)>& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line(i);
  return text;
}

// Writes i as a base-26 number with the last letter changing fastest: letters(27, 3) is "abb".
// Words of one length are distinct and in ascending order until i reaches 26 to the power of
// length, 17576 for three letters, after which they repeat.
std::string letters(int i, int length) {
  std::string word(static_cast<size_t>(length), 'a');
  for (int k = length - 1; k >= 0; --k, i /= 26)
    word[static_cast<size_t>(k)] = static_cast<char>('a' + i % 26);
  return word;
}

TEST(DictionaryCompilerTest, RefusesListsThatBreakAFormatRule) {
  struct Case {
    const char* name;
    ListKind kind;
    std::string list;
    std::string message;
  } cases[] = {
      {"key longer than its field", ListKind::kCmavo,
       "# comment\n\nabcdefghijklmnopqrstu\tUI\tx\t\n",
       "l.tsv:3: key \"abcdefghijklmnopqrstu\" is longer than its field of 20 characters"},
      {"duplicate key in capitals", ListKind::kGismu,
       "klama\tcome\t1 2 3 4 5\t\nmlatu\tcat\t1 2 0 0 0\t\tKLAMA\n",
       "l.tsv:2: duplicate key \"KLAMA\": the key \"klama\" of line 1 is the same in capitals"},
      {"duplicate form", ListKind::kRafsi, "bri\tbridi\nkla\tklama\nbri\tbrito\n",
       "l.tsv:3: duplicate key \"bri\": the key \"bri\" of line 1 is the same"},
      {"more entries than the capacity", ListKind::kCmavo,
       repeated(651, [](int i) { return letters(i, 3) + "\tUI\tx\t\n"; }),
       "l.tsv:651: more than 650 entries, the capacity of VINCMAVO.DAT"},
      {"more gismu entries than the slots", ListKind::kGismu,
       repeated(1398, [](int i) { return letters(i, 5) + "\tx\t1 2 3 4 5\t\n"; }),
       "l.tsv:1398: more than 1397 entries, the capacity of VINGISMU.DAT"},
      {"more gismu keys than the index holds", ListKind::kGismu,
       repeated(1000,
                [](int i) {
                  return letters(3 * i, 5) + "\tx\t1 2 3 4 5\t\t" + letters(3 * i + 1, 5) + " " +
                         letters(3 * i + 2, 5) + "\n";
                }),
       "l.tsv:667: more than 2000 keys, the capacity of VINGISMU.NDX"},
      {"more MAHOGRI entries than the slots", ListKind::kMahogri,
       repeated(595, [](int i) { return letters(i, 4) + "\tx\t\n"; }),
       "l.tsv:595: more than 594 entries, the capacity of MAHOGRI.DAT"},
      {"more forms than the table holds", ListKind::kRafsi,
       repeated(4301, [](int i) { return letters(i, 4) + "\tbridi\n"; }),
       "l.tsv:4301: more than 4300 forms, the capacity of VINRAFSI.NDX"},
      {"translation longer than its field", ListKind::kCmavo, "la\tLA\tthat-which-is-named-x\t\n",
       "l.tsv:1: translation \"that-which-is-named-x\" is longer than its field of 20 characters"},
      {"label longer than its field", ListKind::kCmavo, "la\tLAhELAhEL\tnamed\t\n",
       "l.tsv:1: label \"LAhELAhEL\" is longer than its field of 8 characters"},
      {"code longer than its field", ListKind::kGismu, "klama\tcome\t1 2 3 4 5\tabcdefghij\n",
       "l.tsv:1: code \"abcdefghij\" is longer than its field of 9 characters"},
      {"places not five integers", ListKind::kGismu, "klama\tcome\t1 2 3 4\t\n",
       "l.tsv:1: places \"1 2 3 4\" are not five integers separated by blanks"},
      {"fields missing", ListKind::kCmavo, "la\tLA\n",
       "l.tsv:1: expected 3 to 4 fields separated by tabs (word, label, translation, code), "
       "found 2"},
      {"form longer than its field", ListKind::kRafsi, "bridib\tbridi\n",
       "l.tsv:1: form \"bridib\" is longer than its field of 5 characters"},
      {"blank key", ListKind::kMahogri, " la\tthe\t\n",
       "l.tsv:1: key \" la\" begins with a blank or control character"},
      {"value holding a semicolon", ListKind::kPrep, "klama-1\tgoer; comer\n",
       "l.tsv:1: value \"goer; comer\" holds a \";\", which ends a value"},
      {"value longer than its field", ListKind::kSebrivla,
       "se klama\t" + std::string(81, 'v') + "\n",
       "l.tsv:1: value \"" + std::string(81, 'v') + "\" is longer than its field of 80 characters"},
      {"duplicate table key", ListKind::kPrep, "klama-1\tgoer\nklama-1\tcomer\n",
       "l.tsv:2: duplicate key \"klama-1\": the key \"klama-1\" of line 1 is the same"},
  };
  for (const Case& c : cases) {
    // A new directory for each case, so the check that it is empty speaks for that case alone.
    ScratchDir dir;
    std::string message;
    EXPECT_FALSE(compileList(c.kind, c.list, "l.tsv", dir.path(), message)) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.name << ": a refused list wrote files";
  }
}

// The other side of the capacity cases above: these lists have exactly as many entries as fit,
// where one more is refused.
TEST(DictionaryCompilerTest, ListsAtTheirCapacitiesAreAccepted) {
  struct Case {
    const char* name;
    ListKind kind;
    std::string list;
  } cases[] = {
      {"cmavo", ListKind::kCmavo,
       repeated(650, [](int i) { return letters(i, 3) + "\tUI\tx\t\n"; })},
      {"gismu", ListKind::kGismu,
       repeated(1397,
                [](int i) {
                  // Main keys take the even numbers and further keys the odd ones, so they can't
                  // clash. The trailing tab leaves the code empty.
                  std::string line = letters(2 * i, 5) + "\tx\t1 2 3 4 5\t";
                  // 603 further keys on top of 1397 main keys make exactly 2000, filling the index
                  // and the data file at once. The second tab opens the fifth field, and lines
                  // without it have four.
                  if (i < 603) line += "\t" + letters(2 * i + 1, 5);
                  return line + "\n";
                })},
      {"mahogri", ListKind::kMahogri,
       repeated(594, [](int i) { return letters(i, 4) + "\tx\t\n"; })},
      {"rafsi", ListKind::kRafsi,
       repeated(4300, [](int i) { return letters(i, 4) + "\tbridi\n"; })},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::string message;
    EXPECT_TRUE(compileList(c.kind, c.list, "l.tsv", dir.path(), message))
        << c.name << ": " << message;
  }
}

TEST(DictionaryCompilerTest, RecordsAreLaidOutByteForByte) {
  ScratchDir dir;
  std::string message;
  ASSERT_TRUE(compileList(ListKind::kCmavo, "se\tSE\t2nd-conv\tm\n", "l.tsv", dir.path(), message));
  std::string data = dir.read("VINCMAVO.DAT");
  std::string index = dir.read("VINCMAVO.NDX");
  // One entry still takes a whole 512-byte record in each file.
  ASSERT_EQ(data.size(), 512u);
  ASSERT_EQ(index.size(), 512u);
  // Text fields start with a length byte. The label begins at offset 5, so the headword has one
  // length byte and room for four characters.
  EXPECT_EQ(data.substr(0, 3), std::string("\x02se", 3));
  EXPECT_EQ(data.substr(5, 3), std::string("\x02SE", 3));
  // The literal is split because a hex escape takes in every hex digit that follows: "\x082nd"
  // would read the 2 as part of the escape. The length byte 8 and the eight characters make nine
  // bytes.
  EXPECT_EQ(data.substr(14, 9), std::string("\x08"
                                            "2nd-conv",
                                            9));
  // The translation takes 21 bytes from offset 14, which puts the code at 35. The code has no
  // length byte and is filled up with blanks to four characters.
  EXPECT_EQ(data.substr(35, 4), "m   ");
  EXPECT_EQ(data.substr(39), std::string(512 - 39, '\0'));  // the other slots are blank
  EXPECT_EQ(index.substr(0, 3), std::string("\x02se", 3));
  // The entry number follows the 21 bytes of the key, low byte first, and is 1 for the first
  // entry. The length is passed explicitly because the literal holds a zero byte.
  EXPECT_EQ(index.substr(21, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(index.substr(23), std::string(512 - 23, '\0'));

  // The lines are out of order and only one has its own ";", so the result shows both the sorting
  // and that each value ends in a single ";".
  ASSERT_TRUE(compileList(ListKind::kPrep, "b\tsecond\na\tfirst;\n", "l.tsv", dir.path(), message));
  std::string table = dir.read("PREP.TXT");
  // The header line is 255 characters plus CR LF, which is 257. The entries "a", tab, "first;" and
  // "b", tab, "second;" take 10 and 11 bytes with their line ends.
  ASSERT_EQ(table.size(), 257u + 10u + 11u);
  EXPECT_EQ(table.find('\n'), 256u);  // the first line, not an entry, fills a window
  EXPECT_EQ(table.substr(257), "a\tfirst;\r\nb\tsecond;\r\n");
}

TEST(DictionaryCompilerTest, DumpsGiveTheListsBack) {
  // Each list must come back unchanged, so it is written the way a dump gives it. Forms and table
  // lines stand in sorted order because their files store them so, while the indexed dictionaries
  // keep list order. "bu'upre" is longer than its headword field and can return whole only from
  // the index, and the blank after "something" must survive.
  struct Case {
    ListKind kind;
    const char* file;
    std::string list;
  } cases[] = {
      {ListKind::kCmavo, "VINCMAVO.DAT",
       "se\tSE\t2nd-conv\tm\nzo'e\tKOhA\tsomething \t\nbu'upre\tUI\ta long key\tmxyz\n"},
      {ListKind::kGismu, "VINGISMU.DAT",
       "mlatu\tcat\t1 2 0 0 0\t\nklama\tcome\t1 2 3 4 5\tabcdefghi\tbrodo klamna\n"},
      {ListKind::kMahogri, "MAHOGRI.DAT", "se.i\tconverted-link\tm\nsepa\tone-conv\t\n"},
      {ListKind::kRafsi, "VINRAFSI.NDX", "ba'u\tbacru\nbri\tbridi\nkla\tklama\n"},
      {ListKind::kPrep, "PREP.TXT", "klama-1\tgoer\nklama-2\tdestination \n"},
      {ListKind::kSebrivla, "SEBRIVLA.TXT", "se klama\tdestination-of\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::string message;
    ASSERT_TRUE(compileList(c.kind, c.list, "l.tsv", dir.path(), message)) << message;
    std::string listing;
    EXPECT_TRUE(dumpFile(dir.file(c.file), listing, message)) << c.file << ": " << message;
    EXPECT_EQ(listing, c.list) << c.file;
  }
  ScratchDir dir;
  std::string message;
  ASSERT_TRUE(compileList(ListKind::kGismu, "klama\tcome\t1 2 3 4 5\t\tklamna\n", "l.tsv",
                          dir.path(), message));
  std::string listing;
  EXPECT_TRUE(dumpFile(dir.file("VINGISMU.NDX"), listing, message));
  // Both keys name entry 1, since a further key shares the data entry of its line.
  EXPECT_EQ(listing, "klama\t1\nklamna\t1\n");
  // No such file was created here: the expected refusal concerns the name, not the contents.
  EXPECT_FALSE(dumpFile(dir.file("list.tsv"), listing, message));
  EXPECT_EQ(message, "cannot tell the format of " + dir.file("list.tsv") +
                         " from its name (VINCMAVO, VINGISMU or MAHOGRI .NDX/.DAT, VINRAFSI.NDX, "
                         "PREP.TXT, SEBRIVLA.TXT)");
}

TEST(DictionaryCompilerTest, AFailedWriteOfTheDumpIsReported) {
  std::string message;
  // Opening /dev/full works and writes to it fail with a full disk. A short text sits in the stdio
  // buffer at first, so the error shows only once it is flushed.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_FALSE(writeListing(full, "klama\t1\n", message));
  std::fclose(full);
  EXPECT_EQ(message, "cannot write the dump: File error 101. Disk write error - disk full");
  // The same text to a device that accepts everything, to show that the refusal above came from
  // the disk and not from the listing.
  std::FILE* null = std::fopen("/dev/null", "w");
  ASSERT_NE(null, nullptr);
  EXPECT_TRUE(writeListing(null, "klama\t1\n", message));
  std::fclose(null);
}

TEST(DictionaryCompilerTest, FullSizeFixturesLoadAndEveryKeyIsFound) {
  ScratchDir dir;
  std::string message;
  // Stops the test on failure, because everything below loads the files written here.
  ASSERT_TRUE(writeFixture(dir.path(), message)) << message;
  Dictionary cmavo(kCmavoLayout, dir.path());
  Dictionary gismu(kGismuLayout, dir.path());
  Dictionary mahogri(kMahogriLayout, dir.path());
  for (Dictionary* d : {&cmavo, &gismu, &mahogri}) {
    loadData(*d);
    loadIndex(*d);
  }
  CombiningFormTable forms;
  loadCombiningForms(forms, dir.file("VINRAFSI.NDX"));
  EXPECT_EQ(cmavo.index.count, 650);
  // More keys than data slots: 603 of the 2000 are further keys of the 1397 entries.
  EXPECT_EQ(gismu.index.count, 2000);
  EXPECT_EQ(gismu.data.slotCount, 1397);
  EXPECT_EQ(mahogri.data.slotCount, 594);
  EXPECT_EQ(forms.count, 4300);
  for (const Dictionary* d : {&cmavo, &gismu, &mahogri}) {
    // indexKey counts from 0 and findKey from 1, hence i + 1. Looking up every key also tests the
    // sort order, since a key out of place could be missed by the search.
    for (int i = 0; i < d->index.count; ++i) {
      std::string_view key = indexKey(d->index, i);
      EXPECT_EQ(findKey(d->index, key), i + 1) << d->layout->indexName << " " << key;
    }
  }
  for (int i = 0; i < forms.count; ++i) {
    // formAt and findForm both count from 1, so position i + 1 must lead back to itself.
    EXPECT_EQ(findForm(forms, formAt(forms, i + 1)), i + 1);
  }
  SortedTable prep;
  openTable(prep, dir.file("PREP.TXT"), TableChecks::kChecked);
  std::string value;
  bool found = false;
  findInTable(prep, "klama-1", value, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(value, "klama-place-1");
}

// A compile that cannot finish leaves the data files of the last good compile: a list that is
// not a file is refused before anything is written, and a file that cannot be written keeps
// its partner from being replaced.
TEST(DictionaryCompilerTest, AFailedCompileLeavesThePreviousFiles) {
  ScratchDir dir;
  std::string message;
  ASSERT_TRUE(compileList(ListKind::kCmavo, "mi\tKOhA\tme\n", "cmavo.tsv", dir.path(), message))
      << message;
  // Kept as the reference: the failed compiles below must leave these bytes in place.
  std::string index = dir.read("VINCMAVO.NDX");
  std::string data = dir.read("VINCMAVO.DAT");

  // The scratch directory itself is given as the list.
  EXPECT_FALSE(compileListFile(ListKind::kCmavo, dir.path(), dir.path(), message));
  EXPECT_EQ(message, dir.path() + " is not a list file (a directory); nothing compiled");
  EXPECT_EQ(dir.read("VINCMAVO.NDX"), index);
  EXPECT_EQ(dir.read("VINCMAVO.DAT"), data);

  // A directory now has the name of the data file, so that file can't be written although the
  // index could be.
  std::filesystem::remove(dir.file("VINCMAVO.DAT"));
  std::filesystem::create_directory(dir.file("VINCMAVO.DAT"));
  EXPECT_FALSE(compileList(ListKind::kCmavo, "do\tKOhA\tyou\n", "cmavo.tsv", dir.path(), message));
  EXPECT_EQ(message,
            "cannot write " + dir.file("VINCMAVO.DAT") + ": File access denied - invalid i/o mode");
  // The index comes before the data file in the build order, so it would hold the new key "do" if
  // each file were put in place as soon as it was written.
  EXPECT_EQ(dir.read("VINCMAVO.NDX"), index);
  // Also catches a file written beside its target and not removed after the failure.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "VINCMAVO.NDX" || name == "VINCMAVO.DAT") << name << " left behind";
  }
}

}  // namespace
}  // namespace vin
