// What the fuzz targets share: parameters cut from the input at NUL bytes, and for the targets
// that run a whole program a scratch directory the runs happen in, whole-file reading and
// writing, and keeping a crash's input out of that directory.
#ifndef VIN_FUZZ_FUZZ_SUPPORT_H_
#define VIN_FUZZ_FUZZ_SUPPORT_H_

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vin::fuzz {

inline void Check(bool holds) {
  if (!holds) std::abort();
}

// The input cut at its NUL bytes into at most `most` parameters (the last one keeps the rest).
inline std::vector<std::string_view> SplitAtNul(std::string_view input, size_t most) {
  std::vector<std::string_view> params;
  while (params.size() < most) {
    size_t nul = input.find('\0');
    params.push_back(input.substr(0, nul));
    if (nul == std::string_view::npos) break;
    input.remove_prefix(nul + 1);
  }
  return params;
}

// A new directory under the system's temporary directory, named after the target.
inline std::string MakeScratch(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  Check(mkdtemp(pattern.data()) != nullptr);
  return pattern;
}

// Every run happens inside the scratch directory, so the input of a crash would be written
// there and lost with it; unless told otherwise the fuzzer keeps it where it was started. Its
// flags are read only after the target's initialization, so one more can be added there.
inline void KeepArtifactsHere(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    if (std::string_view((*argv)[i]).starts_with("-artifact_prefix=")) return;
  }
  static std::string flag = "-artifact_prefix=" + std::filesystem::current_path().string() + "/";
  static std::vector<char*> arguments;
  arguments.assign(*argv, *argv + *argc);
  arguments.push_back(flag.data());
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size() - 1);
  *argv = arguments.data();
}

inline void RemoveScratch(const std::string& scratch) {
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

inline void EmptyScratch(const std::string& scratch) {
  for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

inline void Write(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes; empty when no plain file stands under the name.
inline std::string Read(const std::string& name) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(name, ignored)) return {};
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vin::fuzz

#endif  // VIN_FUZZ_FUZZ_SUPPORT_H_
