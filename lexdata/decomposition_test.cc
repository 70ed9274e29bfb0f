// Compounds split into their forms: the scores, the joined translations and their limits.
#include "lexdata/decomposition.h"

#include <gtest/gtest.h>

#include <string>

#include "common/scratch_dir.h"
#include "lexdata/dictionary_compiler.h"

namespace vin {
namespace {

class DecompositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    compile(ListKind::kCmavo,
            "nu\tNU\t\t\n"
            "pe\tGOI\tof\tp\n");
    compile(ListKind::kGismu,
            "bridi\tpredicate\t1 2 3 0 0\tb\n"
            "valsi\tword form\t1 2 3 0 0\tv\n"
            "bacru\tutter\t1 2 0 0 0\t\n"
            "tadji\tmethod\t1 2 3 4 0\tt\n"
            "mabru\tmammal\t1 0 0 0 0\tm\n"
            "tordu\tshort\t1 2 3 0 0\t\n"
            "tarci\tstar\t1 2 3 0 0\t\n"
            "gasnu\tuttering-aloud-in-so\t1 2 0 0 0\t\n");
    compile(ListKind::kRafsi,
            "ba'u\tbacru\n"
            "bri\tbridi\n"
            "cai\tcabra\n"
            "gau\tgasnu\n"
            "mabru\tmabru\n"
            "nun\tnu\n"
            "pei\tpe\n"
            "tadji\ttadji\n"
            "tai\ttarci\n"
            "tos\ttordu\n"
            "vla\tvalsi\n"
            "zda\tzdani\n");
    loadData(cmavo_);
    loadIndex(cmavo_);
    loadData(gismu_);
    loadIndex(gismu_);
    loadCombiningForms(forms_, dir_.file("VINRAFSI.NDX"));
  }

  void compile(ListKind kind, const std::string& list) {
    std::string message;
    ASSERT_TRUE(compileList(kind, list, "list.tsv", dir_.path(), message)) << message;
  }

  CompoundSources sources() const { return {&forms_, &cmavo_, &gismu_}; }

  ScratchDir dir_;
  Dictionary cmavo_{kCmavoLayout, dir_.path()};
  Dictionary gismu_{kGismuLayout, dir_.path()};
  CombiningFormTable forms_;
};

TEST_F(DecompositionTest, ScoresAndTranslations) {
  struct Case {
    const char* word;
    int16_t score;
    const char* translation;
  } cases[] = {
      {"brivla", 0, "predicate+word-form"},
      {"tosmabru", 10, "*short+mammal"},
      {"tosymabru", 0, "short+mammal"},
      {"ba'urtadji", 0, "utter+method"},
      {"ba'utadji", 10, "*utter+method"},
      {"tairgau", 0, "star+uttering-aloud-in-so"},
      {"cairbeti", 102, ""},
      {"xu'ai", 103, ""},
      {"bangrkuliki", 104, ""},
      {"BRIVLA", 104, ""},
      {"djan", 105, ""},
      {"", 102, ""},
      {"ba", 102, ""},
      // A segment whose root has an empty translation is left out, without a doubled "+".
      {"nunbri", 0, "predicate"},
      {"nunbrivla", 0, "predicate+word-form"},
      // A form missing from the table, and a root missing from its dictionary.
      {"brikla", 0, "predicate+*UNKNOWN*"},
      {"zdabri", 0, "*UNKNOWN*+predicate"},
      {"caibri", 0, "*UNKNOWN*+predicate"},
      // Seven segments split; an eighth is refused.
      {"bribribribribribrivla", 0,
       "predicate+predicate+predicate+predicate+predicate+predicate+word-form"},
      {"bribribribribribribrivla", 101, ""},
      // Past the 30 letters of the rebuilt word the hyphens can never be the required ones.
      {"kalsykalsykalsykalsykalsykalsykla", 10,
       "**UNKNOWN*+*UNKNOWN*+*UNKNOWN*+*UNKNOWN*+*UNKNOWN*+*UNKNOWN*+*UNKNOWN*"},
  };
  // Without kept answers, then keeping the forms' answers: the first pass fills them, the
  // second reads them back, and every pass gives the same results.
  SegmentAnswers answers;
  for (SegmentAnswers* kept : {static_cast<SegmentAnswers*>(nullptr), &answers, &answers}) {
    CompoundSources from = sources();
    from.answers = kept;
    for (const Case& c : cases) {
      std::string translation = "old";
      std::string code(13, ' ');
      int16_t score = -1;
      decomposeCompound(from, c.word, translation, code, score);
      EXPECT_EQ(score, c.score) << c.word << (kept ? " (kept answers)" : "");
      EXPECT_EQ(translation, c.translation) << c.word << (kept ? " (kept answers)" : "");
    }
  }
  EXPECT_GT(answers.size(), 0u);
}

TEST_F(DecompositionTest, TheCodeIsThatOfTheLastLookup) {
  struct Case {
    const char* word;
    const char* code;
  } cases[] = {
      {"brivla", "v            "}, {"vlabri", "b            "},
      {"bripei", "p   "},           // a structure word's code: 4 characters
      {"xu'ai", "reset        "},   // not split: untouched
      {"brikla", "b            "},  // the form missing from the table makes no lookup
  };
  // The code a kept answer gives back is the one its lookup left.
  SegmentAnswers answers;
  for (SegmentAnswers* kept : {static_cast<SegmentAnswers*>(nullptr), &answers, &answers}) {
    CompoundSources from = sources();
    from.answers = kept;
    for (const Case& c : cases) {
      std::string translation;
      std::string code = "reset        ";
      int16_t score = 0;
      decomposeCompound(from, c.word, translation, code, score);
      EXPECT_EQ(code, c.code) << c.word << (kept ? " (kept answers)" : "");
    }
  }
}

TEST_F(DecompositionTest, JoinedTranslationsAreCutAtEighty) {
  std::string translation;
  std::string code;
  int16_t score = 0;
  decomposeCompound(sources(), "tairgaurgaurgaurgaurgaurgau", translation, code, score);
  EXPECT_EQ(score, 10);
  ASSERT_EQ(translation.size(), 80u);
  EXPECT_EQ(translation.substr(0, 27), "*star+uttering-aloud-in-so+");
}

TEST(SegmentationTest, FormsAndShapeCodes) {
  struct Case {
    const char* word;
    int16_t score;
    const char* forms;  // form:code, blank-separated
  } cases[] = {
      {"ba'urtadji", 0, "ba'u:4 tadji:7"}, {"kalsykla", 0, "kals:5 kla:2"},
      {"mlakykla", 0, "mlak:6 kla:2"},     {"tosymabru", 0, "tos:1 mabru:7"},
      {"ba'ivla", 0, "ba'i:4 vla:2"},      {"tairgau", 0, "tai:3 gau:3"},
      {"nunjmaji", 0, "nun:1 jmaji:8"},    {"cairbeti", 102, "cai:3 bet:1"},
  };
  for (const Case& c : cases) {
    SegmentTable table;
    EXPECT_EQ(segmentCompound(c.word, table), c.score) << c.word;
    std::string forms;
    for (int16_t i = 0; i < table.count; ++i) {
      if (!forms.empty()) forms += ' ';
      forms += table.segments[i].form.str() + ":" + std::to_string(table.segments[i].shape);
    }
    EXPECT_EQ(forms, c.forms) << c.word;
  }
}

}  // namespace
}  // namespace vin
