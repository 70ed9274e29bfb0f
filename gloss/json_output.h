// The analysis as JSON for programs: one object per sentence with its text, parse status and
// messages, its bracket groups (nested, each with its kind, place and words) and every word
// with its form, translation, label, class, place and whether it was restored. The shape is
// documented by the schema in gloss/vingloss.schema.json.
#ifndef VIN_GLOSS_JSON_OUTPUT_H_
#define VIN_GLOSS_JSON_OUTPUT_H_

#include <memory>
#include <string_view>
#include <vector>

#include "gloss/gloss_run.h"

namespace vin::gloss {

// The document written as its sentences come, so that a book's JSON is never held whole:
// begin(), the sentences of each input followed by its inputDone(), then end(). Each false
// when a piece could not be written.
class JsonDocument {
 public:
  explicit JsonDocument(OutputSink write);
  ~JsonDocument();
  bool begin();
  // words[w - base] is word w of the sentence.
  bool sentence(std::string_view file, const GlossSentence& sentence,
                const std::vector<GlossWord>& words, int base,
                const std::vector<ParseMessage>& messages);
  // `problem`: why part of the input's picture is missing, or empty.
  bool inputDone(std::string_view file, std::string_view problem);
  bool end();

 private:
  struct Writer;
  OutputSink write_;
  std::unique_ptr<Writer> writer_;
  bool first_ = true;
};

// The inputs' analyses whole.
bool writeJsonOutput(const std::vector<GlossedInput>& inputs, const OutputSink& write);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_JSON_OUTPUT_H_
