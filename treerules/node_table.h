// Reading the node table that the parser writes into the node file "vintemp.g$a": one line per
// node, TAB-separated fields (number, rule name, then children and the word), each record put at
// the position of its number. Children get their parent link as their parent's line is read.
// The table is read once, from a file or from standard input (a pipe from the parser), and
// only what the store keeps of it stays in memory.
#ifndef VIN_TREERULES_NODE_TABLE_H_
#define VIN_TREERULES_NODE_TABLE_H_

#include <cstdint>
#include <string>

#include "treerules/node_store.h"

namespace vin::treerules {

// The input name that reads the table from standard input.
inline constexpr char kStandardInputName[] = "-";

struct NodeTableResult {
  bool ok = false;
  // The number of lines read, N; node N is the root.
  int32_t nodeCount = 0;
  // Set when the table is refused (a line of fewer than three fields, a node of more than 20
  // children): one line naming the line and the fault. Empty when a file operation failed, whose
  // code is then in the I/O result.
  std::string refusal;
};

// Leaves the node file open in `store`, its records still in memory, for the passes that follow;
// the store writes them when it is closed or destroyed, also after a refusal or a failure.
NodeTableResult readNodeTable(const std::string& inputName, NodeStore& store);
// Reads the table into the node file and closes it.
NodeTableResult readNodeTable(const std::string& inputName);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_NODE_TABLE_H_
