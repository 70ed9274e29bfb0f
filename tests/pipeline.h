// Runs the real pipeline the way a user does (vindrer3, which has vincmd run the batch file) in a
// scratch directory holding the generated data files, and reads back what it leaves: the
// annotated bracketed parse, the formatted parse and the translation.
#ifndef VIN_TESTS_PIPELINE_H_
#define VIN_TESTS_PIPELINE_H_

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vin::testing {

struct PipelineResult {
  std::string screen;       // what vindrer3 and the programs wrote to standard output
  std::string bracketed;    // "vintemp.g$2", the annotated parse
  std::string formatted;    // "vintemp.g$3", the formatted parse
  std::string translation;  // the o= file
};

// Runs vindrer3 on `text` with the extra `options`, keeping the work files.
PipelineResult RunPipeline(const std::string& text, const std::vector<std::string>& options = {});

// Every place annotation of a bracketed parse with the words of the argument it stands in front
// of: "klama-2" -> "le zarci". Restored terminators (words in capitals) and pauses are left out
// of the words.
std::set<std::pair<std::string, std::string>> Annotations(const std::string& bracketed);

// The translation file read as columns: for each word of a word row, its translation and label
// rows, in text order.
struct GlossColumn {
  std::string word, translation, label;
};
std::vector<GlossColumn> GlossColumns(const std::string& translation);

}  // namespace vin::testing

#endif  // VIN_TESTS_PIPELINE_H_
