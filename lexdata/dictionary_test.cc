// The indexed dictionaries: the probe order of the search, placeholders and blank slots,
// letter case, what hits and misses hand back, and the failures at start-up.
#include "lexdata/dictionary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/io_result.h"
#include "common/scratch_dir.h"
#include "lexdata/dictionary_compiler.h"

namespace vin {
namespace {

// Compiles a list into the scratch directory and loads the dictionary from it.
void compileAndLoad(const ScratchDir& dir, ListKind kind, const std::string& list,
                    Dictionary& dictionary) {
  std::string message;
  // A failed ASSERT in a helper leaves only the helper, so the calling test still runs on. The
  // dictionary must have been built on the same directory, or it would not find the files compiled
  // here.
  ASSERT_TRUE(compileList(kind, list, "test.tsv", dir.path(), message)) << message;
  loadData(dictionary);
  loadIndex(dictionary);
}

// The i-th of the two-letter keys aa, ab, ..., in sorted order.
std::string twoLetters(int i) {
  // Counting starts at 1: 1 gives "aa", 26 "az", 27 "ba" and 650 "yz". The keys therefore rise
  // with i, and "zz" stays free as a key beyond them all.
  return {static_cast<char>('a' + (i - 1) / 26), static_cast<char>('a' + (i - 1) % 26)};
}

// Row 3 reads "ac", "L3", "t3", "c". The number in the translation lets a test tell which entry a
// lookup reached.
std::string cmavoList(int count) {
  std::string list;
  for (int i = 1; i <= count; ++i) {
    std::string word = twoLetters(i);
    list += word + "\tL" + std::to_string(i) + "\tt" + std::to_string(i) + "\tc\n";
  }
  return list;
}

TEST(DictionaryTest, FindKeyOnIndexesOfZeroOneTwoAndManyKeys) {
  // Small counts try the ends of the search, 22 fills one index record exactly, 23 starts a
  // second, and 650 is the full cmavo capacity.
  for (int count : {0, 1, 2, 3, 4, 5, 22, 23, 100, 650}) {
    // A new directory for each count keeps files of the previous round out of this one.
    ScratchDir dir;
    Dictionary cmavo(kCmavoLayout, dir.path());
    compileAndLoad(dir, ListKind::kCmavo, cmavoList(count), cmavo);
    ASSERT_EQ(cmavo.index.count, count);
    for (int i = 1; i <= count; ++i) {
      std::string word = twoLetters(i);
      std::string translation, label, code;
      bool found = false;
      lookupCmavo(cmavo, word, translation, label, code, found);
      EXPECT_TRUE(found) << count << " keys, key " << word;
      EXPECT_EQ(translation, "t" + std::to_string(i)) << count << " keys, key " << word;
      // Keys that sort before, between and after the stored ones.
      std::string after = word;
      // "aa" becomes "aaa", which sorts between "aa" and "ab" and cannot be stored, since the
      // stored keys have two letters.
      after += 'a';
      EXPECT_EQ(findKey(cmavo.index, after), 0) << count << " keys, " << after;
    }
    // findKey answers 0 for a miss. The three keys here fall outside the stored range: the empty
    // string and "0" sort before "aa", "zz" after "yz".
    EXPECT_EQ(findKey(cmavo.index, ""), 0) << count << " keys, empty key";
    EXPECT_EQ(findKey(cmavo.index, "0"), 0) << count << " keys, key before all";
    EXPECT_EQ(findKey(cmavo.index, "zz"), 0) << count << " keys, key after all";
  }
}

TEST(DictionaryTest, LetterCaseIsIgnoredAndLongKeysAreNeverFound) {
  ScratchDir dir;
  Dictionary gismu(kGismuLayout, dir.path());
  compileAndLoad(dir, ListKind::kGismu,
                 "klama\tcome\t1 2 3 4 5\tabcdefghi\tKlamna\n"
                 "mlatu\tcat\t1 2 0 0 0\t\n",
                 gismu);
  // "klamna" is the further key of the first row, given there as "Klamna". "klam" and "klamaa" are
  // one letter short and one too long, and the last word has 21 letters, one more than an index
  // key can hold.
  struct Case {
    const char* word;
    bool found;
  } cases[] = {
      {"klama", true}, {"KLAMA", true}, {"kLaMa", true},   {"klamna", true},
      {"MLATU", true}, {"klam", false}, {"klamaa", false}, {"klamaklamaklamaklamak", false}};
  for (const Case& c : cases) {
    std::string translation, code;
    // Starting from the opposite of the expected value shows that the lookup sets found itself, on
    // a hit and on a miss.
    bool found = !c.found;
    lookupGismu(gismu, c.word, translation, code, found);
    EXPECT_EQ(found, c.found) << c.word;
  }
}

TEST(DictionaryTest, HitsAndMissesHandBackTheirFields) {
  ScratchDir dir;
  Dictionary cmavo(kCmavoLayout, dir.path());
  compileAndLoad(dir, ListKind::kCmavo,
                 "se\tSE\t2nd-conv  \tm\n"
                 "zo'e\tKOhA\t   \t\n",
                 cmavo);
  std::string translation, label, code;
  bool found = false;
  lookupCmavo(cmavo, "se", translation, label, code, found);
  EXPECT_TRUE(found);
  // The list had two blanks after the translation, which do not come back, while the code below
  // returns padded to its four characters.
  EXPECT_EQ(translation, "2nd-conv");
  EXPECT_EQ(label, "SE");
  EXPECT_EQ(code, "m   ");
  lookupCmavo(cmavo, "zo'e", translation, label, code, found);
  EXPECT_TRUE(found);
  // A translation of nothing but blanks comes back empty and still counts as found, so an empty
  // translation is no sign of a miss.
  EXPECT_EQ(translation, "");
  lookupCmavo(cmavo, "xu", translation, label, code, found);
  EXPECT_FALSE(found);
  // A miss overwrites the strings left by the earlier hits with fixed texts, so callers reusing
  // their variables see no stale fields.
  EXPECT_EQ(translation, "*Not-Found*");
  EXPECT_EQ(label, "CMAVO");
  EXPECT_EQ(code, "    ");

  Dictionary gismu(kGismuLayout, dir.path());
  compileAndLoad(dir, ListKind::kGismu, "klama\tcome\t1 2 3 4 5\tabcdefghi\n", gismu);
  lookupGismu(gismu, "klama", translation, code, found);
  // The file stores nine code characters, yet the lookup hands back 13: the nine and four blanks.
  // A miss gives 13 blanks.
  EXPECT_EQ(code, "abcdefghi    ");
  lookupGismu(gismu, "gerku", translation, code, found);
  EXPECT_EQ(translation, "*Not-Found*");
  EXPECT_EQ(code, std::string(13, ' '));

  Dictionary mahogri(kMahogriLayout, dir.path());
  compileAndLoad(dir, ListKind::kMahogri, "se.i\tconverted-link\tmx\n", mahogri);
  lookupMahogri(mahogri, "SE.I", translation, code, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(translation, "converted-link");
  EXPECT_EQ(code, "mx  ");
}

TEST(DictionaryTest, EntriesAreNumberedAcrossRecords) {
  ScratchDir dir;
  Dictionary cmavo(kCmavoLayout, dir.path());
  compileAndLoad(dir, ListKind::kCmavo, cmavoList(14), cmavo);
  // slotCount covers blank slots too: 14 entries need a second record, whose other 12 slots are
  // blank but counted.
  EXPECT_EQ(cmavo.data.slotCount, 26);  // two whole records of 13
  std::string translation, label, code;
  bool found = false;
  lookupCmavo(cmavo, "an", translation, label, code, found);  // entry 14: record 2, slot 1
  EXPECT_EQ(translation, "t14");
}

// Index and data records written by hand, for what the compiler never writes.
struct HandMade {
  std::vector<unsigned char> index;
  std::vector<unsigned char> data;
};

// position counts from 0 over the whole file, so 22 is the first slot of the second record. The
// file grows by whole records of zeros, and a position that is skipped therefore reads as a
// placeholder with entry number 0.
void putKey(HandMade& files, size_t position, const std::string& key, int16_t number) {
  size_t record = position / kIndexEntriesPerRecord;
  if (files.index.size() < (record + 1) * kDictionaryRecordSize) {
    files.index.resize((record + 1) * kDictionaryRecordSize, 0);
  }
  // The address is taken after the resize, which may have moved the buffer.
  putIndexEntry(files.index.data() + record * kDictionaryRecordSize,
                position % kIndexEntriesPerRecord, {key, number});
}

// slot counts from 0, so it holds entry slot + 1. Skipped slots stay zero and read as blank, and
// the places are left at zero.
void putGismu(HandMade& files, size_t slot, const std::string& word, const std::string& gloss) {
  size_t record = slot / kGismuLayout.entriesPerRecord;
  if (files.data.size() < (record + 1) * kDictionaryRecordSize) {
    files.data.resize((record + 1) * kDictionaryRecordSize, 0);
  }
  DataEntry entry;
  entry.headword = word;
  entry.translation = gloss;
  entry.code = "g";
  putDataEntry(kGismuLayout,
               files.data.data() + record * kDictionaryRecordSize +
                   (slot % kGismuLayout.entriesPerRecord) * kGismuLayout.entrySize,
               entry);
}

// Writes the names that kGismuLayout looks for, so the dictionary must use that layout and this
// directory. Empty vectors give files of zero bytes, not missing ones.
void loadHandMade(const ScratchDir& dir, const HandMade& files, Dictionary& gismu) {
  dir.write("VINGISMU.NDX", std::string(files.index.begin(), files.index.end()));
  dir.write("VINGISMU.DAT", std::string(files.data.begin(), files.data.end()));
  loadData(gismu);
  loadIndex(gismu);
}

TEST(DictionaryTest, PlaceholdersBlankSlotsAndSlotsNeverLoaded) {
  ScratchDir dir;
  HandMade files;
  // Writes entries 1 to 7 without 5, all in one record, so 11 slots get loaded.
  for (size_t slot = 0; slot < 7; ++slot) {
    if (slot != 4)
      putGismu(files, slot, "w" + std::to_string(slot + 1), "t" + std::to_string(slot + 1));
  }
  // Slot 5 is blank, yet the next entry is still entry 6.
  putKey(files, 0, "aaaaa", 1);
  putKey(files, 1, "bbbbb", 0);   // placeholder
  putKey(files, 2, "ccccc", -1);  // placeholder
  putKey(files, 3, "ddddd", 5);   // names the blank slot
  putKey(files, 4, "eeeee", 6);
  putKey(files, 5, "fffff", 12);  // past the 11 slots loaded
  putKey(files, 6, "ggggg", 7);
  Dictionary gismu(kGismuLayout, dir.path());
  loadHandMade(dir, files, gismu);
  // Of seven keys the two placeholders are dropped. The keys naming the blank slot and slot 12 are
  // still loaded and turn into misses only at lookup.
  EXPECT_EQ(gismu.index.count, 5);
  struct Case {
    const char* key;
    bool found;
    const char* translation;
  } cases[] = {{"aaaaa", true, "t1"},
               {"bbbbb", false, "*Not-Found*"},
               {"ccccc", false, "*Not-Found*"},
               {"ddddd", false, "*Not-Found*"},
               {"eeeee", true, "t6"},
               {"fffff", false, "*Not-Found*"},
               {"ggggg", true, "t7"}};
  for (const Case& c : cases) {
    std::string translation, code;
    bool found = !c.found;
    lookupGismu(gismu, c.key, translation, code, found);
    EXPECT_EQ(found, c.found) << c.key;
    EXPECT_EQ(translation, c.translation) << c.key;
  }
}

TEST(DictionaryTest, LengthBytesLargerThanTheirFieldAreClamped) {
  ScratchDir dir;
  HandMade files;
  putGismu(files, 0, "klama", "come");
  files.data[6] = 200;  // translation length byte
  // Fills bytes 7 to 26, the whole translation field, so the clamped text is known to be 20 times
  // "x".
  std::memset(files.data.data() + 7, 'x', 20);
  putKey(files, 0, "klama", 1);
  files.index[0] = 250;  // key length byte
  Dictionary gismu(kGismuLayout, dir.path());
  loadHandMade(dir, files, gismu);
  ASSERT_EQ(gismu.index.count, 1);
  EXPECT_EQ(indexKey(gismu.index, 0).size(), 20u);
  std::string translation, code;
  bool found = false;
  // The search uses the key as loaded: with its length clamped to 20 it takes in the bytes after
  // "klama" and no longer equals that word.
  lookupGismu(gismu, indexKey(gismu.index, 0), translation, code, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(translation, std::string(20, 'x'));
}

TEST(DictionaryTest, AnEmptyIndexFileFindsNothing) {
  ScratchDir dir;
  HandMade files;
  Dictionary gismu(kGismuLayout, dir.path());
  loadHandMade(dir, files, gismu);
  // Both files exist with no records, which loads as zero counts. The lookup must then answer
  // without any key to probe.
  EXPECT_EQ(gismu.index.count, 0);
  EXPECT_EQ(gismu.data.slotCount, 0);
  std::string translation, code;
  bool found = true;
  lookupGismu(gismu, "klama", translation, code, found);
  EXPECT_FALSE(found);
}

TEST(DictionaryTest, StartUpFailuresAreReturnedWithTheirReports) {
  ScratchDir dir;
  HandMade over;
  // The bound is inclusive, so 2001 keys are written, one more than the index may hold.
  for (size_t i = 0; i <= static_cast<size_t>(kGismuIndexCapacity); ++i) {
    putKey(over, i, "k" + std::to_string(100000 + i), 1);
  }
  dir.write("VINGISMU.NDX", std::string(over.index.begin(), over.index.end()));
  // One whole record and 88 bytes of a second, so reading the second record runs past the end of
  // the file.
  dir.write("VINCMAVO.NDX", std::string(600, '\0'));
  HandMade tooManySlots;
  // Slot 1397, counted from 0, is the first of the 128th record, while the capacity ends with the
  // 127th.
  putGismu(tooManySlots, static_cast<size_t>(kGismuDataCapacity), "klama", "come");
  dir.write("VINGISMU.DAT", std::string(tooManySlots.data.begin(), tooManySlots.data.end()));
  struct Case {
    const char* name;
    std::function<LoadStatus()> step;
    LoadEnd end;
    int code;             // pending in the I/O result
    std::string message;  // the over-capacity message
  } cases[] = {
      {"missing data file",
       [&] {
         // No Mahogri file is written to this directory, so both of its names are missing.
         Dictionary d(kMahogriLayout, dir.path());
         return loadData(d);
       },
       LoadEnd::kFileError, kFileNotFound, ""},
      {"missing index file",
       [&] {
         Dictionary d(kMahogriLayout, dir.path());
         return loadIndex(d);
       },
       LoadEnd::kFileError, kFileNotFound, ""},
      {"short record",
       [&] {
         Dictionary d(kCmavoLayout, dir.path());
         return loadIndex(d);
       },
       LoadEnd::kFileError, kReadPastEnd, ""},
      {"a directory",
       [&] {
         Dictionary d(kMahogriLayout, dir.path());
         // Points the index name at the directory itself, which exists but cannot be read as a
         // file.
         d.indexName = dir.path();
         return loadIndex(d);
       },
       LoadEnd::kFileError, kAccessDenied, ""},
      {"too many keys",
       [&] {
         Dictionary d(kGismuLayout, dir.path());
         return loadIndex(d);
       },
       LoadEnd::kOverCapacity, 0,
       "\n" + dir.file("VINGISMU.NDX") +
           " holds more than 2000 entries, the most the translator can keep\n\n"},
      {"too many slots",
       [&] {
         Dictionary d(kGismuLayout, dir.path());
         return loadData(d);
       },
       LoadEnd::kOverCapacity, 0,
       "\n" + dir.file("VINGISMU.DAT") +
           " holds more than 1397 entries, the most the translator can keep\n\n"},
  };
  for (const Case& c : cases) {
    // The steps are stored as functions so that each load runs here, just before its own I/O
    // result is read.
    LoadStatus status = c.step();
    EXPECT_EQ(status.end, c.end) << c.name;
    EXPECT_EQ(IOResult(), c.code) << c.name;
    if (c.end == LoadEnd::kOverCapacity) {
      EXPECT_EQ(overCapacityMessage(status), c.message) << c.name;
    }
  }
}

TEST(DictionaryTest, ADataFileOfWholeCapacityLoads) {
  ScratchDir dir;
  HandMade files;
  // The last permitted slot, 1396 counted from 0, makes the file exactly 127 records. Its entry
  // number is 1397, and the slots before it are blank.
  putGismu(files, static_cast<size_t>(kGismuDataCapacity - 1), "klama", "come");
  putKey(files, 0, "klama", kGismuDataCapacity);
  Dictionary gismu(kGismuLayout, dir.path());
  loadHandMade(dir, files, gismu);
  EXPECT_EQ(gismu.data.slotCount, kGismuDataCapacity);
  std::string translation, code;
  bool found = false;
  lookupGismu(gismu, "klama", translation, code, found);
  EXPECT_EQ(translation, "come");
}

}  // namespace
}  // namespace vin
