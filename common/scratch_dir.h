// Test support shared by every program's tests: a scratch directory that lives as long as the
// test and takes its files with it, and whole-file reading and writing of exact bytes.
#ifndef VIN_COMMON_SCRATCH_DIR_H_
#define VIN_COMMON_SCRATCH_DIR_H_

#include <string>
#include <string_view>

namespace vin {

// A fresh directory under the system's temporary directory, removed with all it holds.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;

 private:
  std::string path_;
};

// The whole file, or the empty text when it cannot be read.
std::string ReadFileText(const std::string& path);
// Creates or truncates the file and writes the bytes as they are.
void WriteFileText(const std::string& path, std::string_view bytes);

}  // namespace vin

#endif  // VIN_COMMON_SCRATCH_DIR_H_
