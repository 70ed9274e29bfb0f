// The parse tree: the node file "vintemp.g$a" of NodeRecords and the text store "vintemp.g$b"
// of TextRecords that the three passes attach their texts to, on disk or, for a caller that
// wants no work files, in memory (the same answers, in a compact form). A pass holds only the
// records it works on; the files are served through a cache of records, so an access costs no
// system call, and hold every record written when the store is closed (or destroyed). A failed
// operation returns false and leaves its code in the I/O result, and the caller stops the run
// there; in memory the only failure of its own is full(), which sets no code.
#ifndef VIN_TREERULES_NODE_STORE_H_
#define VIN_TREERULES_NODE_STORE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "treerules/capacity.h"
#include "treerules/memory_tree.h"
#include "treerules/node_cache.h"
#include "treerules/node_record.h"
#include "treerules/record_cache.h"
#include "treerules/rule_file.h"

namespace vin::treerules {

inline constexpr char kNodeFileName[] = "vintemp.g$a";
inline constexpr char kTextStoreName[] = "vintemp.g$b";

enum class StoreMedium { kFiles, kMemory };

class NodeStore {
 public:
  explicit NodeStore(StoreMedium medium = StoreMedium::kFiles);

  bool full() const { return inMemory_ && (memoryNodes_->full() || memoryTexts_->full()); }

  // Creates the node file fresh, for readNodeTable.
  bool createNodes();
  // Opens a node file written before for reading and writing; there is none in memory.
  bool openNodes();
  // Creates the text store empty and sets the text counter to 0.
  bool createTexts();
  bool close();

  // Fills the ruleClass of every node read from now on from these tables, which must not change
  // while the store uses them.
  void useRules(const RuleTables& rules);

  bool readNode(int32_t n, NodeRecord& node);
  // The node as the store holds it, without a copy: valid until the next readNode, peekNode,
  // writeNode or setParent (the texts do not move it). nullptr when the read failed.
  const NodeRecord* peekNode(int32_t n) {
    if (inMemory_) return memoryNodes_->read(n);
    NodeSlot* slot = nodes_.read(n);
    if (slot == nullptr) return nullptr;
    if (slot->classGeneration != rulesGeneration_) classify(*slot);
    return &slot->node;
  }
  // Writes at the position of the record's own `number`.
  bool writeNode(const NodeRecord& node);
  // Changes the parent of the record at `child`, which must be wholly in the file.
  bool setParent(int32_t child, int32_t parent);
  // The node file holds `records` records at least, the new ones all zeros, as the room in
  // front of a record written further on.
  bool extendNodes(int64_t records);
  // The records the node file holds.
  int64_t nodeRecords() const;
  // Index 0 is the empty text and costs no file access.
  bool readText(int32_t index, std::string& text);
  // The text as the store holds it, without a copy: valid until the next text is read or stored.
  bool peekText(int32_t index, std::string_view& text);
  // Cuts the text to 50 characters and stores it under the next index.
  bool storeText(char tag, std::string_view text, int32_t& index);

  int32_t textCounter() const { return textCounter_; }

 private:
  void classify(NodeSlot& slot) const;

  bool inMemory_;
  NodeCache nodes_{kNodeCacheBytes};
  RecordCache texts_{kTextCacheBytes};
  // Only for a tree in memory.
  std::unique_ptr<MemoryNodes> memoryNodes_;
  std::unique_ptr<MemoryTexts> memoryTexts_;
  int32_t textCounter_ = 0;
  const RuleTables* rules_ = nullptr;
  // Which tables a node's ruleClass came from; 0 while there are none.
  uint32_t rulesGeneration_ = 0;
};

}  // namespace vin::treerules

#endif  // VIN_TREERULES_NODE_STORE_H_
