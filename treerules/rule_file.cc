// The rule file reader. Lines that begin with none of the five keywords are comments; a flag
// line has fixed columns: keyword, one separator, a key of 10 columns, then the name.
#include "treerules/rule_file.h"

#include "common/text_file.h"

namespace vin::treerules {
namespace {

// Turns the lines of the rule file into tables that answer lookups by name. readRuleFile resets
// the tables and passes each line to addRuleLine, which picks a table by keyword, cuts out the
// name and records it in the NameTable and, for four keywords, in the name's RuleClass. Positions
// start at 1 so that 0 can mean absent. A flag vector grows in step with its NameTable, so one
// position serves both, and the lookups only read what was filled before.
constexpr size_t kKeywordLength = 5;
// The keyword and the one separator character after it, whatever it is.
constexpr size_t kKeywordColumns = 6;

}  // namespace

void NameTable::add(std::string_view name) {
  names.emplace_back(name);
  // The name is already appended here, so count() is its own 1-based position. A repeated name
  // leaves the earlier position in place.
  first.try_emplace(std::string(name), count());
}

int NameTable::indexOf(std::string_view name) const {
  auto found = first.find(name);
  return found == first.end() ? 0 : found->second;
}

bool addRuleLine(std::string_view line, int lineNumber, RuleTables& tables, std::string& refusal) {
  std::string_view keyword = CutText(line, kKeywordLength);
  // The start is capped at the line's length because substr throws beyond the end; a bare "spass"
  // gives an empty rest.
  std::string_view rest = line.substr(std::min(line.size(), kKeywordColumns));
  NameTable* list = nullptr;
  std::vector<FlagEntry>* flags = nullptr;
  uint8_t RuleClass::*position = nullptr;
  if (keyword == "spass") {
    list = &tables.spass;
    position = &RuleClass::spass;
  } else if (keyword == "bpass") {
    list = &tables.bpass;
    position = &RuleClass::bpass;
  } else if (keyword == "sflag") {
    list = &tables.sflagNames;
    flags = &tables.sflags;
    position = &RuleClass::sflag;
  } else if (keyword == "bflag") {
    list = &tables.bflagNames;
    flags = &tables.bflags;
    position = &RuleClass::bflag;
  } else if (keyword == "tflag") {
    // Asked about only for the tag of a jai, so it needs no place in a node's RuleClass.
    list = &tables.tflagNames;
    flags = &tables.tflags;
  } else {
    return true;
  }
  // Tested before anything is stored, so a refused line leaves the tables as they were.
  if (list->count() == kRuleTableCapacity) {
    refusal = "Rule file \"" + std::string(kRuleFileName) + "\", line " +
              std::to_string(lineNumber) + ": the " + std::string(keyword) +
              " table is full; it holds " + std::to_string(kRuleTableCapacity) + " entries";
    return false;
  }
  std::string_view name;
  if (flags == nullptr) {
    name = CutText(rest, kRuleNameCapacity);
  } else {
    FlagEntry entry;
    entry.key = TrimRight(CutText(rest, kFlagKeyCapacity));
    // The key takes its ten columns even when shorter: "FA2", seven blanks and "fe" leave "fe".
    rest.remove_prefix(std::min(rest.size(), kFlagKeyCapacity));
    entry.name = CutText(rest, kFlagNameCapacity);
    flags->push_back(entry);
    // The view must point into the stored entry, since the local one ends with this block.
    name = flags->back().name.view();
  }
  list->add(name);
  if (position == nullptr) return true;
  uint8_t& first = tables.classes.try_emplace(std::string(name)).first->second.*position;
  // Only a position that is still 0 is set, so the first entry wins here as it does in
  // NameTable::first.
  if (first == 0) first = static_cast<uint8_t>(list->count());
  return true;
}

RuleFileResult readRuleFile(const std::string& name, RuleTables& tables) {
  RuleFileResult result;
  // Entries of an earlier read are dropped even if the open below fails.
  tables = RuleTables();
  TextFile file;
  if (!file.openRead(name)) return result;
  std::string line;
  int lineNumber = 0;
  while (!file.eof()) {
    // Returning with ok false and no refusal tells the caller that a file operation failed.
    if (!file.readLine(line, kRuleLineCapacity)) return result;
    ++lineNumber;
    if (!addRuleLine(line, lineNumber, tables, result.refusal)) return result;
  }
  if (!file.close()) return result;
  result.ok = true;
  return result;
}

int spassIndex(const RuleTables& tables, std::string_view name) {
  return tables.spass.indexOf(name);
}

int bpassIndex(const RuleTables& tables, std::string_view name) {
  return tables.bpass.indexOf(name);
}

int sflagIndex(const RuleTables& tables, std::string_view name) {
  return tables.sflagNames.indexOf(name);
}

int bflagIndex(const RuleTables& tables, std::string_view name) {
  return tables.bflagNames.indexOf(name);
}

RuleClass ruleClassOf(const RuleTables& tables, std::string_view name) {
  auto found = tables.classes.find(name);
  return found == tables.classes.end() ? RuleClass() : found->second;
}

const FlagEntry* sflagEntry(const RuleTables& tables, RuleClass name) {
  // Position 1 is element 0 of the vector.
  return name.sflag == 0 ? nullptr : &tables.sflags[name.sflag - size_t{1}];
}

const FlagEntry* bflagEntry(const RuleTables& tables, RuleClass name) {
  return name.bflag == 0 ? nullptr : &tables.bflags[name.bflag - size_t{1}];
}

const FlagEntry* sflagEntry(const RuleTables& tables, std::string_view name) {
  int index = sflagIndex(tables, name);
  return index == 0 ? nullptr : &tables.sflags[static_cast<size_t>(index - 1)];
}

const FlagEntry* tflagEntry(const RuleTables& tables, std::string_view name) {
  int index = tables.tflagNames.indexOf(name);
  return index == 0 ? nullptr : &tables.tflags[static_cast<size_t>(index - 1)];
}

const FlagEntry* bflagEntry(const RuleTables& tables, std::string_view name) {
  int index = bflagIndex(tables, name);
  return index == 0 ? nullptr : &tables.bflags[static_cast<size_t>(index - 1)];
}

}  // namespace vin::treerules
