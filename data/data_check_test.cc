// The check of the vocabulary the build compiles into the run directory: every file within the
// capacity the translator loads and in the order its search relies on, every listed word in its
// index, and real lookups through lexon3 on small formatted parses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/binary_field.h"
#include "common/scratch_dir.h"
#include "common/text.h"

namespace vin {
namespace {

namespace fs = std::filesystem;

constexpr size_t kRecordSize = 512;

const unsigned char* bytes(const std::string& file) {
  return reinterpret_cast<const unsigned char*>(file.data());
}

// The first field of every entry line of a committed source list.
std::vector<std::string> listKeys(const std::string& list) {
  std::vector<std::string> keys;
  std::istringstream in(ReadFileText((fs::path(VIN_SOURCE_DIR) / "data" / list).string()));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    keys.push_back(line.substr(0, line.find('\t')));
  }
  return keys;
}

struct Dictionary {
  const char* list;
  const char* indexName;
  const char* dataName;
  int indexCapacity;
  int dataCapacity;
  size_t entrySize;
  size_t entriesPerRecord;
};

constexpr Dictionary kDictionaries[] = {
    {"cmavo.tsv", "VINCMAVO.NDX", "VINCMAVO.DAT", 650, 650, 39, 13},
    {"gismu.tsv", "VINGISMU.NDX", "VINGISMU.DAT", 2000, 1397, 46, 11},
    {"mahogri.tsv", "MAHOGRI.NDX", "MAHOGRI.DAT", 600, 594, 46, 11},
};

// Keys of an index file in file order, placeholders left out, checked against its data file.
std::vector<std::string> loadIndexKeys(const Dictionary& d) {
  std::string index = ReadFileText((fs::path(VIN_RUN_DIR) / d.indexName).string());
  std::string data = ReadFileText((fs::path(VIN_RUN_DIR) / d.dataName).string());
  EXPECT_FALSE(index.empty()) << d.indexName;
  EXPECT_EQ(index.size() % kRecordSize, 0u) << d.indexName;
  EXPECT_EQ(data.size() % kRecordSize, 0u) << d.dataName;
  size_t slots = data.size() / kRecordSize * d.entriesPerRecord;
  EXPECT_LE(slots, static_cast<size_t>(d.dataCapacity)) << d.dataName;
  std::vector<std::string> keys;
  for (size_t record = 0; record < index.size() / kRecordSize; ++record) {
    for (size_t e = 0; e < 22; ++e) {
      const unsigned char* entry = bytes(index) + record * kRecordSize + e * 23;
      int number = GetInt16(entry + 21);
      if (number <= 0) continue;
      std::string key = GetString(entry, 20);
      keys.push_back(key);
      EXPECT_LE(static_cast<size_t>(number), slots) << d.indexName << " key " << key;
      if (static_cast<size_t>(number) > slots) continue;
      size_t n = static_cast<size_t>(number) - 1;
      const unsigned char* slot = bytes(data) + n / d.entriesPerRecord * kRecordSize +
                                  n % d.entriesPerRecord * d.entrySize;
      EXPECT_GT(slot[1], 32) << d.indexName << " key " << key << " names a blank slot";
    }
  }
  return keys;
}

TEST(DataFiles, DictionariesWithinCapacityAndSortedForTheirSearch) {
  for (const Dictionary& d : kDictionaries) {
    std::vector<std::string> keys = loadIndexKeys(d);
    EXPECT_LE(keys.size(), static_cast<size_t>(d.indexCapacity)) << d.indexName;
    for (size_t i = 1; i < keys.size(); ++i) {
      EXPECT_LT(CompareText(UpperCase(keys[i - 1]), UpperCase(keys[i])), 0)
          << d.indexName << ": " << keys[i - 1] << " before " << keys[i];
    }
    std::set<std::string> indexed(keys.begin(), keys.end());
    for (const std::string& word : listKeys(d.list)) {
      EXPECT_TRUE(indexed.count(word)) << d.list << ": " << word << " is not in " << d.indexName;
    }
  }
}

TEST(DataFiles, CombiningFormsWithinCapacitySortedAndTheirWordsListed) {
  std::string file = ReadFileText((fs::path(VIN_RUN_DIR) / "VINRAFSI.NDX").string());
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(file.size() % kRecordSize, 0u);
  std::set<std::string> words;
  for (const Dictionary& d : kDictionaries) {
    if (d.entrySize == 46 && d.indexCapacity == 600) continue;  // compounds are no form's word
    for (const std::string& key : loadIndexKeys(d)) words.insert(key);
  }
  std::vector<std::string> forms;
  for (size_t record = 0; record < file.size() / kRecordSize; ++record) {
    for (size_t e = 0; e < 42; ++e) {
      const unsigned char* entry = bytes(file) + record * kRecordSize + e * 12;
      if (entry[0] == 0) continue;
      std::string form = GetString(entry, 5), root = GetString(entry + 6, 5);
      EXPECT_TRUE(words.count(root)) << "form " << form << " names " << root
                                     << ", which no dictionary holds";
      forms.push_back(form);
    }
  }
  EXPECT_LE(forms.size(), 4300u);
  for (size_t i = 1; i < forms.size(); ++i) {
    EXPECT_LT(CompareText(forms[i - 1], forms[i]), 0) << forms[i - 1] << " before " << forms[i];
  }
  std::set<std::string> present(forms.begin(), forms.end());
  for (const std::string& form : listKeys("rafsi.tsv")) {
    EXPECT_TRUE(present.count(form)) << "rafsi.tsv: " << form << " is not in VINRAFSI.NDX";
  }
}

// A tagged jai's argument is annotated with the tag's place: every place the rule file names for
// a modal, and the first place of every word of a class it lets name its own, has a rendering.
TEST(DataFiles, EveryTagPlaceOfTheRuleFileRenders) {
  std::set<std::string> places;
  for (const std::string& key : listKeys("prep.tsv")) places.insert(key);
  std::map<std::string, std::string> classOf;
  {
    std::istringstream in(ReadFileText((fs::path(VIN_SOURCE_DIR) / "data" / "cmavo.tsv").string()));
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      size_t tab = line.find('\t');
      classOf[line.substr(0, tab)] = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    }
  }
  std::istringstream rules(
      ReadFileText((fs::path(VIN_SOURCE_DIR) / "data" / "gramrule.txt").string()));
  int lines = 0;
  for (std::string line; std::getline(rules, line);) {
    if (!line.starts_with("tflag ")) continue;
    ++lines;
    std::string key = line.substr(6, line.find(' ', 6) - 6);
    std::string name = line.substr(16);
    if (key != "own-1") {
      EXPECT_TRUE(places.count(key)) << "gramrule.txt: " << line;
      continue;
    }
    int words = 0;
    for (const auto& [word, wordClass] : classOf) {
      if (wordClass != name) continue;
      ++words;
      EXPECT_TRUE(places.count(word + "-1")) << "gramrule.txt: " << line << ": " << word;
    }
    EXPECT_GT(words, 0) << "gramrule.txt: " << line;
  }
  EXPECT_GT(lines, 60);
}

