// The rule file's lines and the five lookups.
#include "treerules/rule_file.h"

#include <gtest/gtest.h>

#include "common/io_result.h"
#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

// Feeds rule lines to addRuleLine, or a scratch file to readRuleFile, and checks what the lookups
// then return. Tables numbers its lines from 1 and expects each one to be accepted, comment lines
// included, so the refusal of a full table is tested without it. The last three tests enter a
// scratch directory because they read the rule file by name; the others touch no file.
RuleTables Tables(std::initializer_list<std::string_view> lines) {
  RuleTables tables;
  std::string refusal;
  int number = 0;
  for (std::string_view line : lines) EXPECT_TRUE(addRuleLine(line, ++number, tables, refusal));
  return tables;
}

TEST(RuleFileTest, FlagLinesHaveFixedColumns) {
  // Six keyword columns and ten key columns put each name at column 17 of its line.
  RuleTables tables = Tables({"sflag FA2       fe", "bflag skip      LE", "sflag FAfai     fai "});
  ASSERT_EQ(sflagIndex(tables, "fe"), 1);
  EXPECT_EQ(tables.sflags[0].key.view(), "FA2");
  ASSERT_EQ(bflagIndex(tables, "LE"), 1);
  EXPECT_EQ(tables.bflags[0].key.view(), "skip");
  // The name is not trimmed.
  EXPECT_EQ(sflagIndex(tables, "fai"), 0);
  // Positions count within one table, so the third line is the second sflag entry.
  EXPECT_EQ(sflagIndex(tables, "fai "), 2);
  EXPECT_EQ(sflagEntry(tables, "fai ")->key.view(), "FAfai");
}

// The tag places stand in a table of their own, which a node's rule class does not point at.
TEST(RuleFileTest, TagPlaceLinesHaveTheirOwnTable) {
  RuleTables tables = Tables({"tflag gasnu-1   gau", "tflag own-1     PU", "bflag skip      PU"});
  // Asserted rather than expected, since the next line dereferences the pointer.
  ASSERT_NE(tflagEntry(tables, "gau"), nullptr);
  EXPECT_EQ(tflagEntry(tables, "gau")->key.view(), "gasnu-1");
  EXPECT_EQ(tflagEntry(tables, "PU")->key.view(), kOwnPlaceKey);
  EXPECT_EQ(tflagEntry(tables, "ca"), nullptr);
  EXPECT_EQ(bflagEntry(tables, "PU")->key.view(), "skip");
  // A tflag line adds nothing to the classes, so gau gets the default RuleClass with all positions
  // 0.
  EXPECT_EQ(ruleClassOf(tables, "gau").bflag, 0);
}

TEST(RuleFileTest, ARuleClassHoldsTheFirstPositionInEveryTable) {
  // sumti comes up in three tables and repeats in two: spass 1 and 3, sflag 1, bflag 2 and 3. Its
  // class must hold 1, 0, 1 and 2.
  RuleTables tables = Tables({"spass sumti", "bpass selbri", "spass selbri",
                              "sflag FAlook    sumti", "bflag skip      LE", "sflag stop      NIhO",
                              "bflag SElook    sumti", "spass sumti", "bflag jai       sumti"});
  // The last three names stand in no table, "sumt" being only the beginning of one that does; both
  // ways of asking must agree on 0 and nullptr for them.
  for (std::string_view name : {"sumti", "selbri", "LE", "NIhO", "KOhA", "", "sumt"}) {
    RuleClass found = ruleClassOf(tables, name);
    EXPECT_EQ(found.spass, spassIndex(tables, name)) << name;
    EXPECT_EQ(found.bpass, bpassIndex(tables, name)) << name;
    EXPECT_EQ(found.sflag, sflagIndex(tables, name)) << name;
    EXPECT_EQ(found.bflag, bflagIndex(tables, name)) << name;
    // Pointers are compared, so both overloads must reach the very same element and not just an
    // equal one.
    EXPECT_EQ(sflagEntry(tables, found), sflagEntry(tables, name)) << name;
    EXPECT_EQ(bflagEntry(tables, found), bflagEntry(tables, name)) << name;
  }
  EXPECT_EQ(ruleClassOf(tables, "sumti").bflag, 2) << "the first of two bflag entries";
}

