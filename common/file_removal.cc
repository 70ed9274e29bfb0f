/*
 * Splits the pattern at its last slash, gathers the matching entry names from that directory, then
 * unlinks them one by one and counts the successes.
 */
#include "common/file_removal.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "common/name_match.h"

namespace vin {

int RemoveMatchingFiles(const std::string& pattern) {
  size_t slash = pattern.find_last_of('/');
  std::string directory = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
  std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  // Empty without a slash, so the paths stay bare names although "." is opened; "out/vin*.?$?"
  // gives "out/" for both.
  std::string prefix = slash == std::string::npos ? "" : directory;

  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return -1;
  // Collect first: removing entries while reading the directory may skip or repeat some.
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(dir)) {
    if (MatchesDosName(namePattern, entry->d_name)) matches.emplace_back(entry->d_name);
  }
  ::closedir(dir);

  int removed = 0;
  for (const std::string& name : matches) {
    std::string path = prefix + name;
    struct stat st;
    // lstat does not follow links, so a symbolic link to a directory is itself unlinked.
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace vin
