// Writing generated lists.
#include "tools/datagen/list_file.h"

#include <fstream>

namespace vin::datagen {

// Truncates or creates the file, then streams the header exactly as given, with no line end added,
// and the lines after it. Old content is gone once the opening succeeds, so a later failure can
// leave a partial file.
bool writeList(const std::string& path, std::string_view header,
               const std::vector<std::string>& lines, std::string& message) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    message = "cannot create " + path;
    return false;
  }
  out << header;
  for (const std::string& line : lines) out << line << '\n';
  // Closing flushes what is still buffered, so a write that fails this late still shows in the
  // check below.
  out.close();
  if (!out) {
    message = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace vin::datagen
