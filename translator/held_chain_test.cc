// Held chains through the whole token loop: converted predicates from SEBRIVLA.TXT, MAHOGRI
// compounds, number chains, chains cut off by the end of the input, and the queue's limit.
#include "translator/held_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/fixture_lexicon_test.h"
#include "translator/lexon3_fixture.h"
#include "translator/translator_run.h"

namespace vin {
namespace {

// Tests held chains at two levels against the lexicon supplied by the base class. Translate sends
// a whole parse through translateInput and returns the output file as trimmed lines, which shows
// what a chain looks like to a reader. Other tests call chainStart, chainStep or lookupSebrivla
// directly, where the exact queue length or the result of a miss matters.
class HeldChainTest : public FixtureLexiconTest {
 protected:
  // The translation of a parse in format 2, its lines with the padding taken off.
  static std::vector<std::string> Translate(std::string_view parse) {
    ScratchDir dir;
    auto state = OpenFixtureState(dir, parse, {"-f2"});
    translateInput(*state, *lexicon_);
    state->output.close();
    std::string text = ReadFileText(dir.file("out.txt"));
    std::vector<std::string> lines;
    // Each CR LF ends one line, so the blank line that closes a block comes back as an empty
    // string, which is why the expected lists end in "". A final CR LF adds no further line, since
    // at then equals the text's size.
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(TrimRight(text.substr(at, end - at)));
      at = end + 2;
    }
    return lines;
  }
};

using Lines = std::vector<std::string>;

// Each case lists the word, translation and label rows, then the blank line. In "mi na e klama"
// the key "na.e" is found, but "na.e klama" is not in the SEBRIVLA fixture, so the compound is
// released and "klama" stands alone. "dau" translates to two characters and stays outside the
// number, while "re ci" still merges into 23.
TEST_F(HeldChainTest, ChainsInTheOutput) {
  struct {
    const char* name;
    const char* parse;
    Lines lines;
  } const cases[] = {
      {"converter and predicate found in SEBRIVLA",
       "(mi se klama)",
       {"mi   se klama", "I    destination-of", "KOhA SE+GISMU", ""}},
      {"converter and predicate not in SEBRIVLA",
       "(mi se mlatu)",
       {"mi   se       mlatu", "I    2nd-conv cat", "KOhA SE       GISMU", ""}},
      {"MAHOGRI compound closes the chain",
       "(mi na ku)",
       {"mi   na ku", "I    it-is-false", "KOhA NA+KU", ""}},
      {"the key joins vowels with a period, the word row keeps a blank; chain stays open",
       "(mi na e klama)",
       {"mi   na e    klama", "I    and-not go", "KOhA NA+A    GISMU", ""}},
      {"number chain", "(mi pa re ci)", {"mi   pareci", "I    123", "KOhA PA", ""}},
      {"two-digit number does not start a chain",
       "(mi dau re ci)",
       {"mi   dau reci", "I    10  23", "KOhA PA  PA", ""}},
      {"input ends inside a chain", "(mi se", {"mi   se", "I    2nd-conv", "KOhA SE", ""}},
      {"separator after a converter",
       "(mi se) .i (do)",
       {"mi   se       i  do", "I    2nd-conv so You", "KOhA SE       I  KOhA", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Translate(c.parse), c.lines) << c.name;
  }
}

TEST_F(HeldChainTest, BoundaryAtAFullQueueReleasesItFirst) {
  // The limit is 20 entries: starting from 19 the next boundary takes the last slot, starting from
  // 20 it forces the release.
  for (int held : {19, 20}) {
    ScratchDir dir;
    auto state = OpenFixtureState(dir, "", {"-f2"});
    // The rows begin with one word already output, so the final check can see what the release
    // appends after "mi ".
    state->outRows = {OutRowText("   "), OutRowText("mi "), OutRowText("I  "), OutRowText("K  ")};
    state->prevClass = WordClass::kBoundary;
    state->word.row[kWordRow] = "se";
    state->word.row[kTranslationRow] = "2nd-conv";
    state->word.row[kLabelRow] = "SE";
    state->word.code = "m";
    state->wordClass = WordClass::kCmavo;
    chainStart(*state);
    ASSERT_TRUE(state->modifierChain);
    WordEntry boundary;
    for (RowText& r : boundary.row) r = " ";
    // The converter fills slot 0, so this adds 18 or 19 boundaries.
    while (state->heldCount < held) {
      state->word = boundary;
      state->wordClass = WordClass::kBoundary;
      chainStep(*state, *lexicon_);
    }
    ASSERT_EQ(state->heldCount, held);
    state->word = boundary;
    state->wordClass = WordClass::kBoundary;
    chainStep(*state, *lexicon_);
    if (held == 19) {
      EXPECT_EQ(state->heldCount, 20);
      EXPECT_TRUE(state->modifierChain);
    } else {
      EXPECT_EQ(state->heldCount, 0);
      EXPECT_FALSE(state->modifierChain);
      // The converter and one boundary were released in order; the main loop appends the new
      // boundary after them.
      EXPECT_EQ(state->outRows[kWordRow].str(), "mi se       ");
    }
  }
}

// At the eleventh "pa" the queue holds 20 entries, so IsNumberWord fails and chainStep flushes.
// The last two words then form a chain of their own, which shows that merging works again after a
// forced release.
TEST_F(HeldChainTest, NumberChainStopsGrowingAtTheQueueLimit) {
  std::string parse = "(";
  for (int i = 0; i < 12; ++i) parse += "pa ";
  parse += ")";
  Lines lines = Translate(parse);
  ASSERT_GE(lines.size(), 1u);
  // 10 number words and 10 boundaries fill the queue; the eleventh word starts a new chain.
  EXPECT_EQ(lines[0], "papapapapapapapapapa papa");
}

TEST_F(HeldChainTest, SebrivlaMissGivesTheKey) {
  std::string rendering;
  // Starts as true so that the check below proves a miss clears it.
  bool found = true;
  lookupSebrivla(lexicon_->sebrivla, "se mlatu", rendering, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(rendering, "se mlatu");
  lookupSebrivla(lexicon_->sebrivla, "se citka", rendering, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(rendering, "food-of");
}

}  // namespace
}  // namespace vin
