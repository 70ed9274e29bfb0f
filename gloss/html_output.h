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

std::string htmlPage(const std::vector<GlossedInput>& inputs, const HtmlSettings& settings);

// The body part alone, for a page that brings its own frame.
// `settings.layout` is kBoxes or kReading here; kAuto is taken as kBoxes.
std::string htmlAnalysis(const GlossedInput& input, const HtmlSettings& settings);

std::string escapeHtml(std::string_view text);

// The page head with the style sheet, up to and with the opening body tag.
std::string htmlHead(std::string_view title);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_HTML_OUTPUT_H_
