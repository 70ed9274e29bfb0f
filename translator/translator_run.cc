// Start-up order, main loop and shut-down of lexon3. The dictionaries' data files are read and
// closed first, the two tables opened and kept open, then the indexes and combining forms
// loaded; only then is the input opened and the output created.
#include "translator/translator_run.h"

#include <cstdio>
#include <memory>
#include <string>

#include "common/io_result.h"
#include "lexdata/word_shape.h"
#include "translator/class_lookup.h"
#include "translator/command_line.h"
#include "translator/held_chain.h"
#include "translator/output_rows.h"
#include "translator/skip_rules.h"
#include "translator/tokenizer.h"

namespace vin {

namespace {

// Creating the output empties the file; were it the input, the parse would be lost before a
// word of it was read, so such a run is refused before anything is loaded or created.
constexpr int kSameFileStatus = 1;

void ReportSameFile(const TranslatorState& state) {
  std::string message =
      "\nOutput file " + state.outputName.str() + " is the input file; nothing translated\n\n";
  std::fwrite(message.data(), 1, message.size(), stdout);
  std::fflush(stdout);
}

void LoadData(Dictionary& dictionary) {
  openData(dictionary);
  loadData(dictionary);
  closeData(dictionary);
}

void OpenInput(TranslatorState& state) {
  if (state.inputName.empty()) {
    state.input.openStandardInput();
  } else {
    state.input.openRead(state.inputName.str());
  }
  CheckIO();
  bool atEnd = state.input.eof();
  StopOnIOError();
  if (atEnd) state.endOfInput = true;
}

void CreateOutput(TranslatorState& state) {
  if (state.outputName.empty()) {
    state.output.openStandardOutput();
  } else {
    state.output.create(state.outputName.str());
  }
  CheckIO();
}

// One pass of the main loop over the token just read.
void TranslateToken(TranslatorState& state, Lexicon& lexicon) {
  state.wordClass = classify(state.word.row[kWordRow], state.quoteState);
  lookupByClass(state, lexicon);
  if (state.numberChain || state.modifierChain) chainStep(state, lexicon);
  if (state.heldCount == 0 && state.wordClass.view() == kClassCmavo) chainStart(state);
  if (state.modifierChain && state.modifierMark.view() != "m") {
    flushQueue(state);
    return;
  }
  if (state.heldCount > 0) return;  // the word waits in the queue
  trackSentence(state, state.word, state.wordClass);
  applySkipRules(state, state.word, state.wordClass);
  if (state.wordClass.view() != "SKIP") appendWord(state, state.word, state.wordClass);
}

}  // namespace

void translateInput(TranslatorState& state, Lexicon& lexicon) {
  while (!state.endOfInput) {
    nextToken(state);
    if (state.endOfInput) break;
    if (state.curLine.empty()) continue;
    TranslateToken(state, lexicon);
  }
  if (state.heldCount > 0) flushQueue(state);
  if (!state.outRows[kTranslationRow].empty()) writeBlock(state, state.outRows);
}

int runTranslator(const std::vector<std::string_view>& parameters) {
  // The state holds the held queue and the rows, too large to want on the stack twice over.
  auto state = std::make_unique<TranslatorState>();
  readOptions(*state, parameters);
  if (state->inputName.view() == "*") return 0;
  if (!state->inputName.empty() && !state->outputName.empty() &&
      SameFile(state->inputName.str(), state->outputName.str())) {
    ReportSameFile(*state);
    return kSameFileStatus;
  }
  auto lexicon = std::make_unique<Lexicon>();
  LoadData(lexicon->cmavo);
  LoadData(lexicon->gismu);
  LoadData(lexicon->mahogri);
  openTable(lexicon->prep, std::string(kPrepTableName), TableChecks::kUnchecked);
  openTable(lexicon->sebrivla, std::string(kSebrivlaTableName), TableChecks::kChecked);
  loadIndex(lexicon->gismu);
  loadIndex(lexicon->cmavo);
  loadIndex(lexicon->mahogri);
  loadCombiningForms(lexicon->forms);
  setFormat(*state);
  OpenInput(*state);
  CreateOutput(*state);

  translateInput(*state, *lexicon);

  closeTable(lexicon->prep);
  closeTable(lexicon->sebrivla);
  state->input.close();
  CheckIO();
  state->output.close();
  CheckIO();
  return 0;
}

}  // namespace vin
