// English word forms for the place renderings.
#include "tools/datagen/inflection.h"

#include <gtest/gtest.h>

namespace vin::datagen {
namespace {

// The tests follow a verb from its third-person form to its plain form, doer and participle, and
// then check the words that must be refused and the function words. The rows of the first table
// pair regular spellings, such as a doubled letter or a changed y, with irregular participles.
TEST(Inflection, VerbFormsAndTheirDoersAndParticiples) {
  struct Case {
    const char* third;
    const char* plain;
    const char* doer;
    const char* participle;
  } cases[] = {
      {"goes", "go", "goer", "gone"},          {"comes", "come", "comer", "come"},
      {"utters", "utter", "utterer", "uttered"}, {"tries", "try", "trier", "tried"},
      {"expresses", "express", "expresser", "expressed"},
      {"runs", "run", "runner", "run"},        {"sits", "sit", "sitter", "sat"},
      {"eats", "eat", "eater", "eaten"},       {"uses", "use", "user", "used"},
      {"looks", "look", "looker", "looked"},   {"stops", "stop", "stopper", "stopped"},
      {"fixes", "fix", "fixer", "fixed"},      {"plays", "play", "player", "played"},
      {"opens", "open", "opener", "opened"},   {"watches", "watch", "watcher", "watched"},
      {"translates", "translate", "translator", "translated"},
      {"creates", "create", "creator", "created"}, {"hates", "hate", "hater", "hated"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(plainVerb(c.third), c.plain) << c.third;
    // The doer and the participle are built from the row's plain verb, so these checks do not
    // depend on what plainVerb returned.
    EXPECT_EQ(doerNoun(c.plain), c.doer) << c.third;
    EXPECT_EQ(pastParticiple(c.plain), c.participle) << c.third;
  }
}

TEST(Inflection, WordsThatAreNoThirdPersonVerb) {
  // Different rules refuse these words: "is" and "this" by the irregular list, "as" and "x" by
  // their length, "its" as a function word, "glass" and "bus" by their endings. "has" and "means"
  // are the two that do give a verb.
  for (const char* word : {"is", "has", "glass", "bus", "this", "its", "as", "x", "means"}) {
    if (std::string(word) == "has") {
      EXPECT_EQ(plainVerb(word), "have");
    } else if (std::string(word) == "means") {
      EXPECT_EQ(plainVerb(word), "mean");  // a noun and a verb: the clause decides
    } else {
      EXPECT_EQ(plainVerb(word), "") << word;
    }
  }
}

TEST(Inflection, FunctionWords) {
  for (const char* word : {"to", "from", "of", "via", "a", "the", "is", "and", "with"}) {
    EXPECT_TRUE(isFunctionWord(word)) << word;
  }
  for (const char* word : {"destination", "route", "means", "goer"}) {
    EXPECT_FALSE(isFunctionWord(word)) << word;
  }
  EXPECT_TRUE(isPreposition("into"));
  // An article is a function word without being a preposition, so the narrower test must refuse
  // it.
  EXPECT_FALSE(isPreposition("the"));
  EXPECT_TRUE(isArticle("an"));
}

}  // namespace
}  // namespace vin::datagen
