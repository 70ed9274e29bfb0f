// The B pass: top-down, argument lists travel from where the S pass collected them to the
// predicate words, split by position at a "break", shared at a "distrib", with the conversion
// tags of the way collected in front. Predicate leaves that receive a list are marked "*".
#ifndef VIN_TREERULES_B_PASS_H_
#define VIN_TREERULES_B_PASS_H_

#include <cstdint>

#include "treerules/node_store.h"
#include "treerules/rule_file.h"

namespace vin::treerules {

// False when a file operation failed (its code is in the I/O result).
bool bPass(NodeStore& store, const RuleTables& rules, int32_t nodeCount);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_B_PASS_H_
