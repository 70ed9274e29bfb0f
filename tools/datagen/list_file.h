// Writing a generated source list: a "#" header saying where it comes from, then one entry a
// line, lines ending with LF so that the committed lists give plain diffs.
#ifndef VIN_TOOLS_DATAGEN_LIST_FILE_H_
#define VIN_TOOLS_DATAGEN_LIST_FILE_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin::datagen {

// False with `message` set when the file cannot be written.
bool writeList(const std::string& path, std::string_view header,
               const std::vector<std::string>& lines, std::string& message);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_LIST_FILE_H_