TEST(RuleFileTest, LinesAndWhatTheyStore) {
  struct Case {
    const char* name;
    const char* line;
    const char* lookup;
    // The expected position of the lookup text after that single line, 0 when it must not be
    // found.
    int spass;
  };
  const Case cases[] = {
      {"a list line", "spass sumti", "sumti", 1},
      {"capital keyword is a comment", "Spass sumti", "sumti", 0},
      {"blank before the keyword is a comment", " spass sumti", "sumti", 0},
      {"two blanks keep one in the name", "spass  x", " x", 1},
      {"the blank-led name never matches the bare one", "spass  x", "x", 0},
      {"any separator character", "spass:sumti", "sumti", 1},
      {"the keyword alone stores an empty name", "spass", "", 1},
      {"trailing blanks are part of the name", "spass sumti  ", "sumti", 0},
      {"case matters", "spass sumti", "SUMTI", 0},
      {"the name is cut to 30", "spass abcdefghijklmnopqrstuvwxyz0123456789",
       "abcdefghijklmnopqrstuvwxyz0123", 1},
  };
  for (const Case& c : cases) {
    // Fresh tables for each case mean that a stored name can only be at position 1.
    RuleTables tables = Tables({c.line});
    EXPECT_EQ(spassIndex(tables, c.lookup), c.spass) << c.name;
  }
}

TEST(RuleFileTest, FirstOfTwoEqualNamesIsFound) {
  RuleTables tables = Tables({"bpass a", "bpass selbri", "bpass selbri"});
  EXPECT_EQ(bpassIndex(tables, "selbri"), 2);
  // A duplicate still uses up a place in the table, though lookups never return its position.
  EXPECT_EQ(tables.bpass.count(), 3);
  RuleTables flags = Tables({"bflag SE2       se", "bflag SE3       se"});
  EXPECT_EQ(bflagEntry(flags, "se")->key.view(), "SE2");
}

TEST(RuleFileTest, KeyIsTrimmedAndTheNameTakesTheRest) {
  RuleTables tables = Tables({"sflag stop\t", "sflag FAlook    tag_sumti", "bflag jai"});
  EXPECT_EQ(tables.sflags[0].key.view(), "stop");
  // A line that ends within the key columns still makes an entry, with an empty name that can be
  // looked up like another.
  EXPECT_EQ(tables.sflags[0].name.view(), "");
  EXPECT_EQ(sflagEntry(tables, "tag_sumti")->key.view(), "FAlook");
  EXPECT_EQ(bflagEntry(tables, "")->key.view(), "jai");
}

TEST(RuleFileTest, HundredEntriesFitAndTheHundredAndFirstIsRefused) {
  RuleTables tables;
  std::string refusal;
  for (int k = 1; k <= 100; ++k) {
    ASSERT_TRUE(addRuleLine("sflag FA1       w" + std::to_string(k), k, tables, refusal));
  }
  EXPECT_EQ(sflagIndex(tables, "w100"), 100);
  // The capacity holds for each table alone, so a full sflag table does not stop a spass line.
  EXPECT_TRUE(addRuleLine("spass other", 101, tables, refusal)) << "other tables have room";
  // The 102 is the line number handed in, which the refusal quotes; it is not a count of entries.
  EXPECT_FALSE(addRuleLine("sflag FA1       w101", 102, tables, refusal));
  EXPECT_EQ(refusal,
            "Rule file \"gramrule.txt\", line 102: the sflag table is full; it holds 100 "
            "entries");
}

TEST(RuleFileTest, ReadsTheFileAndIgnoresWhatIsNoRule) {
  ScratchDirectory dir;
  std::string longLine = "spass " + std::string(100, 'y');
  // The length is passed because the bytes contain a NUL, where a plain C string would end.
  std::string binary("\x01\x02\x00\xff", 4);
  WriteFileText(kRuleFileName, "; comment\r\n\r\nspass sumti\r\n" + longLine + "\r\n" + binary +
                                   "\r\nbflag break     .i\r\n");
  RuleTables tables;
  ASSERT_TRUE(readRuleFile(kRuleFileName, tables).ok);
  EXPECT_EQ(spassIndex(tables, "sumti"), 1);
  // A line is read to 80 characters, the name cut to 30.
  EXPECT_EQ(spassIndex(tables, std::string(30, 'y')), 2);
  // The rule after the binary line is found, so those bytes do not end the reading.
  EXPECT_EQ(bflagEntry(tables, ".i")->key.view(), "break");
}

TEST(RuleFileTest, EmptyFileLeavesTheTablesEmpty) {
  ScratchDirectory dir;
  WriteFileText(kRuleFileName, "");
  RuleTables tables;
  // A file without rules is a success, unlike a file that is missing.
  ASSERT_TRUE(readRuleFile(kRuleFileName, tables).ok);
  EXPECT_EQ(tables.spass.count() + tables.bpass.count(), 0);
  EXPECT_TRUE(tables.sflags.empty() && tables.bflags.empty());
}

TEST(RuleFileTest, MissingFileIsFileNotFound) {
  ScratchDirectory dir;
  RuleTables tables;
  EXPECT_FALSE(readRuleFile(kRuleFileName, tables).ok);
  // The result says only that the read failed; the reason is fetched from IOResult.
  EXPECT_EQ(IOResult(), kFileNotFound);
}

}  // namespace
}  // namespace vin::treerules
