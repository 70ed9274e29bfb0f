// Where a work line too long for one text line of the formatted parse is cut, and the
// squeezing of blank runs that keeps every text line to single blanks.
#ifndef VIN_FORMATTER_WIDTH_BREAK_H_
#define VIN_FORMATTER_WIDTH_BREAK_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vin {

// The translator reads lines of 80 characters; 72 leaves room for its own margin.
inline constexpr size_t kTextLineWidth = 72;
// A cut is looked for no further back than this position (counted from 1), so a width break
// never leaves a text line shorter than 52 characters.
inline constexpr size_t kWidthBreakLowest = 52;

// The number of characters to cut from the front of `workLine`: up to the rightmost blank in
// positions 52 to 72, else the rightmost bracket there, else 72 (inside a word). A work line
// that already fits is taken whole.
size_t chooseWidthBreak(std::string_view workLine);

// Every run of two or more blanks becomes one blank.
void squeezeBlanks(std::string& workLine);

}  // namespace vin

#endif  // VIN_FORMATTER_WIDTH_BREAK_H_
