// End to end through the real programs and the real data: what the translation file says under
// each word.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pipeline.h"

namespace vin::testing {
namespace {

const GlossColumn* Find(const std::vector<GlossColumn>& columns, const std::string& word,
                        int occurrence = 1) {
  for (const GlossColumn& c : columns) {
    if (c.word == word && --occurrence == 0) return &c;
  }
  return nullptr;
}

TEST(Translation, EachWordHasItsRow) {
  PipelineResult result = RunPipeline("mi klama le zarci .i do te klama le zdani");
  std::vector<GlossColumn> columns = GlossColumns(result.translation);
  const struct {
    const char* word;
    int occurrence;
    const char* translation;
    const char* label;
  } cases[] = {
      {"mi", 1, "me", "KOhA"},
      {"klama", 1, "come", "GISMU"},
      {"le", 1, "the described", "LE"},
      {"zarci", 1, "market", "GISMU"},
      {"i", 1, "sentence link", "I"},
      // The place annotations are columns of their own, rendered from the place table; the
      // first one opens the text, so it carries the first sentence's capital.
      {"", 1, "Goer", "*klama-1*"},
      {"", 2, "destination", "*klama-2*"},
      // A converted predicate is rendered as the place the conversion brings to the front.
      {"te klama", 1, "origin", "SE+GISMU"},
  };
  for (const auto& c : cases) {
    const GlossColumn* found = Find(columns, c.word, c.occurrence);
    ASSERT_NE(found, nullptr) << "no column for [" << c.word << "] #" << c.occurrence << " in\n"
                              << result.translation;
    EXPECT_EQ(found->translation, c.translation) << c.word << " #" << c.occurrence;
    EXPECT_EQ(found->label, c.label) << c.word << " #" << c.occurrence;
  }
}

TEST(Translation, RestoredTerminatorsShowOnlyWhenAskedFor) {
  PipelineResult hidden = RunPipeline("mi klama le zarci");
  EXPECT_EQ(Find(GlossColumns(hidden.translation), "KU"), nullptr) << hidden.translation;
  EXPECT_NE(hidden.bracketed.find(" KU"), std::string::npos) << hidden.bracketed;

  PipelineResult shown = RunPipeline("mi klama le zarci", {"-e"});
  std::vector<GlossColumn> columns = GlossColumns(shown.translation);
  const GlossColumn* ku = Find(columns, "KU");
  ASSERT_NE(ku, nullptr) << shown.translation;
  EXPECT_EQ(ku->label, "KU");
}

TEST(Translation, SampleTextIsFullyTranslated) {
  std::ifstream in(std::filesystem::path(VIN_SOURCE_DIR) / "data" / "sample.txt");
  std::ostringstream text;
  text << in.rdbuf();
  PipelineResult result = RunPipeline(text.str());
  EXPECT_EQ(result.translation.find("*Not-Found*"), std::string::npos) << result.translation;
  EXPECT_EQ(result.translation.find("*UNKNOWN*"), std::string::npos) << result.translation;
  EXPECT_GT(result.translation.size(), 1000u);
}

// Sentence capitals and the word row of words translated together.
TEST(Translation, EverySentenceAfterItsSeparatorStartsWithACapital) {
  PipelineResult result = RunPipeline(
      "mi klama .i je do klama .i bo mi cadzu .i ba bo mi sipna ni'o ni'o mi klama .i ba mi citka");
  std::vector<GlossColumn> columns = GlossColumns(result.translation);
  // The translations that begin with a capital, with their words: the text's first, one after
  // every separator, compound ones too, past a bo that ends the separator and past a run of
  // them, and none on the separators themselves.
  std::vector<std::string> capitals;
  for (const GlossColumn& c : columns) {
    if (!c.translation.empty() && c.translation[0] >= 'A' && c.translation[0] <= 'Z') {
      capitals.push_back(c.word + ":" + c.translation);
    }
  }
  EXPECT_EQ(capitals, (std::vector<std::string>{":Goer", ":Goer", ":Walker", ":Sleeper",
                                                ":Goer", "ba:After"}))
      << result.translation;
  // Words translated together keep a blank between them in the word row.
  const GlossColumn* joined = Find(columns, "i je");
  ASSERT_NE(joined, nullptr) << result.translation;
  EXPECT_EQ(joined->label, "I+JA");
}

// Words the public word lists lack, from the supplementary list, and borrowed predicates.
TEST(TranslationSupplement, WordsThePublicListsLackReadAsTheirMeaning) {
  PipelineResult result =
      RunPipeline("ti gumri .i mi xa'o klama .i mi citka lo cidjrspageti .i mi'ai ro mu'ei klama");
  EXPECT_EQ(result.screen.find("not a known structure word"), std::string::npos) << result.screen;
  EXPECT_EQ(result.formatted.find("not parsed"), std::string::npos) << result.formatted;
  std::vector<GlossColumn> columns = GlossColumns(result.translation);
  const struct {
    const char* word;
    const char* translation;
    const char* label;
  } cases[] = {
      {"gumri", "mushroom", "GISMU"},
      // The text's first translation, so with the first sentence's capital.
      {"", "Mushroom", "*gumri-1*"},
      {"xa'o", "too late", "ZAhO"},
      {"cidjrspageti", "food: spageti", "LEhAVLA"},
      // Five letters: the index holds the word whole.
      {"mi'ai", "we (the speakers)", "KOhA"},
      {"mu'ei", "possible worlds", "ROI"},
  };
  for (const auto& c : cases) {
    const GlossColumn* found = nullptr;
    for (const GlossColumn& column : columns) {
      if (column.word == c.word && column.label == c.label) found = &column;
    }
    ASSERT_NE(found, nullptr) << c.word << " " << c.label << " in\n" << result.translation;
    EXPECT_EQ(found->translation, c.translation) << c.word << " " << c.label;
  }
}

// Place renderings derived from a compound's parts: vindrer3's -d (vingloss's default). Sentence
// capitals are not the point here, so renderings are compared in lower case.
TEST(TranslationDerived, CompoundPlacesRenderOnlyWhenAsked) {
  const std::string text = "mi retsku do .i do cpanygau .i mi klama";
  const struct {
    const char* label;
    const char* listed;   // without -d
    const char* derived;  // with -d
  } cases[] = {
      {"*retsku-1*", "", "~expresser"},
      {"*retsku-2*", "", "~expressed"},
      {"*cpanygau-1*", "", "~agent"},
      {"*klama-1*", "goer", "goer"},  // a listed place is never derived
  };
  auto rendering = [](const std::vector<GlossColumn>& columns, const std::string& label) {
    for (const GlossColumn& c : columns) {
      if (c.label != label) continue;
      std::string lower = c.translation;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return lower;
    }
    return std::string("(no column)");
  };
  std::vector<GlossColumn> plain = GlossColumns(RunPipeline(text).translation);
  std::vector<GlossColumn> derived = GlossColumns(RunPipeline(text, {"-d"}).translation);
  for (const auto& c : cases) {
    EXPECT_EQ(rendering(plain, c.label), c.listed) << c.label;
    EXPECT_EQ(rendering(derived, c.label), c.derived) << c.label;
  }
}

}  // namespace
}  // namespace vin::testing
