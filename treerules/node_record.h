// The byte layouts of the two record files: the NodeRecord of the node file "vintemp.g$a" and
// the TextRecord of the text store "vintemp.g$b", little-endian numbers and length-prefixed
// text fields at fixed offsets.
#ifndef VIN_TREERULES_NODE_RECORD_H_
#define VIN_TREERULES_NODE_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "treerules/capacity.h"
#include "treerules/rule_file.h"

namespace vin::treerules {

inline constexpr size_t kNodeRecordSize = 166;
inline constexpr size_t kTextRecordSize = 53;

struct NodeRecord {
  // In memory the small fields come first and the texts after them, so the record packs without
  // padding: a book holds a hundred thousand of them in the node cache.
  int32_t number = 0;
  int32_t parent = 0;
  int32_t sText = 0;
  int32_t bText = 0;
  int16_t childCount = 0;
  int16_t bracket = 0;
  int16_t visited = 0;
  char placeMark = ' ';
  char bMark = ' ';
  // What the rule tables say of `rule`. Not part of the record's bytes: the store fills it as
  // it reads the node, once the tables are known.
  RuleClass ruleClass;
  FixedText<kRuleNameCapacity> rule;
  FixedText<kWordCapacity> word;
  std::array<int32_t, kMaxChildren> children{};

  // Entry k (1-based, as the tree numbers children) of `children`.
  int32_t child(int k) const { return children[static_cast<size_t>(k - 1)]; }
};

using NodeBytes = std::array<unsigned char, kNodeRecordSize>;
using TextBytes = std::array<unsigned char, kTextRecordSize>;

// Over the kNodeRecordSize bytes at `bytes`.
void EncodeNode(const NodeRecord& node, unsigned char* bytes);
// A child count outside 0 to 20 in a damaged record is clamped, so no reader runs past the
// 20 entries.
NodeRecord DecodeNode(const unsigned char* bytes);
void DecodeNode(const unsigned char* bytes, NodeRecord& node);
// Over the kTextRecordSize bytes at `bytes`.
void EncodeText(char tag, std::string_view text, unsigned char* bytes);
// The text of the TextRecord at `bytes`, in place.
std::string_view StoredText(const unsigned char* bytes);

inline void EncodeNode(const NodeRecord& node, NodeBytes& bytes) { EncodeNode(node, bytes.data()); }
inline NodeRecord DecodeNode(const NodeBytes& bytes) { return DecodeNode(bytes.data()); }
inline void EncodeText(char tag, std::string_view text, TextBytes& bytes) {
  EncodeText(tag, text, bytes.data());
}

}  // namespace vin::treerules

#endif  // VIN_TREERULES_NODE_RECORD_H_
