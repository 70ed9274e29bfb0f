// Digits for the brackets of a text line, counted per pair and modulo 10.
#include "formatter/bracket_numbering.h"

#include "common/text.h"
#include "formatter/width_break.h"

namespace vin {

namespace {
// An opening bracket steps its pair's counter before its digit is written and a closing one after,
// so both ends of a pair show the same digit.
constexpr std::string_view kDigits = "0123456789";
constexpr int kDigitCount = 10;
}  // namespace

std::string numberBrackets(std::string_view textLine, DepthCounter& depthCounter) {
  std::string result;
  result.reserve(textLine.size());
  for (char c : textLine) {
    int kind = BracketKind(c);
    if (IsOpeningKind(kind)) {
      int16_t& d = depthCounter.depth[kind - 1];
      d = static_cast<int16_t>((d + 1) % kDigitCount);
      result += kDigits[d];
    } else if (IsClosingKind(kind)) {
      int16_t& d = depthCounter.depth[kind - kBlankKind - 1];
      result += kDigits[d];
      // Adding 10 first turns 0 into 9; a negative depth would index outside kDigits.
      d = static_cast<int16_t>((d + kDigitCount - 1) % kDigitCount);
    } else {
      result += ' ';
    }
  }
  // Cut after the loop, so brackets past the width still count.
  return std::string(CutText(result, kTextLineWidth));
}

}  // namespace vin
