// The compact records of the tree in memory and their decoding.
#include "treerules/memory_tree.h"

#include <algorithm>
#include <cstring>

#include "common/io_result.h"
#include "common/text.h"

namespace vin::treerules {
namespace {

// Keeps each node as a fixed header whose children, word and unindexed rule name lie packed behind
// one arena offset, and each text as a length byte and its characters in an arena of its own.
// Writing a node packs those parts again only when they differ from the stored ones, then updates
// the header and the cached copy if there is one. Reading decodes header and arena bytes into a
// cache slot, so every change to a header must reach its slot too. Opening a store empties it, but
// the rule names and their classes stay.
constexpr size_t kChildBytes = sizeof(int32_t);

// Lets a caller set the code and return in one statement. A full arena does not come through here:
// it sets no code and shows only in full().
bool Fail(int code) {
  SetIOResult(code);
  return false;
}

}  // namespace

// An entry that would cross a block border starts at the next block instead: with blocks of
// 1048576 bytes, 10 bytes asked for at offset 1048570 go to 1048576 and the 6 between stay unused.
char* ByteArena::take(size_t length, uint32_t& offset) {
  size_t at = end_;
  if (at % kBlockBytes + length > kBlockBytes) at = (at / kBlockBytes + 1) * kBlockBytes;
  // Testing the length first keeps bound_ - length from wrapping below zero. A refusal leaves end_
  // alone, so a shorter entry may still fit.
  if (length > bound_ || at > bound_ - length) return nullptr;
  while (blocks_.size() * kBlockBytes < at + length) blocks_.emplace_back(new char[kBlockBytes]);
  end_ = at + length;
  offset = static_cast<uint32_t>(at);
  return blocks_[at / kBlockBytes].get() + at % kBlockBytes;
}

MemoryNodes::MemoryNodes(size_t arenaBytes) : arena_(arenaBytes) {
  // ruleNames_ and ruleClasses_ run in parallel and ruleIndexes_ maps a name back to its place, so
  // a new name has to enter all three. The empty name must come first, because a fresh header has
  // rule 0.
  ruleNames_.emplace_back();
  ruleIndexes_.emplace(std::string(), uint16_t{0});
  ruleClasses_.emplace_back();
}

void MemoryNodes::open() {
  nodes_.clear();
  arena_.clear();
  // Without this a slot could answer for a record of the previous tree. Only the record number is
  // reset; the old children stay in the slot, and decode clears them by the slot's old count.
  for (Decoded& slot : decoded_) slot.record = -1;
  open_ = true;
  full_ = false;
}

void MemoryNodes::close() { open_ = false; }

void MemoryNodes::useRules(const RuleTables* rules) {
  if (rules == rules_) return;
  rules_ = rules;
  for (size_t k = 0; k < ruleNames_.size(); ++k) {
    ruleClasses_[k] = rules_ == nullptr ? RuleClass() : ruleClassOf(*rules_, ruleNames_[k].view());
  }
  // Slots already decoded carry a class from the former tables, and read returns them without
  // decoding, so they are refreshed here.
  for (Decoded& slot : decoded_) {
    if (slot.record >= 0)
      slot.node.ruleClass =
          classOf(nodes_[static_cast<size_t>(slot.record)], slot.node.rule.view());
  }
}

bool MemoryNodes::hasExtra(const Header& header) {
  return header.childCount > 0 || header.wordLength > 0 || header.rule == kArenaRule;
}

// The name follows the children and the word, led by its length byte: with 2 children and a word
// of 5 characters that byte is at 2 * 4 + 5 = 13 from the record's offset.
std::string_view MemoryNodes::ruleOf(const Header& header) const {
  if (header.rule != kArenaRule) return ruleNames_[header.rule].view();
  const char* at = arena_.at(header.extra) + header.childCount * kChildBytes + header.wordLength;
  return std::string_view(at + 1, static_cast<unsigned char>(*at));
}

RuleClass MemoryNodes::classOf(const Header& header, std::string_view rule) const {
  if (header.rule != kArenaRule) return ruleClasses_[header.rule];
  return rules_ == nullptr ? RuleClass() : ruleClassOf(*rules_, rule);
}

void MemoryNodes::decode(int64_t record, NodeRecord& node) const {
  const Header& header = nodes_[static_cast<size_t>(record)];
  node.number = header.written ? static_cast<int32_t>(record) : 0;
  node.parent = header.parent;
  node.sText = header.sText;
  node.bText = header.bText;
  // Entries past the count stay zero in a slot, as in a record the table reader wrote, so only
  // those the slot's previous record used are cleared.
  int16_t before = node.childCount;
  node.childCount = header.childCount;
  node.bracket = header.bracket;
  node.visited = header.visited;
  node.placeMark = header.placeMark;
  node.bMark = header.bMark;
  if (before > header.childCount) {
    std::fill(node.children.begin() + header.childCount, node.children.begin() + before, 0);
  }
  if (!hasExtra(header)) {
    node.word.clear();
    node.rule = ruleNames_[header.rule];
    node.ruleClass = ruleClasses_[header.rule];
    return;
  }
  const char* extra = arena_.at(header.extra);
  // A node has a child or two: a copy of each is cheaper than a call to copy them all.
  for (size_t k = 0; k < header.childCount; ++k) {
    // Entries are packed without padding, so a child number may start at any byte; copying bytes
    // avoids a misaligned read.
    std::memcpy(&node.children[k], extra + k * kChildBytes, kChildBytes);
  }
  node.word = std::string_view(extra + header.childCount * kChildBytes, header.wordLength);
  if (header.rule != kArenaRule) {
    node.rule = ruleNames_[header.rule];
    node.ruleClass = ruleClasses_[header.rule];
    return;
  }
  std::string_view rule = ruleOf(header);
  node.rule = rule;
  node.ruleClass = classOf(header, rule);
}

// The path of read for a record its slot does not hold. Records 5 and 1029 share slot 5, so
// decoding one overwrites what an earlier pointer to the other shows.
const NodeRecord* MemoryNodes::readElsewhere(int64_t record) {
  if (!open_ || record < 0 || record >= size()) {
    SetIOResult(open_ ? kReadPastEnd : kNotOpen);
    return nullptr;
  }
  Decoded& slot = decoded_[static_cast<size_t>(record) % kDecodedSlots];
  decode(record, slot.node);
  slot.record = record;
  return &slot.node;
}

bool MemoryNodes::sameFixedFields(const Header& header, const NodeRecord& node) const {
  // Clamped as storeFixedFields does it, so a damaged count written back unchanged compares equal
  // and takes no new room.
  int count = std::clamp<int>(node.childCount, 0, kMaxChildren);
  if (count != header.childCount || node.word.size() != header.wordLength) return false;
  if (!hasExtra(header)) return node.rule == ruleNames_[header.rule];
  const char* extra = arena_.at(header.extra);
  for (size_t k = 0; k < header.childCount; ++k) {
    int32_t child = 0;
    std::memcpy(&child, extra + k * kChildBytes, kChildBytes);
    if (child != node.children[k]) return false;
  }
  return node.word.view() == std::string_view(extra + count * kChildBytes, header.wordLength) &&
         ruleOf(header) == node.rule.view();
}

uint16_t MemoryNodes::ruleIndex(std::string_view rule) {
  auto found = ruleIndexes_.find(rule);
  if (found != ruleIndexes_.end()) return found->second;
  // Indexes run up to 65534. Once they are used up, a new name gets the marker 65535 and is stored
  // with each record, while names already indexed keep their index.
  if (ruleNames_.size() >= kArenaRule) return kArenaRule;
  auto index = static_cast<uint16_t>(ruleNames_.size());
  ruleNames_.emplace_back(rule);
  ruleIndexes_.emplace(std::string(rule), index);
  ruleClasses_.push_back(rules_ == nullptr ? RuleClass() : ruleClassOf(*rules_, rule));
  return index;
}

bool MemoryNodes::storeFixedFields(Header& header, const NodeRecord& node) {
  // A damaged count reads back clamped, as from the node file.
  auto count = static_cast<uint8_t>(std::clamp<int>(node.childCount, 0, kMaxChildren));
  uint16_t rule = ruleIndex(node.rule.view());
  size_t childBytes = count * kChildBytes;
  // Two children and a word of 5 need 13 bytes; an unindexed rule name of 3 characters adds its
  // length byte and itself, making 17.
  size_t need = childBytes + node.word.size() + (rule == kArenaRule ? 1 + node.rule.size() : 0);
  uint32_t offset = 0;
  char* at = nullptr;
  // A node without children, word or unindexed name takes no room; its offset stays 0 and hasExtra
  // keeps readers from following it.
  if (need > 0) {
    at = arena_.take(need, offset);
    if (at == nullptr) {
      full_ = true;
      return false;
    }
    std::memcpy(at, node.children.data(), childBytes);
    std::memcpy(at + childBytes, node.word.view().data(), node.word.size());
    if (rule == kArenaRule) {
      at[childBytes + node.word.size()] = static_cast<char>(node.rule.size());
      std::memcpy(at + childBytes + node.word.size() + 1, node.rule.view().data(),
                  node.rule.size());
    }
  }
  // The header changes only after the arena has given room, so a failure leaves the old record
  // whole. The bytes of a replaced entry are not reused before the arena is cleared.
  header.extra = offset;
  header.childCount = count;
  header.wordLength = static_cast<uint8_t>(node.word.size());
  header.rule = rule;
  return true;
}

bool MemoryNodes::write(const NodeRecord& node) {
  if (!open_) return Fail(kNotOpen);
  if (node.number < 0) return Fail(kReadPastEnd);
  auto record = static_cast<size_t>(node.number);
  // Writing record 9 into an empty store also makes records 0 to 8, which read as zeros until they
  // are written.
  nodes_.grow(record + 1);
  Header& header = nodes_[record];
  // A pass writes back what it read: only a new rule, word or child list takes arena room.
  if (!(header.written && sameFixedFields(header, node)) && !storeFixedFields(header, node)) {
    return false;
  }
  header.parent = node.parent;
  header.sText = node.sText;
  header.bText = node.bText;
  header.visited = node.visited;
  header.bracket = node.bracket;
  header.placeMark = node.placeMark;
  header.bMark = node.bMark;
  header.written = true;
  // The tree writer changes a node as it goes down to a child and reads it again on its way back
  // up: a copy kept current saves decoding it again.
  Decoded& slot = decoded_[record % kDecodedSlots];
  if (slot.record == node.number) {
    slot.node = node;
    slot.node.childCount = header.childCount;
    // Entries past the count are not kept, and a slot holds them as zeros.
    std::fill(slot.node.children.begin() + header.childCount, slot.node.children.end(), 0);
    // The class in the caller's record may come from other tables, so it is worked out again from
    // the current ones.
    slot.node.ruleClass = classOf(header, node.rule.view());
  }
  return true;
}

bool MemoryNodes::setParent(int64_t record, int32_t parent) {
  if (!open_) return Fail(kNotOpen);
  if (record < 0 || record >= size()) return Fail(kReadPastEnd);
  nodes_[static_cast<size_t>(record)].parent = parent;
  Decoded& slot = decoded_[static_cast<size_t>(record) % kDecodedSlots];
  // The cached copy must follow, or the next read would return the old parent.
  if (slot.record == record) slot.node.parent = parent;
  return true;
}

void MemoryNodes::extend(int64_t records) {
  if (records > size()) nodes_.grow(static_cast<size_t>(records));
}

MemoryTexts::MemoryTexts(size_t textBytes) : bytes_(textBytes) {}

void MemoryTexts::open() {
  bytes_.clear();
  offsets_.clear();
  open_ = true;
  full_ = false;
}

void MemoryTexts::close() { open_ = false; }

bool MemoryTexts::read(int64_t record, std::string_view& text) const {
  if (!open_) return Fail(kNotOpen);
  // Texts count from 1, so 0 is refused here before record - 1 could wrap.
  if (record < 1 || record > size()) return Fail(kReadPastEnd);
  const char* at = bytes_.at(offsets_[static_cast<size_t>(record - 1)]);
  text = std::string_view(at + 1, static_cast<unsigned char>(*at));
  return true;
}

bool MemoryTexts::append(std::string_view text) {
  if (!open_) return Fail(kNotOpen);
  // The kept length has to fit the single length byte in front of the characters: "abc" takes 4
  // bytes, a 3 and then the letters.
  std::string_view kept = CutText(text, kStoredTextCapacity);
  uint32_t offset = 0;
  char* at = bytes_.take(1 + kept.size(), offset);
  if (at == nullptr) {
    full_ = true;
    return false;
  }
  *at = static_cast<char>(kept.size());
  std::memcpy(at + 1, kept.data(), kept.size());
  // The offset is added only once the bytes are stored, so a refused text leaves size() and the
  // numbering as they were.
  offsets_.grow(offsets_.size() + 1);
  offsets_[offsets_.size() - 1] = offset;
  return true;
}

}  // namespace vin::treerules
