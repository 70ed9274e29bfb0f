// The fixed sizes of the analyser's formats: the node table it reads, the two record files it
// keeps the tree in, the rule file and the bracketed text it writes. Every cut goes through
// CutText with one of these.
#ifndef VIN_TREERULES_CAPACITY_H_
#define VIN_TREERULES_CAPACITY_H_

#include <cstddef>
#include <cstdint>

namespace vin::treerules {

inline constexpr size_t kFileNameCapacity = 80;
inline constexpr size_t kNodeLineCapacity = 200;
inline constexpr size_t kNodeFieldCapacity = 80;
inline constexpr size_t kRuleNameCapacity = 30;
inline constexpr size_t kWordCapacity = 30;
inline constexpr int kMaxChildren = 20;
// Texts grow to this while a pass builds them, and are cut to kStoredTextCapacity when stored.
inline constexpr size_t kBuiltTextCapacity = 80;
inline constexpr size_t kStoredTextCapacity = 50;
inline constexpr size_t kRuleLineCapacity = 80;
inline constexpr size_t kFlagKeyCapacity = 10;
inline constexpr size_t kFlagNameCapacity = 30;
inline constexpr int kRuleTableCapacity = 100;
// The digits of one list item; more are dropped.
inline constexpr size_t kItemDigitCapacity = 20;
inline constexpr size_t kOutputLineWidth = 72;
// The memory that holds the records of the node file and of the text store. A file smaller
// than its cache lives wholly in memory; a larger one spills, so memory stays bounded however
// long the text.
inline constexpr size_t kNodeCacheBytes = size_t{32} << 20;
inline constexpr size_t kTextCacheBytes = size_t{16} << 20;
// The tree held in memory instead (--in-memory): the words, children and texts are found by
// 32-bit offsets, so each of the two arenas holds at most this many bytes, the words and
// children of some 500 million nodes of a parse.
inline constexpr size_t kMemoryArenaBytes = UINT32_MAX;

}  // namespace vin::treerules

#endif  // VIN_TREERULES_CAPACITY_H_
