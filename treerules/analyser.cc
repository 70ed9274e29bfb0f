// The fixed order of a run. Each dump is written as soon as its pass ends, so the earlier dumps
// are there to look at when a later step stops the run. Names that would make the run destroy
// its own input are refused before any file is created: a table read from standard input is
// one when standard input is a file under such a name, and the node file and the text store
// are none when the tree is kept in memory.
#include "treerules/analyser.h"

#include <sys/stat.h>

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

// A failed step of a run whose tree is in memory may have found no room there instead.
RunOutcome Failure(const NodeStore& store) {
  if (!store.full()) return FileError();
  return Refused(
      "The tree does not fit in memory: its words and children, and the texts the "
      "passes attach to it, have room for " +
      std::to_string(kMemoryArenaBytes) + " bytes each; run without --in-memory");
}

// Whether standard input is the existing file `name`; a pipe or a terminal is no file a name
// can overwrite.
bool StandardInputIs(const std::string& name) {
  struct stat in;
  struct stat named;
  return ::fstat(0, &in) == 0 && S_ISREG(in.st_mode) && ::stat(name.c_str(), &named) == 0 &&
         in.st_dev == named.st_dev && in.st_ino == named.st_ino;
}

// The message when the output would overwrite a file the run reads or keeps, else empty.
std::string NameConflict(const CommandLine& line) {
  const bool standardInput = line.inputName == kStandardInputName;
  if (!line.inMemory && !standardInput && SameFile(line.inputName, kNodeFileName)) {
    return "Input file \"" + line.inputName + "\" would be overwritten by the node file \"" +
           kNodeFileName + "\" before it is read; copy it to another name";
  }
  if (!line.inMemory && standardInput && StandardInputIs(kNodeFileName)) {
    return std::string("Standard input is the file \"") + kNodeFileName +
           "\", which the node file replaces; copy it to another name";
  }
  if (!standardInput && SameFile(line.outputName, line.inputName)) {
    return "Output file \"" + line.outputName + "\" would overwrite the input file \"" +
           line.inputName + "\"; name another output with o=";
  }
  if (standardInput && StandardInputIs(line.outputName)) {
    return "Output file \"" + line.outputName +
           "\" would overwrite the node table read from standard input; name another output "
           "with o=";
  }
  for (const char* own : {kNodeFileName, kTextStoreName, kRuleFileName, kSPassDumpName,
                          kBPassDumpName, kPlacePassDumpName}) {
    const bool workFile = own == kNodeFileName || own == kTextStoreName;
    if (line.inMemory && workFile) continue;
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
  NodeStore store(commandLine.inMemory ? StoreMedium::kMemory : StoreMedium::kFiles);
  NodeTableResult table = readNodeTable(commandLine.inputName, store);
  if (!table.refusal.empty()) return Refused(std::move(table.refusal));
  if (!table.ok) return Failure(store);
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
  const bool dumps = commandLine.writeDumps;
  auto dump = [&](const char* name, DumpText text) {
    return !dumps || writeDebugDump(store, n, name, text);
  };
  if (!sPass(store, rules, n) || !dump(kSPassDumpName, DumpText::kSText) ||
      !bPass(store, rules, n) || !dump(kBPassDumpName, DumpText::kBText) ||
      !placePass(store, rules, n) || !dump(kPlacePassDumpName, DumpText::kPlaceAnnotation) ||
      !writeBrackets(store, n, output) || !store.close() || !output.close()) {
    return Failure(store);
  }
  return {};
}

}  // namespace vin::treerules
