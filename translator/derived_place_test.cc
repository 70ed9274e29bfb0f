// Derived place renderings of compounds, over a small place table and form table in which each
// rule's ending or beginning has its word.
#include "translator/derived_place.h"

#include <gtest/gtest.h>

#include <string>

#include "common/scratch_dir.h"
#include "lexdata/dictionary_compiler.h"
#include "translator/class_lookup.h"

namespace vin {
namespace {

// Compiles two small lists, place renderings and combining forms, and derives compound places from
// them. derivePlaceRendering is tested by itself first, then through lookupPlaceTag, where a
// listed place goes before a derived one. The gaps in the lists matter as much as the entries: a
// missing place or form is what makes a derivation fail. Adding an entry can therefore break a
// case that expects no rendering.
constexpr std::string_view kPrep =
    "# key\tvalue\n"
    "cusku-0\tone involved in x1\n"
    "cusku-1\texpresser\n"
    "cusku-2\texpressed\n"
    "cusku-3\taudience\n"
    "cliva-1\tleaver\n"
    "cliva-2\tplace left\n"
    "cpana-1\tthing on top\n"
    "cpana-2\tsurface\n"
    "morsi-1\tdead one\n"
    "nelci-1\tliker\n"
    "nelci-2\tliked\n"
    "binxo-3\tconditions\n"
    "xunre-1\tred thing\n"
    "retsku-1\tasker\n";

// Maps each form to the root whose places are looked up, so "sku" leads to the cusku entries
// above. "xab" is left out on purpose, which makes "xabsku" a compound with an unknown part.
constexpr std::string_view kForms =
    "# form\troot word\n"
    "bi'o\tbinxo\n"
    "cliva\tcliva\n"
    "cpan\tcpana\n"
    "gau\tgasnu\n"
    "mau\tzmadu\n"
    "mro\tmorsi\n"
    "nel\tnelci\n"
    "nelci\tnelci\n"
    "rai\ttraji\n"
    "ret\tpreti\n"
    "ri'a\trinka\n"
    "sel\tse\n"
    "sku\tcusku\n"
    "ter\tte\n"
    "tol\tto'e\n"
    "xun\txunre\n"
    "zu'e\tzukte\n";

class DerivedPlaceTest : public ::testing::Test {
 protected:
  // Runs before each test. The asserts stop the setup when a list does not compile, so the tables
  // are not opened from files that were never written.
  void SetUp() override {
    std::string message;
    ASSERT_TRUE(compileList(ListKind::kPrep, kPrep, "prep.tsv", dir_.path(), message)) << message;
    ASSERT_TRUE(compileList(ListKind::kRafsi, kForms, "rafsi.tsv", dir_.path(), message))
        << message;
    openTable(prep_, dir_.file(std::string(kPrepTableName)), TableChecks::kChecked);
    loadCombiningForms(forms_, dir_.file(std::string(kCombiningFormFileName)));
  }

