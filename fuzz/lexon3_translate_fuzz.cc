// Fuzz target of the word translator: any bytes as a formatted parse, run through the whole
// token loop of lexon3 against small compiled fixture dictionaries. The first byte chooses the
// options (format, punctuation, elided terminators, sentence breaks, word records, derived place
// renderings), so every layout and lookup path is reached. Inputs are capped at 64 KiB; the
// blocks go to /dev/null, the records to a file that is checked: numbered in order, eight fields
// each, every run ending at or after its record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/lexon3_fuzz_fixture.h"
#include "translator/command_line.h"
#include "translator/lexon3_fixture.h"
#include "translator/translator_run.h"

namespace {

constexpr size_t kMaxInput = 1 << 16;

using Fixture = vin::fuzzing::Lexon3Fixture;

void checkRecords(std::string_view text) {
  long number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    if (end == std::string_view::npos) std::abort();  // every record ends its line
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    ++number;
    size_t tabs = 0;
    for (char c : line) tabs += c == '\t';
    if (tabs != 7 || std::strtol(std::string(line).c_str(), nullptr, 10) != number) std::abort();
    long run = std::strtol(std::string(line.substr(line.rfind('\t') + 1)).c_str(), nullptr, 10);
    if (run < number) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  Fixture& fixture = vin::fuzzing::TheLexon3Fixture();
  uint8_t choice = data[0];
  std::vector<std::string_view> parameters;
  const char* formats[] = {"-f1", "-f2", "-f3", "-f9"};
  parameters.push_back(formats[choice & 3]);
  if (choice & 4) parameters.push_back("-p");
  if (choice & 8) parameters.push_back("-e");
  if (choice & 16) parameters.push_back("-b");
  std::string records = fixture.dir.file("records.tsv");
  std::string recordsParameter = "r=" + records;
  if (choice & 32) parameters.push_back(recordsParameter);
  if (choice & 64) parameters.push_back("-d");
  std::string_view parse(reinterpret_cast<const char*>(data + 1), size - 1);

  auto state = std::make_unique<vin::TranslatorState>();
  vin::readOptions(*state, parameters);
  vin::setFormat(*state);
  std::string input = fixture.dir.file("parse.txt");
  vin::WriteFileText(input, parse);
  state->input.openRead(input);
  state->endOfInput = state->input.eof();
  state->output.create("/dev/null");
  if (choice & 32) state->records.create(records);
  bool written = vin::translateInput(*state, *fixture.lexicon);
  if (choice & 32) {
    state->records.close();
    if (written) checkRecords(vin::ReadFileText(records));
  }
  // Every output row keeps the length of the others whatever the input.
  for (const auto& row : state->outRows) {
    if (row.size() != state->outRows[0].size()) std::abort();
  }
  return 0;
}
