// The shared corpus through the whole pipeline: whatever the parser makes of a real text, every
// later program runs to its end without a failure report, and the translation keeps its width.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pipeline.h"

namespace vin::testing {
namespace {

std::string ReadCorpus(const std::string& name) {
  std::ifstream in(std::filesystem::path(VIN_CORPUS_DIR) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A line holding fa'o ends the parsable text there, so such lines run on their own and the rest
// of a file runs as one text.
std::vector<std::string> Texts(const std::string& corpus) {
  std::vector<std::string> texts(1);
  std::istringstream lines(corpus);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("fa'o") != std::string::npos) {
      texts.push_back(line);
    } else {
      texts[0] += line + "\n";
    }
  }
  return texts;
}

void CheckText(const std::string& name, const std::string& text) {
  PipelineResult result = RunPipeline(text);
  for (const char* failure :
       {"File error", "Runtime error", "FATAL ERROR", "DosErr=", "Bad command or file name"}) {
    EXPECT_EQ(result.screen.find(failure), std::string::npos)
        << name << ": " << failure << " in\n"
        << result.screen.substr(
               result.screen.find(failure) - std::min<size_t>(result.screen.find(failure), 300),
               600);
  }
  std::istringstream lines(result.translation);
  std::string line;
  size_t count = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_LE(line.size(), 78u) << name << ": " << line;
    ++count;
  }
  EXPECT_GT(count, 0u) << name;
}

TEST(Corpus, EveryTextRunsThroughWithoutFailures) {
  for (const char* name :
       {"examples.txt", "parser-suite-good.txt", "text-alice.txt", "text-prince.txt"}) {
    std::string corpus = ReadCorpus(name);
    ASSERT_FALSE(corpus.empty()) << "corpus file missing: " << name;
    for (const std::string& text : Texts(corpus)) CheckText(name, text);
  }
}

}  // namespace
}  // namespace vin::testing
