// The encoding and decoding of the two records, field by field.
#include "treerules/node_record.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/binary_field.h"

namespace vin::treerules {
namespace {

// Field offsets of a NodeRecord.
constexpr size_t kNumberAt = 0;
constexpr size_t kRuleAt = 4;
// The rule takes 31 bytes, a length byte and up to 30 characters, so the fields after it are
// unaligned and have to be read and written through byte pointers.
constexpr size_t kParentAt = 35;
constexpr size_t kChildCountAt = 39;
constexpr size_t kChildrenAt = 41;
constexpr size_t kWordAt = 121;
constexpr size_t kSTextAt = 152;
constexpr size_t kPlaceMarkAt = 156;
constexpr size_t kBTextAt = 157;
constexpr size_t kBMarkAt = 161;
constexpr size_t kBracketAt = 162;
constexpr size_t kVisitedAt = 164;
// These checks tie the offsets together: moving or resizing a field without shifting those after
// it stops the build. The children, for one, take 41 + 4 * 20 = 121, where the word starts.
static_assert(kVisitedAt + 2 == kNodeRecordSize);
static_assert(kChildrenAt + 4 * kMaxChildren == kWordAt);
static_assert(sizeof(NodeRecord::children) == 4 * kMaxChildren);

// Field offsets of a TextRecord: a one-character tag string, then the text.
constexpr size_t kTagAt = 0;
// The tag takes two bytes, its length and its character.
constexpr size_t kTextAt = 2;
static_assert(kTextAt + 1 + kStoredTextCapacity == kTextRecordSize);

// A string field read in place: its length byte, clamped to the field, and its characters.
std::string_view FieldText(const unsigned char* at, size_t capacity) {
  // A damaged length of 200 in a field of 30 gives 30 characters, so the view never leaves the
  // field. It points into the record's bytes and is good only as long as they are.
  return std::string_view(reinterpret_cast<const char*>(at + 1), std::min<size_t>(at[0], capacity));
}

}  // namespace

void EncodeNode(const NodeRecord& node, unsigned char* b) {
  PutInt32(b + kNumberAt, node.number);
  PutString(b + kRuleAt, kRuleNameCapacity, node.rule.view());
  PutInt32(b + kParentAt, node.parent);
  // The count is written as it stands; only decoding clamps it.
  PutInt16(b + kChildCountAt, node.childCount);
  if constexpr (std::endian::native == std::endian::little) {
    // On a little-endian machine the array already has the file's byte order. All 20 entries are
    // copied, whatever the count, so those past it survive a round trip.
    std::memcpy(b + kChildrenAt, node.children.data(), sizeof node.children);
  } else {
    for (int k = 0; k < kMaxChildren; ++k) {
      PutInt32(b + kChildrenAt + 4 * static_cast<size_t>(k), node.children[static_cast<size_t>(k)]);
    }
  }
  PutString(b + kWordAt, kWordCapacity, node.word.view());
  PutInt32(b + kSTextAt, node.sText);
  b[kPlaceMarkAt] = static_cast<unsigned char>(node.placeMark);
  PutInt32(b + kBTextAt, node.bText);
  b[kBMarkAt] = static_cast<unsigned char>(node.bMark);
  PutInt16(b + kBracketAt, node.bracket);
  PutInt16(b + kVisitedAt, node.visited);
}

NodeRecord DecodeNode(const unsigned char* b) {
  NodeRecord node;
  DecodeNode(b, node);
  return node;
}

// Sets every field, because the node cache decodes into slots that may still hold another record.
void DecodeNode(const unsigned char* b, NodeRecord& node) {
  node.number = GetInt32(b + kNumberAt);
  node.rule = FieldText(b + kRuleAt, kRuleNameCapacity);
  node.parent = GetInt32(b + kParentAt);
  int16_t count = GetInt16(b + kChildCountAt);
  // A count of -5 becomes 0 and 99 becomes 20. Such a record no longer encodes to the bytes it
  // came from, which is how the node cache notices it and keeps the original bytes.
  if (count < 0) count = 0;
  if (count > kMaxChildren) count = kMaxChildren;
  node.childCount = count;
  // The 20 entries are the bulk of a record.
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(node.children.data(), b + kChildrenAt, sizeof node.children);
  } else {
    for (int k = 0; k < kMaxChildren; ++k) {
      node.children[static_cast<size_t>(k)] =
          GetInt32(b + kChildrenAt + 4 * static_cast<size_t>(k));
    }
  }
  node.word = FieldText(b + kWordAt, kWordCapacity);
  node.sText = GetInt32(b + kSTextAt);
  node.placeMark = static_cast<char>(b[kPlaceMarkAt]);
  node.bText = GetInt32(b + kBTextAt);
  node.bMark = static_cast<char>(b[kBMarkAt]);
  node.bracket = GetInt16(b + kBracketAt);
  node.visited = GetInt16(b + kVisitedAt);
  // A class left from the slot's former record would belong to another rule.
  node.ruleClass = RuleClass();
}

std::string_view StoredText(const unsigned char* bytes) {
  return FieldText(bytes + kTextAt, kStoredTextCapacity);
}

void EncodeText(char tag, std::string_view text, unsigned char* bytes) {
  PutString(bytes + kTagAt, 1, std::string_view(&tag, 1));
  PutString(bytes + kTextAt, kStoredTextCapacity, CutText(text, kStoredTextCapacity));
}

}  // namespace vin::treerules
