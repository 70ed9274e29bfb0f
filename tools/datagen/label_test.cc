// Labels from class names.
#include "tools/datagen/label.h"

#include <gtest/gtest.h>

namespace vin::datagen {
namespace {

// Both tests hold class names against expected results: labelFromClass is to drop everything from
// the first digit or star on, so "UI3a" gives "UI", and isCompoundClass is to answer to the star
// and not to a digit.
TEST(Label, ClassWithoutSubclass) {
  struct Case {
    const char* klass;
    const char* label;
  } cases[] = {
      {"PA1", "PA"},   {"KOhA4", "KOhA"}, {"UI3a", "UI"}, {"I", "I"},     {"NIhO", "NIhO"},
      {"ZOI", "ZOI"},  {"UI*1", "UI"},    {"BAI*", "BAI"}, {"VUhU0", "VUhU"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(labelFromClass(c.klass), c.label) << c.klass;
}

TEST(Label, StarMarksACompound) {
  EXPECT_TRUE(isCompoundClass("UI*1"));
  EXPECT_TRUE(isCompoundClass("PA*"));
  EXPECT_FALSE(isCompoundClass("PA1"));
  EXPECT_FALSE(isCompoundClass("I"));
}

}  // namespace
}  // namespace vin::datagen
