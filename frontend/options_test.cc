// The front end's parameters and the settings they give, coupling rule included.
#include "frontend/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vin {
namespace {

// Feeds parameter lists to readOptions and compares the resulting settings with written
// expectations. Read flattens an Options and two callback counters into a Settings, so one table
// row can state a whole outcome; flagD stays outside it and has a table of its own. The later
// tests use the same helper for the length limit and for arbitrary bytes. Every case starts from a
// fresh Options, so no test depends on another.
struct Settings {
  std::string inFile;
  std::string outFile;
  std::string flags;  // P E B F N Keep, in this order
  // The defaults from here on let a row stop after its three strings; a row that expects a version
  // call must also spell out the members before it.
  bool quit = false;
  int helpShown = 0;
  std::string overlong = {};
  int versionShown = 0;
};

// Aggregate initialization goes by position, so the returned list has to follow the member order
// of Settings, and the flag characters the order that the expected strings use.
Settings Read(const std::vector<std::string>& params) {
  Options options;
  int helpShown = 0;
  int versionShown = 0;
  // Both callbacks run during this call, so capturing the local counters by reference is sound,
  // and a repeated request counts each time.
  readOptions(
      params, options, [&helpShown] { ++helpShown; }, [&versionShown] { ++versionShown; });
  return {options.inFile.str(),
          options.outFile.str(),
          std::string{options.flagP, options.flagE, options.flagB, options.flagF, options.flagN,
                      options.flagKeep},
          options.quitFlag,
          helpShown,
          options.overlong,
          versionShown};
}

TEST(ReadOptions, DerivedPlacesLetter) {
  const struct {
    std::vector<std::string> params;
    char flagD;
  } rows[] = {{{}, 'N'}, {{"-d"}, 'Y'}, {{"-pDb"}, 'Y'}, {{"-d", "a.txt"}, 'Y'}};
  for (const auto& row : rows) {
    Options options;
    readOptions(row.params, options, [] {});
    // The empty check keeps the failure message from indexing an empty parameter list.
    EXPECT_EQ(options.flagD, row.flagD) << (row.params.empty() ? "none" : row.params[0]);
  }
}

TEST(ReadOptions, ParametersGiveSettings) {
  struct Row {
    const char* name;
    std::vector<std::string> params;
    Settings want;
  };
  // Coupling shows in the flags: "-n" sets N, which forces P to Y and the format to 1, giving
  // "YNN1YN". The default output name appears only when an input name remains at the end, so "i="
  // after "text.txt" leaves both names empty.
  const Row rows[] = {
      {"none", {}, {"", "", "NNN2NN"}},
      {"-n couples", {"-n"}, {"", "", "YNN1YN"}},
      {"-N in either case", {"-N"}, {"", "", "YNN1YN"}},
      {"-f1 couples", {"-f1"}, {"", "", "YNN1YN"}},
      {"-f3 alone", {"-f3"}, {"", "", "NNN3NN"}},
      {"-fp format p and -p", {"-fp"}, {"", "", "YNNpNN"}},
      {"-PEB", {"-PEB"}, {"", "", "YYY2NN"}},
      {"f last keeps the format", {"-f3", "-pf"}, {"", "", "YNN3NN"}},
      {"unknown letters ignored", {"-xyz", "-"}, {"", "", "NNN2NN"}},
      {"bare name starting with i", {"input.txt"}, {"", "", "NNN2NN"}},
      {"i= name", {"i=input.txt"}, {"input.txt", "vindrer3.out", "NNN2NN"}},
      {"I= name", {"I=input.txt"}, {"input.txt", "vindrer3.out", "NNN2NN"}},
      {"bare name", {"text.txt"}, {"text.txt", "vindrer3.out", "NNN2NN"}},
      {"i= empty", {"i="}, {"", "", "NNN2NN"}},
      {"i= empty after a name", {"text.txt", "i="}, {"", "", "NNN2NN"}},
      {"two bare names", {"a.txt", "b.txt"}, {"b.txt", "vindrer3.out", "NNN2NN"}},
      {"o= without input", {"o=out.txt"}, {"", "out.txt", "NNN2NN"}},
      {"o= with input", {"o=out.txt", "a.txt"}, {"a.txt", "out.txt", "NNN2NN"}},
      {"keep", {"*"}, {"", "", "NNN2NY"}},
      {"help", {"?"}, {"", "", "NNN2NN", true, 1}},
      {"help twice, later ones read",
       {"?", "a.txt", "?x"},
       {"a.txt", "vindrer3.out", "NNN2NN", true, 2}},
      {"empty parameter ignored", {"a.txt", ""}, {"a.txt", "vindrer3.out", "NNN2NN"}},
      {"-k keeps", {"-k"}, {"", "", "NNN2NY"}},
      {"-K with letters", {"-pKb"}, {"", "", "YNY2NY"}},
      {"-h helps", {"-h"}, {"", "", "NNN2NN", true, 1}},
      {"-H among letters", {"-nH"}, {"", "", "YNN1YN", true, 1}},
      {"--help helps", {"--help"}, {"", "", "NNN2NN", true, 1}},
      {"--version", {"--version", "a.txt"}, {"a.txt", "vindrer3.out", "NNN2NN", true, 0, "", 1}},
      {"other -- words are letters", {"--elp"}, {"", "", "YYN2NN"}},
  };
  for (const Row& row : rows) {
    Settings got = Read(row.params);
    EXPECT_EQ(got.inFile, row.want.inFile) << row.name;
    EXPECT_EQ(got.outFile, row.want.outFile) << row.name;
    EXPECT_EQ(got.flags, row.want.flags) << row.name;
    EXPECT_EQ(got.quit, row.want.quit) << row.name;
    EXPECT_EQ(got.helpShown, row.want.helpShown) << row.name;
    EXPECT_EQ(got.versionShown, row.want.versionShown) << row.name;
    // No row holds a parameter above 30 characters, so nothing may be reported as overlong.
    EXPECT_EQ(got.overlong, "") << row.name;
  }
}

TEST(ReadOptions, NamesAreCutWithTheParameter) {
  // A parameter is looked at up to 30 characters: a bare name keeps 30, an i= name 28. A longer
  // one is named for the refusal of the run.
  const std::string name29 = std::string(29, 'x');
  const std::string name30 = std::string(30, 'x');
  const std::string name31 = std::string(31, 'x');
  EXPECT_EQ(Read({name29}).inFile, name29);
  EXPECT_EQ(Read({name30}).inFile, name30);
  EXPECT_EQ(Read({name31}).inFile, name30);
  EXPECT_EQ(Read({name30}).overlong, "");
  // Both name31 and the 33-character "o=" parameter exceed the limit; the first one is kept,
  // whole.
  EXPECT_EQ(Read({"-n", name31, "o=" + name31}).overlong, name31);
  EXPECT_EQ(Read({"i=" + std::string(28, 'y')}).inFile, std::string(28, 'y'));
  EXPECT_EQ(Read({"i=" + std::string(29, 'y')}).inFile, std::string(28, 'y'));
  // Letters past the 30th character of a "-" parameter are not seen.
  EXPECT_EQ(Read({"-" + std::string(28, 'x') + "e"}).flags, "NYN2NN");
  // Here the e is the 31st character and is cut off, while one x fewer puts it 30th, where it
  // still sets flagE.
  EXPECT_EQ(Read({"-" + std::string(29, 'x') + "e"}).flags, "NNN2NN");
}

TEST(ReadOptions, AnyBytesAndLengths) {
  std::string bytes;
  // Zero is left out because a C-string argument cannot contain it.
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  // The first byte, 1, matches no special case, so the parameter counts as a bare input name.
  Settings got = Read({bytes, std::string(100000, '-'), "-f\xff", "o=" + bytes});
  EXPECT_EQ(got.inFile, bytes.substr(0, 30));
  EXPECT_EQ(got.outFile, bytes.substr(0, 28));
  // Index 3 is the format's place in the flags string.
  EXPECT_EQ(got.flags[3], '\xff');
  EXPECT_EQ(got.overlong, bytes);
}

}  // namespace
}  // namespace vin
