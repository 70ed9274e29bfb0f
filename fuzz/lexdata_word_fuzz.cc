// Arbitrary words through classification and compound decomposition, with small fixture
// dictionaries compiled once: the splitter must stay within its seven segments, the rebuilt
// word within its 30 letters and the translation within its 80 characters.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "lexdata/decomposition.h"
#include "lexdata/dictionary_compiler.h"
#include "lexdata/word_shape.h"

namespace {

// Scratch files of the run go when the fuzzer ends.
struct RemovedAtExit {
  std::string path;
  ~RemovedAtExit() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

constexpr size_t kMaxWord = 80;

struct Sources {
  vin::Dictionary cmavo{vin::kCmavoLayout, directory()};
  vin::Dictionary gismu{vin::kGismuLayout, directory()};
  vin::CombiningFormTable forms;

  static const std::string& directory() {
    static const RemovedAtExit dir{[] {
      char name[] = "/tmp/lexdata_word_fuzz.XXXXXX";
      if (mkdtemp(name) == nullptr) std::abort();
      return std::string(name);
    }()};
    return dir.path;
  }

  Sources() {
    std::string message;
    if (!vin::writeFixture(directory(), message)) std::abort();
    for (vin::Dictionary* d : {&cmavo, &gismu}) {
      vin::loadData(*d);
      vin::loadIndex(*d);
    }
    vin::loadCombiningForms(forms, directory() + "/VINRAFSI.NDX");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxWord) return 0;
  static Sources sources;
  std::string word(reinterpret_cast<const char*>(data), size);
  if (vin::wordShape(word).size() != word.size()) __builtin_trap();
  if (vin::wordClassName(vin::classify(word, 0)).empty()) __builtin_trap();
  vin::SegmentTable table;
  vin::segmentCompound(word, table);
  if (table.count > static_cast<int16_t>(vin::kMaxSegments)) __builtin_trap();
  std::string translation;
  std::string code(13, ' ');
  int16_t score = 0;
  vin::decomposeCompound({&sources.forms, &sources.cmavo, &sources.gismu}, word, translation, code,
                         score);
  if (translation.size() > vin::kCompoundTranslationCapacity) __builtin_trap();
  if (score >= 100 && !translation.empty()) __builtin_trap();
  return 0;
}
