// Fuzz target of the word translator: any bytes as a formatted parse, run through the whole
// token loop of lexon3 against small compiled fixture dictionaries. The first byte chooses the
// options (format, punctuation, elided terminators, sentence breaks), so every layout path is
// reached. Inputs are capped at 64 KiB; the blocks go to /dev/null.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "translator/command_line.h"
#include "translator/lexon3_fixture.h"
#include "translator/translator_run.h"

namespace {

constexpr size_t kMaxInput = 1 << 16;

struct Fixture {
  vin::ScratchDir dir;
  std::unique_ptr<vin::Lexicon> lexicon;
};

Fixture& TheFixture() {
  static Fixture* fixture = [] {
    auto* made = new Fixture;
    std::string message;
    if (!vin::WriteFixtureDictionaries(made->dir.path(), message)) {
      std::fprintf(stderr, "fixture dictionaries: %s\n", message.c_str());
      std::abort();
    }
    made->lexicon = vin::LoadFixtureLexicon(made->dir.path());
    return made;
  }();
  return *fixture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  Fixture& fixture = TheFixture();
  uint8_t choice = data[0];
  std::vector<std::string_view> parameters;
  const char* formats[] = {"-f1", "-f2", "-f3", "-f9"};
  parameters.push_back(formats[choice & 3]);
  if (choice & 4) parameters.push_back("-p");
  if (choice & 8) parameters.push_back("-e");
  if (choice & 16) parameters.push_back("-b");
  std::string_view parse(reinterpret_cast<const char*>(data + 1), size - 1);

  auto state = std::make_unique<vin::TranslatorState>();
  vin::readOptions(*state, parameters);
  vin::setFormat(*state);
  std::string input = fixture.dir.file("parse.txt");
  vin::WriteFileText(input, parse);
  state->input.openRead(input);
  state->endOfInput = state->input.eof();
  state->output.create("/dev/null");
  vin::translateInput(*state, *fixture.lexicon);
  // Every output row keeps the length of the others whatever the input.
  for (const auto& row : state->outRows) {
    if (row.size() != state->outRows[0].size()) std::abort();
  }
  return 0;
}
