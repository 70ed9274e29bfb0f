// The numbering line written under a text line of the formatted parse: a digit under every
// bracket giving how many brackets of its pair are open there, modulo 10, and a blank under
// everything else. The translator's first format reads it to see the nesting.
#ifndef VIN_FORMATTER_BRACKET_NUMBERING_H_
#define VIN_FORMATTER_BRACKET_NUMBERING_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formatter/bracket_kind.h"

namespace vin {

// One counter per bracket pair, indexed by the kind of the opening bracket less one. They run
// for the whole file, across lines and sentences, and stay within 0 to 9.
struct DepthCounter {
  std::array<int16_t, kPairCount> depth = {};
};

// Returns the numbering line for `textLine` (cut to the text-line width) and moves the counters
// past its brackets.
std::string numberBrackets(std::string_view textLine, DepthCounter& depthCounter);

}  // namespace vin

#endif  // VIN_FORMATTER_BRACKET_NUMBERING_H_
