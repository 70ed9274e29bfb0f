// The place pass: for every predicate leaf the B pass marked, its arguments are put into
// sentence order and numbered (by their FA tags where they have one, otherwise by position),
// the conversions of its tag head are applied, and each argument gets the annotation
// word-place, several predicates' annotations joined by "/".
#ifndef VIN_TREERULES_PLACE_PASS_H_
#define VIN_TREERULES_PLACE_PASS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "treerules/node_store.h"
#include "treerules/rule_file.h"

namespace vin::treerules {

struct PlacedItem {
  int32_t node = 0;
  std::string tags;
  int64_t place = 0;
  // The tag of a jai that brought this argument to the front (jai gau): the argument fills the
  // tag's place, not one of the predicate's; 0 for every other argument.
  int32_t tagNode = 0;
};

// The arguments of one predicate leaf, numbered and converted: `leafNumber` is the leaf's own
// node number, `bText` its B text. Repeated node numbers keep their first occurrence.
std::vector<PlacedItem> placeArguments(int32_t leafNumber, std::string_view bText);

// The place the argument of a tense or modal fills, by the rule file's tflag table: "gasnu-1"
// for gau (converted: "gasnu-2" for se gau), "ca-1" for a tense word whose class names its own
// place. Empty when the tag names none (a negated or unlisted one). False when a file
// operation failed.
bool tagPlace(NodeStore& store, const RuleTables& rules, int32_t tagNode, std::string& place);

// False when a file operation failed (its code is in the I/O result).
bool placePass(NodeStore& store, const RuleTables& rules, int32_t nodeCount);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_PLACE_PASS_H_
