// What a failed start-up step of the data layer tells the program that called it. The layer
// never ends a run itself: the library is shared by the translator, the compiler and the fuzz
// targets, and only a program knows how its run ends. A step returns its status; a file error
// or a run-time error leaves its code in the I/O result for the program's report.
#ifndef VIN_LEXDATA_LOAD_STATUS_H_
#define VIN_LEXDATA_LOAD_STATUS_H_

#include <string>

namespace vin {

enum class LoadEnd {
  kLoaded,
  // Reported as "File error N" (CheckIO); the code is pending in the I/O result.
  kFileError,
  // Reported as "Runtime error N"; the code is pending in the I/O result.
  kRuntimeError,
  // A file of the system holds more entries than the translator can keep.
  kOverCapacity,
};

struct LoadStatus {
  LoadEnd end = LoadEnd::kLoaded;
  std::string fileName;  // kOverCapacity: the file, and the capacity it passes
  int capacity = 0;

  bool ok() const { return end == LoadEnd::kLoaded; }
};

inline LoadStatus fileErrorStatus() { return {LoadEnd::kFileError, {}, 0}; }
inline LoadStatus runtimeErrorStatus() { return {LoadEnd::kRuntimeError, {}, 0}; }
inline LoadStatus overCapacityStatus(const std::string& fileName, int capacity) {
  return {LoadEnd::kOverCapacity, fileName, capacity};
}

// "\n<file> holds more than <capacity> entries, the most the translator can keep\n\n"
std::string overCapacityMessage(const LoadStatus& status);

}  // namespace vin

#endif  // VIN_LEXDATA_LOAD_STATUS_H_
