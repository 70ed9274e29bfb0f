// Decimal integers of the node table, the list items and the place tags.
#include "treerules/decimal.h"

namespace vin::treerules {

// Reads blanks, an optional sign and digits into a 64-bit magnitude and stores the result only
// after the whole text has passed, so a failure leaves IntegerOrZero its 0.
bool ParseInteger(std::string_view text, int32_t& value) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  if (at == text.size()) return false;
  int64_t magnitude = 0;
  const int64_t limit = negative ? int64_t{INT32_MAX} + 1 : int64_t{INT32_MAX};
  for (; at < text.size(); ++at) {
    char c = text[at];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // Checked after each digit, so the magnitude stops growing long before 64 bits could overflow.
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

int32_t IntegerOrZero(std::string_view text) {
  int32_t value = 0;
  return ParseInteger(text, value) ? value : 0;
}

}  // namespace vin::treerules
