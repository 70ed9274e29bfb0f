// The scratch directory and whole-file helpers of the tests.
#include "common/scratch_dir.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vin {

// A uniquely named directory is made on construction and removed with its contents on destruction.
// Its read and write members only build the path and leave the work to the two free functions,
// which use binary mode.
ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vin-XXXXXX").string();
  // mkdtemp fills in the six X in place, so pattern afterwards holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("cannot make a scratch directory");
    std::abort();
  }
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::write(std::string_view name, std::string_view bytes) const {
  WriteFileText(file(name), bytes);
}

std::string ScratchDir::read(std::string_view name) const { return ReadFileText(file(name)); }

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFileText(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vin
