// The fixed order of a run. Each dump is written as soon as its pass ends, so the earlier dumps
// are there to look at when a later step stops the run. Names that would make the run destroy
// its own input are refused before any file is created.
#include "treerules/analyser.h"

#include "common/io_result.h"
#include "common/text_file.h"
#include "treerules/b_pass.h"
#include "treerules/bracket_writer.h"
#include "treerules/debug_dump.h"
#include "treerules/node_store.h"
#include "treerules/node_table.h"
#include "treerules/place_pass.h"
#include "treerules/rule_file.h"
#include "treerules/s_pass.h"

namespace vin::treerules {
namespace {

RunOutcome Refused(std::string message) { return {RunEnd::kRefused, std::move(message)}; }

RunOutcome FileError() { return {RunEnd::kFileError, {}}; }

// The message when the output would overwrite a file the run reads or keeps, else empty.
std::string NameConflict(const CommandLine& line) {
  if (SameFile(line.inputName, kNodeFileName)) {
    return "Input file \"" + line.inputName + "\" would be overwritten by the node file \"" +
           kNodeFileName + "\" before it is read; copy it to another name";
  }
  if (SameFile(line.outputName, line.inputName)) {
    return "Output file \"" + line.outputName + "\" would overwrite the input file \"" +
           line.inputName + "\"; name another output with o=";
  }
  for (const char* own : {kNodeFileName, kTextStoreName, kRuleFileName, kSPassDumpName,
                          kBPassDumpName, kPlacePassDumpName}) {
    if (SameFile(line.outputName, own)) {
      return "Output file \"" + line.outputName + "\" would overwrite \"" + own +
             "\", a file treeform uses itself; name another output with o=";
    }
  }
  return {};
}

}  // namespace

RunOutcome runTreeform(const CommandLine& commandLine) {
  if (std::string conflict = NameConflict(commandLine); !conflict.empty()) {
    return Refused(std::move(conflict));
  }
  // The node file stays in memory from the table to the passes.
  NodeStore store;
  NodeTableResult table = readNodeTable(commandLine.inputName, store);
  if (!table.refusal.empty()) return Refused(std::move(table.refusal));
  if (!table.ok) return FileError();
  const int32_t n = table.nodeCount;

  RuleTables rules;
  RuleFileResult ruleFile = readRuleFile(kRuleFileName, rules);
  if (!ruleFile.ok) {
    // The node file is whole on disk before the rule file is looked at, so a failure to write
    // it is the one reported.
    int ruleCode = IOResult();
    if (!store.close()) return FileError();
    SetIOResult(ruleCode);
    if (!ruleFile.refusal.empty()) return Refused(std::move(ruleFile.refusal));
    return FileError();
  }

  TextFile output;
  if (!store.createTexts() || !output.createReplacing(commandLine.outputName)) {
    return FileError();
  }
  if (!sPass(store, rules, n) || !writeDebugDump(store, n, kSPassDumpName, DumpText::kSText) ||
      !bPass(store, rules, n) || !writeDebugDump(store, n, kBPassDumpName, DumpText::kBText) ||
      !placePass(store, rules, n) ||
      !writeDebugDump(store, n, kPlacePassDumpName, DumpText::kPlaceAnnotation) ||
      !writeBrackets(store, n, output) || !store.close() || !output.close()) {
    return FileError();
  }
  return {};
}

}  // namespace vin::treerules
