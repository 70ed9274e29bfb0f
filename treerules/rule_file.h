// The grammar knowledge of the analyser: the rule file "gramrule.txt" read into five tables.
// The spass and bpass lists name the argument and predicate constituents; the sflag and bflag
// tables give a rule name or word a key that steers the S and B passes; the tflag table gives a
// tense or modal the place its tagged argument fills, which a jai with that tag brings to the
// front.
#ifndef VIN_TREERULES_RULE_FILE_H_
#define VIN_TREERULES_RULE_FILE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text.h"
#include "treerules/capacity.h"

namespace vin::treerules {

inline constexpr char kRuleFileName[] = "gramrule.txt";

struct FlagEntry {
  FixedText<kFlagKeyCapacity> key;
  FixedText<kFlagNameCapacity> name;
};

// One table: entries in file order, and for each distinct name the 1-based position of its
// first entry, so that a lookup costs the same for 5 entries as for 100.
struct NameTable {
  // Lets a lookup by string_view find a std::string key without building one.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::vector<std::string> names;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> first;

  void add(std::string_view name);
  int indexOf(std::string_view name) const;
  int count() const { return static_cast<int>(names.size()); }
};

// Where one name stands in each of the four tables: the 1-based position of its first entry, 0
// when it has none. Looked up once for a node's rule name, it answers every question a pass
// asks about that name without a lookup of its own.
struct RuleClass {
  uint8_t spass = 0;
  uint8_t bpass = 0;
  uint8_t sflag = 0;
  uint8_t bflag = 0;
};
static_assert(kRuleTableCapacity <= UINT8_MAX, "a RuleClass position is one byte");

struct RuleTables {
  // The RuleClass of every name that stands in a table; any other name has the empty one.
  std::unordered_map<std::string, RuleClass, NameTable::Hash, std::equal_to<>> classes;
  NameTable spass;
  NameTable bpass;
  NameTable sflagNames;
  std::vector<FlagEntry> sflags;
  NameTable bflagNames;
  std::vector<FlagEntry> bflags;
  NameTable tflagNames;
  std::vector<FlagEntry> tflags;
};

struct RuleFileResult {
  bool ok = false;
  // Set when the file is refused (a table would get a 101st entry); empty when a file
  // operation failed, whose code is then in the I/O result.
  std::string refusal;
};

RuleFileResult readRuleFile(const std::string& name, RuleTables& tables);
// Takes one line (at most 80 characters) into the tables; false with the refusal set when the
// line would overfill its table.
bool addRuleLine(std::string_view line, int lineNumber, RuleTables& tables, std::string& refusal);

// Position of the first entry equal to the name, 1-based; 0 when there is none.
int spassIndex(const RuleTables& tables, std::string_view name);
int bpassIndex(const RuleTables& tables, std::string_view name);
int sflagIndex(const RuleTables& tables, std::string_view name);
int bflagIndex(const RuleTables& tables, std::string_view name);

RuleClass ruleClassOf(const RuleTables& tables, std::string_view name);

// The key of the first sflag (bflag) entry for the name, or nullptr when there is none.
const FlagEntry* sflagEntry(const RuleTables& tables, std::string_view name);
const FlagEntry* bflagEntry(const RuleTables& tables, std::string_view name);
const FlagEntry* sflagEntry(const RuleTables& tables, RuleClass name);
const FlagEntry* bflagEntry(const RuleTables& tables, RuleClass name);
// The tag place of a word or rule name: its key ("gasnu-1", or kOwnPlaceKey), nullptr when none.
const FlagEntry* tflagEntry(const RuleTables& tables, std::string_view name);

// The tflag key of a class whose words name a place of their own, the first: `ca` fills `ca-1`.
inline constexpr std::string_view kOwnPlaceKey = "own-1";

}  // namespace vin::treerules

#endif  // VIN_TREERULES_RULE_FILE_H_
