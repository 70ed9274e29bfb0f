// Start-up order, main loop and shut-down of lexon3. The dictionaries' data files are mapped
// first, the two tables opened and kept open, then the indexes and combining forms mapped;
// only then is the input opened and the output created.
#include "translator/translator_run.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/io_result.h"
#include "common/text.h"
#include "lexdata/load_status.h"
#include "lexdata/word_shape.h"
#include "translator/class_lookup.h"
#include "translator/command_line.h"
#include "translator/held_chain.h"
#include "translator/output_rows.h"
#include "translator/skip_rules.h"
#include "translator/tokenizer.h"
#include "translator/word_records.h"

namespace vin {

namespace {

// Runs refused before anything is loaded or created: an output that names the input (the parse
// would be replaced by its own translation) and an input that is a directory.
constexpr int kRefusedStatus = 1;
// A data file of the system that outgrows the translator's tables is not a file error.
constexpr int kOverCapacityStatus = 1;

void ReportRefusal(const std::string& message) {
  std::fwrite(message.data(), 1, message.size(), stdout);
  std::fflush(stdout);
}

bool IsDirectory(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One pass of the main loop over the token just read; false when a block's write failed.
bool TranslateToken(TranslatorState& state, Lexicon& lexicon) {
  state.wordClass = classify(state.word.row[kWordRow], state.quoteState);
  if (RecordsOn(state)) {
    RowText token = state.word.row[kWordRow];
    WordClass classified = state.wordClass;
    lookupByClass(state, lexicon);
    noteWord(state, token.view(), classified);
  } else {
    lookupByClass(state, lexicon);
  }
  if ((state.numberChain || state.modifierChain) && !chainStep(state, lexicon)) return false;
  if (state.heldCount == 0 && state.wordClass == WordClass::kCmavo) chainStart(state);
  if (state.modifierChain && state.modifierMark.view() != "m") return flushQueue(state);
  if (state.heldCount > 0) return true;  // the word waits in the queue
  trackSentence(state, state.word, state.wordClass);
  applySkipRules(state, state.word, state.wordClass);
  if (RecordsOn(state) && !recordWord(state)) return false;
  if (state.wordClass == WordClass::kSkip) return true;
  return appendWord(state, state.word, state.wordClass);
}

// Loads everything the translation looks words up in, in the order that decides which report a
// missing or damaged data file gives: the data files, the tables, the indexes, the forms.
LoadStatus LoadLexicon(Lexicon& lexicon) {
  for (Dictionary* dictionary : {&lexicon.cmavo, &lexicon.gismu, &lexicon.mahogri}) {
    LoadStatus status = loadData(*dictionary);
    if (!status.ok()) return status;
  }
  LoadStatus status = openTable(lexicon.prep, std::string(kPrepTableName), TableChecks::kUnchecked);
  if (!status.ok()) return status;
  status = openTable(lexicon.sebrivla, std::string(kSebrivlaTableName), TableChecks::kChecked);
  if (!status.ok()) return status;
  for (Dictionary* dictionary : {&lexicon.gismu, &lexicon.cmavo, &lexicon.mahogri}) {
    status = loadIndex(*dictionary);
    if (!status.ok()) return status;
  }
  return loadCombiningForms(lexicon.forms);
}

}  // namespace

bool translateInput(TranslatorState& state, Lexicon& lexicon) {
  while (!state.endOfInput) {
    if (!nextToken(state)) return false;
    if (state.endOfInput) break;
    if (state.curLine.empty()) continue;
    if (!TranslateToken(state, lexicon)) return false;
  }
  if (state.heldCount > 0 && !flushQueue(state)) return false;
  if (RecordsOn(state) && !flushRecords(state)) return false;
  if (!state.outRows[kTranslationRow].empty()) return writeBlock(state, state.outRows);
  return true;
}

// The only place where a run of lexon3 ends on a failure: every step returns its status, and
// the reports are given here, each with its own text and exit status.
int runTranslator(const std::vector<std::string_view>& parameters) {
  // The state holds the held queue and the rows, too large to want on the stack twice over.
  if (std::string info = infoRequested(parameters); !info.empty()) {
    std::fwrite(info.data(), 1, info.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  auto state = std::make_unique<TranslatorState>();
  for (const std::string& ignored : readOptions(*state, parameters)) {
    std::string line = "lexon3: parameter \"" + ShownText(ignored) +
                       "\" is none of i=, o=, r=, -p, -e, -b, -d, -f; it is ignored\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (state->inputName.view() == "*") return 0;
  if (!state->inputName.empty() && !state->outputName.empty() &&
      SameFile(state->inputName.str(), state->outputName.str())) {
    ReportRefusal("\nOutput file " + state->outputName.str() +
                  " is the input file; nothing translated\n\n");
    return kRefusedStatus;
  }
  if (RecordsOn(*state) &&
      ((!state->inputName.empty() && SameFile(state->inputName.str(), state->recordsName.str())) ||
       (!state->outputName.empty() &&
        SameFile(state->outputName.str(), state->recordsName.str())))) {
    ReportRefusal("\nRecord file " + state->recordsName.str() +
                  " is the input or the output file; nothing translated\n\n");
    return kRefusedStatus;
  }
  if (!state->inputName.empty() && IsDirectory(state->inputName.str())) {
    ReportRefusal("\nInput file " + state->inputName.str() +
                  " is a directory, not a formatted parse; nothing translated\n\n");
    return kRefusedStatus;
  }
  auto lexicon = std::make_unique<Lexicon>();
  LoadStatus loaded = LoadLexicon(*lexicon);
  switch (loaded.end) {
    case LoadEnd::kLoaded:
      break;
    case LoadEnd::kFileError:
      CheckIO();
      return 1;
    case LoadEnd::kRuntimeError:
      StopOnIOError();
      return 1;
    case LoadEnd::kOverCapacity: {
      std::string message = overCapacityMessage(loaded);
      std::fwrite(message.data(), 1, message.size(), stdout);
      std::fflush(stdout);
      return kOverCapacityStatus;
    }
  }
  setFormat(*state);
  if (state->inputName.empty()) {
    state->input.openStandardInput();
  } else {
    state->input.openRead(state->inputName.str());
  }
  CheckIO();
  bool atEnd = state->input.eof();
  StopOnIOError();
  if (atEnd) state->endOfInput = true;
  if (state->outputName.empty()) {
    state->output.openStandardOutput();
    state->outputIsScreen = true;
  } else {
    state->output.createReplacing(state->outputName.str());
  }
  CheckIO();
  if (RecordsOn(*state)) {
    state->records.createReplacing(state->recordsName.str());
    CheckIO();
  }

  if (!translateInput(*state, *lexicon)) StopOnIOError();

  closeTable(lexicon->prep);
  if (!closeTable(lexicon->sebrivla)) CheckIO();
  state->input.close();
  CheckIO();
  state->output.close();
  CheckIO();
  if (RecordsOn(*state)) {
    state->records.close();
    CheckIO();
  }
  return 0;
}

}  // namespace vin
