// Reading a decimal integer the way the analyser's formats write them: leading blanks and one
// sign allowed, nothing after the digits, and the value must fit a signed 32-bit integer (the
// width of every number in the node and text records).
#ifndef VIN_TREERULES_DECIMAL_H_
#define VIN_TREERULES_DECIMAL_H_

#include <cstdint>
#include <string_view>

namespace vin::treerules {

// False when the text is not wholly such an integer; `value` is then left unchanged.
bool ParseInteger(std::string_view text, int32_t& value);

// The integer, or 0 when the text is not one.
int32_t IntegerOrZero(std::string_view text);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_DECIMAL_H_
