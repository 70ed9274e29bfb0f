// Arbitrary bytes as a sorted text table: every search must end, stay inside the file and
// hand back at most 80 characters, however the lines are ordered or broken.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "lexdata/sorted_table.h"

namespace {

// Scratch files of the run go when the fuzzer ends.
struct RemovedAtExit {
  std::string path;
  ~RemovedAtExit() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

constexpr size_t kMaxInput = 64 * 1024;

std::string tablePath() {
  static const RemovedAtExit file{"/tmp/lexdata_table_fuzz." + std::to_string(getpid())};
  return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::FILE* out = std::fopen(tablePath().c_str(), "wb");
  if (out == nullptr) return 0;
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  vin::SortedTable table;
  vin::openTable(table, tablePath(), vin::TableChecks::kChecked);
  // The keys of the file's own lines, and the text before the first tab.
  size_t searches = 0;
  for (size_t start = 0; start < bytes.size() && searches < 64; ++searches) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    std::string key = line.substr(0, line.find('\t'));
    std::string value;
    bool found = false;
    vin::findInTable(table, key, value, found);
    if (value.size() > vin::kTableValueCapacity) __builtin_trap();
    start = end + 1;
  }
  vin::closeTable(table);
  return 0;
}
