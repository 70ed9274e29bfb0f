// Removing every file of a directory whose name matches a pattern of the interpreter's "del":
// what "del vin*.?$?" does at the end of a run, and what the front end does before a run so that
// no work file of an earlier, kept or killed run is taken for this run's.
#ifndef VIN_COMMON_FILE_REMOVAL_H_
#define VIN_COMMON_FILE_REMOVAL_H_

#include <string>

namespace vin {

// Removes the matching files (a directory part is taken as it is, without wildcards; directories
// are left alone). Returns how many were removed, or -1 when the directory cannot be read.
int RemoveMatchingFiles(const std::string& pattern);

}  // namespace vin

#endif  // VIN_COMMON_FILE_REMOVAL_H_
