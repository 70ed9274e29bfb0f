// The tab-separated lines of the public word lists and of the project's own review files: a line
// is cut at its tabs into fields, a CR before the line end is dropped, and empty lines and lines
// beginning with "#" carry no entry.
#ifndef VIN_TOOLS_DATAGEN_TSV_LINE_H_
#define VIN_TOOLS_DATAGEN_TSV_LINE_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin::datagen {

// The fields of one line; a line without tabs is one field. Never fails.
std::vector<std::string> splitFields(std::string_view line);

// True for a line that holds no entry: empty, only blanks, or a "#" comment.
bool isCommentLine(std::string_view line);

// Splits a whole file's text into lines (LF or CR LF), without their line ends.
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_TSV_LINE_H_