TEST(DataFiles, SortedTablesInTheByteOrderOfTheirSearch) {
  for (const char* name : {"PREP.TXT", "SEBRIVLA.TXT"}) {
    std::string file = ReadFileText((fs::path(VIN_RUN_DIR) / name).string());
    ASSERT_GE(file.size(), 255u) << name;
    std::vector<std::string> patterns;  // line feed, key, tab: what the search compares
    size_t at = file.find('\n');
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_EQ(file.substr(0, at).find('\t'), std::string::npos)
        << name << ": the first line cannot be found, so it must not be an entry";
    while (at != std::string::npos && at + 1 < file.size()) {
      size_t end = file.find('\n', at + 1);
      std::string line = file.substr(at + 1, end == std::string::npos ? end : end - at - 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t tab = line.find('\t');
      if (tab != std::string::npos) {
        std::string pattern(1, '\n');
        pattern.append(line, 0, tab + 1);
        patterns.push_back(pattern);
        EXPECT_NE(line.find(';', tab), std::string::npos) << name << ": " << line;
      }
      at = end;
    }
    EXPECT_GT(patterns.size(), 1000u) << name;
    for (size_t i = 1; i < patterns.size(); ++i) {
      EXPECT_LT(CompareText(patterns[i - 1], patterns[i]), 0)
          << name << ": " << patterns[i - 1].substr(1) << " before " << patterns[i].substr(1);
    }
  }
}

// "a'acu'i" -> "a'a cu'i", "na.a" -> "na a": a structure word has one consonant, at its start.
std::string asSeparateWords(const std::string& compound) {
  std::string words;
  for (char c : compound) {
    bool consonant = std::string("aeiouy'. ").find(c) == std::string::npos;
    if ((consonant || c == '.') && !words.empty() && words.back() != ' ') words += ' ';
    if (c != '.') words += c;
  }
  return words;
}

// Runs lexon3 in a fresh directory holding the compiled data files on one formatted-parse text
// and gives back the translation file's lines, trailing blanks removed.
class Translation : public ::testing::Test {
 protected:
  void SetUp() override {
    lexon3_ = fs::path(VIN_BIN_DIR) / "lexon3";
    ASSERT_TRUE(fs::exists(lexon3_)) << "lexon3 is not built";
    for (const char* name : {"VINCMAVO.NDX", "VINCMAVO.DAT", "VINGISMU.NDX", "VINGISMU.DAT",
                             "MAHOGRI.NDX", "MAHOGRI.DAT", "VINRAFSI.NDX", "PREP.TXT",
                             "SEBRIVLA.TXT"}) {
      fs::copy_file(fs::path(VIN_RUN_DIR) / name, dir_ / name);
    }
  }

  std::vector<std::string> translate(const std::string& parse) {
    scratch_.write("parse.txt", parse + "\r\n");
    fs::remove(dir_ / "out.txt");
    std::string command = "cd '" + dir_.string() + "' && '" + lexon3_.string() +
                          "' i=parse.txt o=out.txt > console.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << scratch_.read("console.txt");
    std::vector<std::string> lines;
    std::istringstream in(scratch_.read("out.txt"));
    for (std::string line; std::getline(in, line);) {
      lines.push_back(TrimRight(line));
    }
    return lines;
  }

  fs::path lexon3_;
  ScratchDir scratch_;
  fs::path dir_{scratch_.path()};
};

// Format 2 writes the word row, the translation row and the label row of each block.
TEST_F(Translation, RealLookupsThroughTheTranslator) {
  struct Case {
    const char* parse;
    const char* word;
    const char* translation;
    const char* label;
  };
  const Case cases[] = {
      // Each parse is a text of its own, so its first translation shows the sentence's capital.
      {"klama", "klama", "Come", "GISMU"},
      {"le", "le", "The described", "LE"},
      {"brivla", "brivla", "Predicate+word", "LUJVO"},
      {"*klama-2*", "", "Destination", "*klama-2*"},
      {"se klama", "se klama", "Destination", "SE+GISMU"},
      {"pa re ci", "pareci", "123", "PA"},
      {".i", "i", "sentence link", "I"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = translate(c.parse);
    ASSERT_GE(lines.size(), 3u) << c.parse;
    EXPECT_EQ(TrimLeft(lines[0]), c.word) << c.parse;
    EXPECT_EQ(TrimLeft(lines[1]), c.translation) << c.parse;
    EXPECT_EQ(TrimLeft(lines[2]), c.label) << c.parse;
  }
}

// Every word of the public word lists, run through the translator, finds its translation:
// no root or structure word is missing and no compound meets a form the data does not know.
TEST_F(Translation, NoListedWordMissing) {
  fs::path lists(VIN_WORDLIST_DIR);
  ASSERT_TRUE(fs::exists(lists / "roots.tsv")) << "word lists missing in " << lists;
  std::vector<std::string> words;
  for (const char* list : {"roots.tsv", "structure-words.tsv", "compounds.tsv"}) {
    std::istringstream in(ReadFileText((lists / list).string()));
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
      std::string word = line.substr(0, line.find('\t'));
      std::string rest = line.substr(std::min(line.size(), word.size() + 1));
      // A quotation word would take the rest of the text as its quotation.
      if (rest.rfind("ZOI", 0) == 0) continue;
      if (word.empty() ||
          word.find_first_not_of("abcdefghijklmnopqrstuvwxyz'. ") != std::string::npos) {
        continue;
      }
      // The parser hands a compound of structure words over as its words, one by one.
      std::string klass = rest.substr(0, rest.find('\t'));
      if (klass.find('*') != std::string::npos) word = asSeparateWords(word);
      words.push_back(word);
    }
  }
  std::string parse, line;
  for (const std::string& word : words) {
    if (line.size() + word.size() + 1 > 70) {
      parse += line + "\r\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  parse += line;
  std::vector<std::string> out = translate(parse);
  ASSERT_FALSE(out.empty());
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    EXPECT_EQ(out[i].find("*Not-Found*"), std::string::npos) << out[i - (i > 0)] << "\n" << out[i];
    EXPECT_EQ(out[i].find("*UNKNOWN*"), std::string::npos) << out[i - (i > 0)] << "\n" << out[i];
  }
}

}  // namespace
}  // namespace vin
