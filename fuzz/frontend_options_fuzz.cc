// Any parameters for vindrer3 (the input split at NUL bytes): reading them, building the batch
// lines and checking them. Whenever the settings are not refused, vincmd must read the batch
// lines back into exactly the programs, parameters and file names the settings asked for. The
// refusals look at the current directory (the data files), so the target runs where they are not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/batch_file.h"
#include "frontend/commands.h"
#include "frontend/options.h"
#include "frontend/refusal.h"
#include "fuzz/fuzz_support.h"
#include "interpreter/batch_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 8192;
  constexpr size_t kMaxParams = 64;
  if (size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> params;
  for (std::string_view p : vin::fuzz::SplitAtNul(input, kMaxParams)) params.emplace_back(p);

  vin::Options options;
  vin::readOptions(params, options, [] {});
  vin::PipelineCommands commands = vin::buildCommands(options);
  std::vector<std::string> lines = vin::batchLines(options, commands);
  if (!vin::refusalMessage(options).empty()) return 0;

  for (const std::string& line : lines) {
    if (line.size() > vin::kBatchLineCapacity) std::abort();
    if (line.find_first_of("\r\n\x1a") != std::string::npos) std::abort();
  }
  vin::BatchLine parser = vin::parseBatchLine(lines[0]);
  std::string source = options.inFile.empty() ? vin::kInteractiveInputName : options.inFile.str();
  if (parser.kind != vin::LineKind::kCommand || parser.echo ||
      parser.words != std::vector<std::string>{"parser.exe", "-f", "-t"} ||
      parser.inputName != source || parser.outputName != "vintemp.g$1") {
    std::abort();
  }
  vin::BatchLine lexon = vin::parseBatchLine(lines[6]);
  if (lexon.kind != vin::LineKind::kCommand || lexon.words[0] != "lexon3.exe" ||
      !lexon.inputName.empty() || !lexon.outputName.empty()) {
    std::abort();
  }
  if (vin::AppendsTranslations(options)) {
    // At the prompt the translation reaches the output through a work file and "type >>".
    vin::BatchLine append = vin::parseBatchLine(lines[7]);
    if (lexon.words[2] != std::string("o=") + vin::kSentenceTranslationName ||
        append.kind != vin::LineKind::kCommand ||
        append.words != std::vector<std::string>{"type", vin::kSentenceTranslationName} ||
        append.outputName != options.outFile.str() || !append.appendOutput) {
      std::abort();
    }
  } else if (!options.outFile.empty() && lexon.words[2] != "o=" + options.outFile.str()) {
    std::abort();
  }
  return 0;
}
