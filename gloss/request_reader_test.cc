/*
 * Runs the form parser and the query splitter on literal requests and compares the exact refusal
 * messages, so rewording one in the parser fails here.
 */
#include "gloss/request_reader.h"

#include <gtest/gtest.h>

namespace vin::gloss {
namespace {

TEST(RequestReader, DecodesFormsAndRefusesBadEncodings) {
  struct Case {
    std::string encoded, text, error;
  } cases[] = {
      {"text=mi+klama%20le%20zarci", "mi klama le zarci", ""},
      {"a=1&&text=do%27u&text=second", "do'u", ""},
      {"text=%C3%A9", "\xC3\xA9", ""},
      {"text=%F0%9F%98%80", "\xF0\x9F\x98\x80", ""},
      {"text=line%0Aend%09", "line\nend\t", ""},
      {"text=%zz", "", "a % not followed by two hexadecimal digits"},
      {"text=%4", "", "a % not followed by two hexadecimal digits"},
      {"text=%C3", "", "text that is not UTF-8"},
      {"text=%C0%AF", "", "text that is not UTF-8"},        // overlong "/"
      {"text=%ED%A0%80", "", "text that is not UTF-8"},     // a surrogate
      {"text=%F4%90%80%80", "", "text that is not UTF-8"},  // past U+10FFFF
      {"text=%00", "", "a control character"},
      {"text=%1B%5B2J", "", "a control character"},
  };
  for (const Case& c : cases) {
    FormFields form = readFormFields(c.encoded);
    EXPECT_EQ(form.error, c.error) << c.encoded;
    // A refused form is judged by its message alone; what its fields hold is left open.
    if (c.error.empty()) {
      EXPECT_EQ(form.fields["text"], c.text) << c.encoded;
    }
  }
}

TEST(RequestReader, FieldLimitAndQuery) {
  std::string fields;
  // Distinct names f0 to f15, each closed by "&": the empty piece after the last must not count as
  // a seventeenth field.
  for (size_t i = 0; i < kMaxFormFields; ++i) fields += "f" + std::to_string(i) + "=1&";
  EXPECT_EQ(readFormFields(fields).error, "");
  // The "&" already there makes this field 17, one past the limit.
  EXPECT_EQ(readFormFields(fields + "one=more").error,
            "more than " + std::to_string(kMaxFormFields) + " fields (the limit)");
  // The query stops before "#", so a fragment never joins the last value.
  EXPECT_EQ(queryOf("/?text=mi#top"), "text=mi");
  EXPECT_EQ(queryOf("/"), "");
}

}  // namespace
}  // namespace vin::gloss
