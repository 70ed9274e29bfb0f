// Finding the data files. A name is checked two ways: by its last component against the list
// (the directory it names being the current one), and as a file against every data file present,
// so that a link or a second name of the same file is caught too.
#include "common/data_files.h"

#include <sys/stat.h>

#include "common/text.h"
#include "common/text_file.h"

namespace vin {

std::string MissingDataFile() {
  for (std::string_view name : kPipelineDataFiles) {
    struct stat st;
    if (::stat(std::string(name).c_str(), &st) != 0) return std::string(name);
  }
  return {};
}

bool IsDataFile(const std::string& name) {
  size_t slash = name.find_last_of('/');
  std::string base = UpperCase(slash == std::string::npos ? name : name.substr(slash + 1));
  std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  auto each = [&](std::string_view dataName) {
    return (base == UpperCase(dataName) && SameFile(directory, ".")) ||
           SameFile(name, std::string(dataName));
  };
  for (std::string_view dataName : kPipelineDataFiles) {
    if (each(dataName)) return true;
  }
  return each(kHelpFileName);
}

}  // namespace vin
