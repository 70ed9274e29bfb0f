// The analysis as one self-contained HTML page: no outside resources and no scripts. Each
// sentence is a box of nested boxes, one per bracket group and coloured by its depth; every
// argument has a badge with its place and the place's rendering; under every word stand its
// translation and label; a sentence that did not parse says so, with the message at its word.
#ifndef VIN_GLOSS_HTML_OUTPUT_H_
#define VIN_GLOSS_HTML_OUTPUT_H_

#include <string>
#include <string_view>
#include <vector>

#include "gloss/gloss_run.h"
#include "lexdata/definitions.h"

namespace vin::gloss {

// The picture of nested boxes suits a sentence or two; a longer text reads as a page: boxes only
// for arguments, relative clauses, abstractions and quotations, the rest flowing as lines.
enum class HtmlLayout { kAuto, kBoxes, kReading };
// kAuto reads a text of more sentences than this as a page.
inline constexpr size_t kBoxedSentenceLimit = 3;

struct HtmlSettings {
  bool showTerminators = false;  // restored terminators shown faint; hidden otherwise
  std::string title;             // empty for the default
  std::string top;               // HTML put before the analysis (the server's form), as it is
  // The dictionary at hand, for the entry shown on a word and the place structure on a badge;
  // none shown without it.
  const Definitions* definitions = nullptr;
  HtmlLayout layout = HtmlLayout::kAuto;
};

// The page written as its sentences come, so that a book's page is never held whole: begin()
// with the layout, for each input inputBegin(), a problem, its sentences and inputEnd(), then
// end(). Each false when a piece could not be written.
class HtmlDocument {
 public:
  HtmlDocument(HtmlSettings settings, OutputSink write);
  bool begin(HtmlLayout layout);  // kBoxes or kReading
  bool inputBegin(std::string_view name, bool heading);
  bool problem(std::string_view text);
  // words[w - base] is word w of the sentence.
  bool sentence(std::string_view file, const GlossSentence& sentence,
                const std::vector<GlossWord>& words, int base,
                const std::vector<ParseMessage>& messages);
  // `noText`: the input had no sentence.
  bool inputEnd(bool noText);
  // A whole analysis, from inputBegin() to inputEnd().
  bool input(const GlossedInput& input, bool heading);
  bool end();

 private:
  bool flush(bool all);

  static constexpr size_t kPiece = size_t{1} << 16;
  HtmlSettings settings_;
  OutputSink write_;
  std::string out_;
  int inputId_ = 0;
  size_t sentences_ = 0;
};

// kAuto made the layout of a page of that many sentences.
HtmlLayout pageLayout(HtmlLayout layout, size_t sentences);

std::string htmlPage(const std::vector<GlossedInput>& inputs, const HtmlSettings& settings);

std::string escapeHtml(std::string_view text);

// The page head with the style sheet, up to and with the opening body tag.
std::string htmlHead(std::string_view title);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_HTML_OUTPUT_H_