  // Declared before the tables, so it is destroyed after them and the directory outlasts what was
  // opened from it.
  ScratchDir dir_;
  SortedTable prep_;
  CombiningFormTable forms_;
};

// Rules apply from the front first, then by the last part. "selnelrai-1" shows the order: "sel"
// turns place 1 into 2, "rai" passes place 2 on to "nel", and nelci-2 gives "liked". With "gau"
// the number drops by one, so "cpanygau-3" reads cpana-2, while "cpanygau-4" needs cpana-3, which
// is not listed, and fails.
TEST_F(DerivedPlaceTest, EachRuleNamesWhatFillsThePlace) {
  struct {
    const char* part;
    const char* rendering;  // nullptr: no derived rendering
  } const cases[] = {
      // The head's places.
      {"retsku-2", "~expressed"},
      {"retsku-3", "~audience"},
      {"retsku-0", "~one involved in x1"},
      // An agent or a cause first, then the event's places one further on.
      {"cpanygau-1", "~agent"},
      {"cpanygau-2", "~thing on top"},
      {"cpanygau-3", "~surface"},
      {"cpanygau-4", nullptr},
      {"nelzu'e-1", "~agent"},
      {"mrori'a-1", "~cause"},
      {"mrori'a-2", "~dead one"},
      // Becoming, comparing, the extreme.
      {"xunbi'o-1", "~what becomes"},
      {"xunbi'o-2", "~what it becomes"},
      {"xunbi'o-3", "~conditions"},
      {"nelmau-1", "~what exceeds"},
      {"nelmau-2", "~what it exceeds"},
      {"nelmau-3", "~liked"},
      {"nelrai-1", "~the extreme one"},
      {"nelrai-2", "~liked"},
      // The opposite, and the converters in front.
      {"tolcliva-1", "~opposite of leaver"},
      {"tolcliva-2", "~opposite of place left"},
      {"selsku-1", "~expressed"},
      {"selsku-2", "~expresser"},
      {"selsku-3", "~audience"},
      {"tersku-1", "~audience"},
      {"tersku-3", "~expresser"},
      {"selnelrai-1", "~liked"},
      {"tolselsku-1", "~opposite of expressed"},
      // Nothing to derive from.
      {"selcliva-3", nullptr},
      {"cusku-5", nullptr},
      {"xabsku-1", nullptr},
      {"retsku", nullptr},
      {"retsku-x", nullptr},
      {"retsku-123", nullptr},
      {"-1", nullptr},
      {"pi", nullptr},
  };
  for (const auto& c : cases) {
    // A failed derivation must leave the caller's text alone; the seed value proves that it does.
    std::string rendering = "untouched";
    bool derived = derivePlaceRendering(prep_, forms_, c.part, rendering);
    EXPECT_EQ(derived, c.rendering != nullptr) << c.part;
    EXPECT_EQ(rendering, c.rendering ? c.rendering : "untouched") << c.part;
  }
}

// "retsku-1" is listed as "asker", although its parts would give "~expresser", so the missing mark
// shows that the table was asked first. With deriving off, an unlisted part stands as itself, and
// found then depends on whether its neighbour is listed.
TEST_F(DerivedPlaceTest, ListedPlacesWinAndDerivingIsAsked) {
  struct {
    const char* token;
    bool derive;
    const char* rendering;
    bool found;
  } const cases[] = {
      {"*retsku-1*", true, "asker", true},
      {"*retsku-2*", true, "~expressed", true},
      {"*retsku-2*", false, "retsku-2", false},
      {"*retsku-2/cliva-1*", false, "retsku-2/leaver", true},
      {"*retsku-2/cliva-1*", true, "~expressed/leaver", true},
      {"*xabsku-1/pi*", true, "xabsku-1/pi", false},
  };
  for (const auto& c : cases) {
    std::string rendering;
    bool found = false;
    // The form table doubles as the switch: a null pointer turns deriving off.
    lookupPlaceTag(prep_, c.token, rendering, found, c.derive ? &forms_ : nullptr);
    EXPECT_EQ(rendering, c.rendering) << c.token << " derive " << c.derive;
    EXPECT_EQ(found, c.found) << c.token << " derive " << c.derive;
  }
}

TEST_F(DerivedPlaceTest, LongRenderingIsCutToTheRow) {
  // A head rendering of the table's full width gains the mark and is still one row long.
  std::string value(kTableValueCapacity, 'w');
  std::string prep = "# key\tvalue\nnelci-1\t" + value + "\n";
  // A second directory and table hold the long value, so the fixture's own place table stays as it
  // was; the forms are shared.
  ScratchDir dir;
  std::string message;
  ASSERT_TRUE(compileList(ListKind::kPrep, prep, "prep.tsv", dir.path(), message)) << message;
  SortedTable table;
  openTable(table, dir.file(std::string(kPrepTableName)), TableChecks::kChecked);
  std::string rendering;
  ASSERT_TRUE(derivePlaceRendering(table, forms_, "tolnelci-1", rendering));
  // The mark and "opposite of " take 13 characters, so 67 of the w's fit in the row's 80 and the
  // rest are cut from the end.
  EXPECT_EQ(rendering.size(), 80u);
  EXPECT_EQ(rendering.substr(0, 13), "~opposite of ");
}

}  // namespace
}  // namespace vin
