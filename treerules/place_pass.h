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

namespace vin::treerules {

struct PlacedItem {
  int32_t node = 0;
  std::string tags;
  int64_t place = 0;
};

// The arguments of one predicate leaf, numbered and converted: `leafNumber` is the leaf's own
// node number, `bText` its B text. Repeated node numbers keep their first occurrence.
std::vector<PlacedItem> placeArguments(int32_t leafNumber, std::string_view bText);

// False when a file operation failed (its code is in the I/O result).
bool placePass(NodeStore& store, int32_t nodeCount);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_PLACE_PASS_H_
