// Byte layout of the node and text records, and the store's operations over them.
#include "treerules/node_store.h"

#include "common/binary_field.h"

namespace vin::treerules {
namespace {

// Field offsets of a NodeRecord.
constexpr size_t kNumberAt = 0;
constexpr size_t kRuleAt = 4;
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
static_assert(kVisitedAt + 2 == kNodeRecordSize);
static_assert(kChildrenAt + 4 * kMaxChildren == kWordAt);

// Field offsets of a TextRecord: a one-character tag string, then the text.
constexpr size_t kTagAt = 0;
constexpr size_t kTextAt = 2;
static_assert(kTextAt + 1 + kStoredTextCapacity == kTextRecordSize);

}  // namespace

void EncodeNode(const NodeRecord& node, NodeBytes& bytes) {
  unsigned char* b = bytes.data();
  PutInt32(b + kNumberAt, node.number);
  PutString(b + kRuleAt, kRuleNameCapacity, node.rule.view());
  PutInt32(b + kParentAt, node.parent);
  PutInt16(b + kChildCountAt, node.childCount);
  for (int k = 0; k < kMaxChildren; ++k) {
    PutInt32(b + kChildrenAt + 4 * static_cast<size_t>(k), node.children[static_cast<size_t>(k)]);
  }
  PutString(b + kWordAt, kWordCapacity, node.word.view());
  PutInt32(b + kSTextAt, node.sText);
  b[kPlaceMarkAt] = static_cast<unsigned char>(node.placeMark);
  PutInt32(b + kBTextAt, node.bText);
  b[kBMarkAt] = static_cast<unsigned char>(node.bMark);
  PutInt16(b + kBracketAt, node.bracket);
  PutInt16(b + kVisitedAt, node.visited);
}

NodeRecord DecodeNode(const NodeBytes& bytes) {
  const unsigned char* b = bytes.data();
  NodeRecord node;
  node.number = GetInt32(b + kNumberAt);
  node.rule = GetString(b + kRuleAt, kRuleNameCapacity);
  node.parent = GetInt32(b + kParentAt);
  int16_t count = GetInt16(b + kChildCountAt);
  if (count < 0) count = 0;
  if (count > kMaxChildren) count = kMaxChildren;
  node.childCount = count;
  for (int k = 0; k < kMaxChildren; ++k) {
    node.children[static_cast<size_t>(k)] = GetInt32(b + kChildrenAt + 4 * static_cast<size_t>(k));
  }
  node.word = GetString(b + kWordAt, kWordCapacity);
  node.sText = GetInt32(b + kSTextAt);
  node.placeMark = static_cast<char>(b[kPlaceMarkAt]);
  node.bText = GetInt32(b + kBTextAt);
  node.bMark = static_cast<char>(b[kBMarkAt]);
  node.bracket = GetInt16(b + kBracketAt);
  node.visited = GetInt16(b + kVisitedAt);
  return node;
}

void EncodeText(char tag, std::string_view text, TextBytes& bytes) {
  PutString(bytes.data() + kTagAt, 1, std::string_view(&tag, 1));
  PutString(bytes.data() + kTextAt, kStoredTextCapacity, CutText(text, kStoredTextCapacity));
}

bool NodeStore::openNodes() { return nodes_.open(kNodeFileName, kNodeRecordSize); }

bool NodeStore::createTexts() {
  // Created, closed and opened again, so that an existing store of another run is emptied.
  textCounter_ = 0;
  return texts_.create(kTextStoreName, kTextRecordSize) && texts_.close() &&
         texts_.open(kTextStoreName, kTextRecordSize);
}

bool NodeStore::close() {
  bool ok = true;
  if (nodes_.isOpen()) ok = nodes_.close();
  if (ok && texts_.isOpen()) ok = texts_.close();
  return ok;
}

bool NodeStore::readNode(int32_t n, NodeRecord& node) {
  NodeBytes bytes;
  if (!nodes_.seek(n) || !nodes_.read(bytes.data())) return false;
  node = DecodeNode(bytes);
  return true;
}

bool NodeStore::writeNode(const NodeRecord& node) {
  NodeBytes bytes;
  EncodeNode(node, bytes);
  return nodes_.seek(node.number) && nodes_.write(bytes.data());
}

bool NodeStore::readText(int32_t index, std::string& text) {
  text.clear();
  if (index == 0) return true;
  TextBytes bytes;
  if (!texts_.seek(index) || !texts_.read(bytes.data())) return false;
  text = GetString(bytes.data() + kTextAt, kStoredTextCapacity);
  return true;
}

bool NodeStore::storeText(char tag, std::string_view text, int32_t& index) {
  TextBytes bytes;
  EncodeText(tag, text, bytes);
  if (!texts_.seek(textCounter_ + 1) || !texts_.write(bytes.data())) return false;
  index = ++textCounter_;
  return true;
}

}  // namespace vin::treerules
