// One input of vingloss glossed: the pipeline run on its text, its messages located, and what
// the outputs need of it. Kept apart from the writers so that the command and the server share
// it.
#ifndef VIN_GLOSS_GLOSS_RUN_H_
#define VIN_GLOSS_GLOSS_RUN_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis.h"
#include "gloss/pipeline_run.h"

namespace vin::gloss {

struct GlossedInput {
  std::string name;  // as messages show it: the file name, or "<stdin>"
  PipelineOutput output;
  // For the JSON and HTML (whole, or only its messages and problem when its sentences went out
  // as they came); for the text output only its messages are read.
  Analysis analysis;
  // For the text output: the sentences as the node table gives them, whose notes stand each
  // above its own sentence when the parser found errors (a text that parsed is copied through
  // as it is, after a line for any sentence that did not parse).
  TextSentences sentences;
  bool notesAtSentences = false;
  // Each line was a text of its own (--lines): each starts a line of the formatted parse.
  bool linesApart = false;
  bool numbers = false;  // the parse has a numbering line under every line
  // When the sentences went to a SentenceOutput (and for the text output): the words no
  // dictionary holds; an analysis kept whole has them in its words.
  std::vector<GlossWord> unknown;
};

// A UTF-8 byte-order mark is not text; everything else goes to the parser as it is.
std::string withoutByteOrderMark(std::string text);

// Writes pieces of an output; false when a piece could not be written.
using OutputSink = std::function<bool(std::string_view)>;

// For the JSON and the HTML page, each sentence of the analysis as it is made, after
// `sentencesBegin` has said how many there are; the analysis then holds only the messages, the
// problem and the store its texts point into, and `unknown` the words no dictionary holds.
// Without them the analysis is kept whole (the server's page).
using SentenceOutput = AnalysisStream::OnSentence;
using SentencesBegin = AnalysisStream::OnStart;

// For the text output, `textOutput` takes it as the run makes it: the formatted parse and the
// translation as vindrer3 shows them, with plain line ends and no trailing blanks, and a note
// for every sentence that did not parse (output.outputFailed when a piece could not be
// written). Without it the text output is not written.
GlossedInput glossText(const InstallLayout& layout, const std::string& name, std::string text,
                       const GlossOptions& options,
                       std::chrono::milliseconds timeLimit = std::chrono::milliseconds(0),
                       const OutputSink* textOutput = nullptr,
                       const SentenceOutput* sentenceOutput = nullptr,
                       const SentencesBegin* sentencesBegin = nullptr);

// True while glossText runs the pipeline: a stop must then go through the stages, which are
// killed and their work directory removed. Outside it nothing of a run is left to undo, so a
// stop may end the program at once. Safe in a signal handler.
bool PipelineRunning();

// The text output, whole, from the formatted parse and the translation as brakit and lexon3
// write them.
std::string textOutputOf(const std::vector<std::string>& unparsed, const std::string& formatted,
                         const std::string& translation, bool numbers);

// The lines vingloss gives on standard error for the input, in the order of the text: the
// parser's messages, and `FILE:LINE:COL: word "w" is not in the dictionaries` for every word
// that no dictionary holds; each line printable and ended.
std::string diagnostics(const GlossedInput& input, int lineOffset = 0);

// Words that no dictionary holds.
size_t unknownWords(const GlossedInput& input);

// Shows control characters of a message as \xNN, so that a text cannot drive the terminal.
std::string printable(std::string_view text);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_GLOSS_RUN_H_
