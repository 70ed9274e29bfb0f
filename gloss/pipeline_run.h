// One run of the pipeline (parser, treeform, brakit, lexon3) on a text: the stages run side by
// side, each one's output passing through vingloss to the next one's input over pipes, with a
// private work directory made with mkdtemp (their current directory, where they find their
// data) removed afterwards, so that runs never share files. The programs are started directly
// (argument arrays, no shell; common/child_process), and are killed when the run is
// interrupted (a stop asked for with RequestStop) or takes too long, when one of them fails,
// and when vingloss itself dies.
#ifndef VIN_GLOSS_PIPELINE_RUN_H_
#define VIN_GLOSS_PIPELINE_RUN_H_

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/child_process.h"
#include "gloss/analysis.h"
#include "gloss/analysis_stream.h"
#include "gloss/gloss_options.h"
#include "gloss/install_layout.h"
#include "gloss/sentence_notes.h"

namespace vin::gloss {

struct PipelineOutput;

// The text output written as the run goes: the parse part once the parse is whole and the
// parser, treeform and brakit have ended well, then the translation as it comes. A false
// return ends the run: the output could not be written.
struct TextOutputHooks {
  // `formatted` is brakit's output whole; `translation` is set false when none is to follow.
  std::function<bool(PipelineOutput& output, const std::string& formatted, bool& translation)>
      parse;
  std::function<bool(std::string_view piece)> translation;
  std::function<bool()> end;
};

struct PipelineRequest {
  std::string text;
  GlossOptions options;
  // For the JSON and HTML: the node table, the bracketed parse, the parser's messages and
  // lexon3's word records go to the analysis as they pass. Without it the node table's
  // sentences and the words no dictionary holds are read as they pass, and the text output
  // goes out through `textOutput`.
  AnalysisStream* analysis = nullptr;
  const TextOutputHooks* textOutput = nullptr;
  std::chrono::milliseconds timeLimit{0};  // 0 for no limit
};

struct PipelineOutput {
  int parserStatus = 0;  // 0 all parsed, 1 some text did not
  std::string messages;  // the parser's standard error
  // Without the analysis: the sentences as the node table gives them (nothing when its words are
  // out of their order), and the words that no dictionary holds.
  std::optional<TextSentences> sentences;
  std::vector<GlossWord> unknown;
  std::string error;  // why the run failed; empty when it ran through
  bool timedOut = false;
  bool outputFailed = false;  // the output could not be written
};

PipelineOutput runPipeline(const InstallLayout& layout, const PipelineRequest& request);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_PIPELINE_RUN_H_
