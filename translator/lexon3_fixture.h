// Test support for lexon3: a scratch directory per test, small fixture dictionaries compiled
// from the source lists below with the dictionary compiler, and the loading of a Lexicon from
// such a directory.
#ifndef VIN_TRANSLATOR_LEXON3_FIXTURE_H_
#define VIN_TRANSLATOR_LEXON3_FIXTURE_H_

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "translator/lexicon.h"
#include "translator/translator_state.h"

namespace vin {

// A fresh directory under the system's temporary directory, removed with its files at the end.
class FixtureDir {
 public:
  FixtureDir();
  ~FixtureDir();
  FixtureDir(const FixtureDir&) = delete;
  FixtureDir& operator=(const FixtureDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

void WriteFileText(const std::string& path, std::string_view text);
std::string ReadFileText(const std::string& path);

// The fixture's source lists, in the compiler's formats.
extern const std::string_view kFixtureCmavo;
extern const std::string_view kFixtureGismu;
extern const std::string_view kFixtureMahogri;
extern const std::string_view kFixtureRafsi;
extern const std::string_view kFixturePrep;
extern const std::string_view kFixtureSebrivla;

// Compiles every fixture list into dir; false with message when the compiler refuses one.
bool WriteFixtureDictionaries(const std::string& dir, std::string& message);

// A lexicon loaded from a directory of compiled fixtures, tables open.
std::unique_ptr<Lexicon> LoadFixtureLexicon(const std::string& dir);

// A state reading `parse` from a file in dir and writing to "out.txt" there; formatNumber and
// the row switches set from the state's options as given by `parameters`.
std::unique_ptr<TranslatorState> OpenFixtureState(const FixtureDir& dir, std::string_view parse,
                                                  const std::vector<std::string_view>& parameters);

// A test suite whose cases share one set of fixture dictionaries, compiled and loaded once.
class FixtureLexiconTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  static FixtureDir* dir_;
  static Lexicon* lexicon_;
};

}  // namespace vin

#endif  // VIN_TRANSLATOR_LEXON3_FIXTURE_H_
