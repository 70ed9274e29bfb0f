// The node file and the text store held in memory instead of on disk (treeform --in-memory), in
// a form a tenth the size of the decoded records. The passes change only a node's parent, its
// texts, its marks, its bracket and its visit count; the rule name, the word and the children
// come from the node table and stay as they are. So a node is a small fixed header of the
// changing fields, its rule name is an index into the few names a table uses, and its children
// and word lie in an arena written once as the table is read. A read decodes the header into a
// NodeRecord of a small cache, so a pass that looks at a node and then at its neighbours
// decodes each once. Answers, failure codes and the records a read gives are those of the
// files: a record never written reads as zeros, a read past the last record fails with code
// 100, and reading before the store is opened with code 103.
#ifndef VIN_TREERULES_MEMORY_TREE_H_
#define VIN_TREERULES_MEMORY_TREE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "treerules/capacity.h"
#include "treerules/node_record.h"
#include "treerules/rule_file.h"

namespace vin::treerules {

// Room that grows a block at a time: nothing moves as it grows, so the memory the tree takes is
// what it holds, never twice that as when a vector doubles and copies.
template <class T, size_t kBlock>
class BlockArray {
 public:
  T& operator[](size_t k) { return blocks_[k / kBlock][k % kBlock]; }
  const T& operator[](size_t k) const { return blocks_[k / kBlock][k % kBlock]; }
  size_t size() const { return size_; }
  // Grows to `count` entries, the new ones value-initialized.
  void grow(size_t count) {
    while (blocks_.size() * kBlock < count) blocks_.emplace_back(new T[kBlock]());
    if (count > size_) size_ = count;
  }
  void clear() {
    blocks_.clear();
    size_ = 0;
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};

// Bytes written once and found again by a 32-bit offset; an entry never straddles two blocks.
class ByteArena {
 public:
  // `bound` limits the offsets, and so the bytes, to at most that many.
  explicit ByteArena(size_t bound) : bound_(bound) {}
  // Room for `length` bytes (at most a block) and its offset; nullptr when the bound is reached.
  char* take(size_t length, uint32_t& offset);
  const char* at(uint32_t offset) const {
    return blocks_[offset / kBlockBytes].get() + offset % kBlockBytes;
  }
  void clear() {
    blocks_.clear();
    end_ = 0;
  }

  static constexpr size_t kBlockBytes = size_t{1} << 20;

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  // The offset of the next free byte.
  size_t end_ = 0;
  size_t bound_;
};

class MemoryNodes {
 public:
  // `arenaBytes` bounds the words, children and unindexed rule names together.
  explicit MemoryNodes(size_t arenaBytes = kMemoryArenaBytes);

  void open();
  void close();
  bool isOpen() const { return open_; }

  // Fills ruleClass from these tables from now on; nullptr leaves it empty.
  void useRules(const RuleTables* rules);

  // Record k, valid until the next read, write or parent change of a record in the same cache
  // slot. nullptr (with code 100, or 103 when closed) when k is not a record of the store.
  const NodeRecord* read(int64_t record) {
    if (record >= 0 && record < size()) {
      Decoded& slot = decoded_[static_cast<size_t>(record) % kDecodedSlots];
      if (slot.record == record) return &slot.node;
    }
    return readElsewhere(record);
  }
  // Writes at the position of the record's own number; the store grows to hold it. False with
  // code 100 for a negative number, and with full() when the arena has no room for the record.
  bool write(const NodeRecord& node);
  bool setParent(int64_t record, int32_t parent);
  // Holds `records` records at least, the new ones all zeros.
  void extend(int64_t records);

  int64_t size() const { return static_cast<int64_t>(nodes_.size()); }

  bool full() const { return full_; }

 private:
  // The fields a pass may change, and where the fields it never changes are kept.
  struct Header {
    int32_t parent = 0;
    int32_t sText = 0;
    int32_t bText = 0;
    // Offset in the arena of the children (4 bytes each), then the word, then the rule name when
    // it has no index.
    uint32_t extra = 0;
    uint16_t rule = 0;
    int16_t visited = 0;
    int16_t bracket = 0;
    char placeMark = 0;
    char bMark = 0;
    uint8_t childCount = 0;
    uint8_t wordLength = 0;
    // A record written by write(); a record that is only room in front of another reads as
    // zeros, its number too.
    bool written = false;
  };
  struct Decoded {
    int64_t record = -1;
    NodeRecord node;
  };
  // Index 0 is the empty name, which a record never written has; the last index says the name
  // lies in the arena after the word, for a table of more names than the index reaches.
  static constexpr uint16_t kArenaRule = UINT16_MAX;
  // A power of two: a node's neighbours in the tree are near it in number, and the tree writer
  // comes back to a node after the nodes below it, which are fewer than this in all but the
  // longest sentences.
  static constexpr size_t kDecodedSlots = 1024;

  static bool hasExtra(const Header& header);
  const NodeRecord* readElsewhere(int64_t record);
  void decode(int64_t record, NodeRecord& node) const;
  std::string_view ruleOf(const Header& header) const;
  RuleClass classOf(const Header& header, std::string_view rule) const;
  bool sameFixedFields(const Header& header, const NodeRecord& node) const;
  bool storeFixedFields(Header& header, const NodeRecord& node);
  uint16_t ruleIndex(std::string_view rule);

  BlockArray<Header, 65536> nodes_;
  ByteArena arena_;
  // As the records hold them, so that a read copies the field whole.
  std::vector<FixedText<kRuleNameCapacity>> ruleNames_;
  std::unordered_map<std::string, uint16_t, NameTable::Hash, std::equal_to<>> ruleIndexes_;
  std::vector<RuleClass> ruleClasses_;
  const RuleTables* rules_ = nullptr;
  std::array<Decoded, kDecodedSlots> decoded_{};
  bool open_ = false;
  bool full_ = false;
};

class MemoryTexts {
 public:
  explicit MemoryTexts(size_t textBytes = kMemoryArenaBytes);

  // Opens the store empty.
  void open();
  void close();
  bool isOpen() const { return open_; }

  // Text k (from 1), valid until the next text is stored. False with code 100 when k is not
  // one stored, 103 when the store is closed.
  bool read(int64_t record, std::string_view& text) const;
  // Cuts the text to its record's capacity and stores it as record size() + 1; false with
  // full() when the texts would pass their bound.
  bool append(std::string_view text);

  int64_t size() const { return static_cast<int64_t>(offsets_.size()); }
  bool full() const { return full_; }

 private:
  // Text k at offset k - 1 of `bytes_`: a length byte and its characters.
  ByteArena bytes_;
  BlockArray<uint32_t, 65536> offsets_;
  bool open_ = false;
  bool full_ = false;
};

}  // namespace vin::treerules

#endif  // VIN_TREERULES_MEMORY_TREE_H_
