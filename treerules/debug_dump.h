// The debug dumps written after each pass: one line per node with its rule, the text the pass
// gave it, its word, its parent and its children, TAB-separated under a header line.
#ifndef VIN_TREERULES_DEBUG_DUMP_H_
#define VIN_TREERULES_DEBUG_DUMP_H_

#include <cstdint>
#include <string>

#include "treerules/node_store.h"

namespace vin::treerules {

inline constexpr char kSPassDumpName[] = "vindebug.1$s";
inline constexpr char kBPassDumpName[] = "vindebug.2$b";
inline constexpr char kPlacePassDumpName[] = "vindebug.3$s";

enum class DumpText { kSText, kBText, kPlaceAnnotation };

// Creates the dump anew. False when a file operation failed.
bool writeDebugDump(NodeStore& store, int32_t nodeCount, const std::string& name, DumpText which);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_DEBUG_DUMP_H_
