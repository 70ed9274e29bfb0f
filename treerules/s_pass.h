// The S pass: bottom-up, every node that is or directly contains an argument constituent gets
// an S text, the list of the argument constituents it stands for with their place tags.
#ifndef VIN_TREERULES_S_PASS_H_
#define VIN_TREERULES_S_PASS_H_

#include <cstdint>

#include "treerules/node_store.h"
#include "treerules/rule_file.h"

namespace vin::treerules {

// False when a file operation failed (its code is in the I/O result).
bool sPass(NodeStore& store, const RuleTables& rules, int32_t nodeCount);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_S_PASS_H_
