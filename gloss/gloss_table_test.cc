#include "gloss/gloss_table.h"

#include <gtest/gtest.h>

namespace vin::gloss {
namespace {

// Two blocks as lexon3 writes them: the translation "end simple bridi" of VAU goes on at the
// start of the second block, under no word and no label.
constexpr char kTable[] =
    "          mi   klama VAU\r\n"
    "goer      me   come  end\r\n"
    "*klama-1* KOhA GISMU VAU\r\n"
    "                        \r\n"
    "             i\r\n"
    "simple bridi sentence link\r\n"
    "             I\r\n"
    "\r\n";

TEST(GlossTable, ColumnsFromLabelStartsWithContinuedTranslations) {
  std::vector<GlossColumn> columns = readGlossTable(kTable);
  std::vector<std::string> got;
  for (const GlossColumn& c : columns) got.push_back(c.word + "|" + c.translation + "|" + c.label);
  EXPECT_EQ(got, (std::vector<std::string>{"|goer|*klama-1*", "mi|me|KOhA", "klama|come|GISMU",
                                           "VAU|end simple bridi|VAU", "i|sentence link|I"}));
}

TEST(GlossTable, ShortAndMissingRowsGiveEmptyCells) {
  EXPECT_TRUE(readGlossTable("").empty());
  EXPECT_TRUE(readGlossTable("a\nb\n").empty());
  std::vector<GlossColumn> columns = readGlossTable("mi   klama\nme\nKOhA GISMU\n");
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[1].word, "klama");
  EXPECT_EQ(columns[1].translation, "");
}

}  // namespace
}  // namespace vin::gloss
