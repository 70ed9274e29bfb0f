// A GoogleTest suite whose cases share one set of fixture dictionaries, compiled and loaded once
// for the whole suite.
#ifndef VIN_TRANSLATOR_FIXTURE_LEXICON_TEST_H_
#define VIN_TRANSLATOR_FIXTURE_LEXICON_TEST_H_

#include <gtest/gtest.h>

#include <string>

#include "translator/lexon3_fixture.h"

namespace vin {

class FixtureLexiconTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    std::string message;
    ASSERT_TRUE(WriteFixtureDictionaries(dir_->path(), message)) << message;
    lexicon_ = LoadFixtureLexicon(dir_->path()).release();
  }
  static void TearDownTestSuite() {
    delete lexicon_;
    delete dir_;
    lexicon_ = nullptr;
    dir_ = nullptr;
  }

  static inline ScratchDir* dir_ = nullptr;
  static inline Lexicon* lexicon_ = nullptr;
};

}  // namespace vin

#endif  // VIN_TRANSLATOR_FIXTURE_LEXICON_TEST_H_
