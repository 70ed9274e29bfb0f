// The node file served as decoded records. Every pass reads each node several times and most
// reads look at one or two fields, so a record is decoded once, when its page comes into
// memory, and encoded once, when the page goes back to the file. Pages, their write-back and
// the bytes the file holds when it is closed follow the record cache: one positioned write per
// record would have left the same file. Every failure leaves its code in the I/O result.
#ifndef VIN_TREERULES_NODE_CACHE_H_
#define VIN_TREERULES_NODE_CACHE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "treerules/node_record.h"
#include "treerules/page_cache.h"

namespace vin::treerules {

// Large enough that writing back costs few system calls, small enough that a typed sentence
// touches one page.
inline constexpr size_t kNodePageRecords = (256 * 1024) / kNodeRecordSize;

struct NodeSlot {
  NodeRecord node;
  // The rule tables `node.ruleClass` was looked up in; 0 when it was not.
  uint32_t classGeneration = 0;
};

// A page of the node cache in memory.
struct NodePage {
  NodeSlot* slots = nullptr;
  // Only for a page of a file this run did not write, one of whose records would not encode
  // back to the bytes it came from (a damaged count or text field): its bytes as they stand,
  // so that write-back changes no byte of a record nobody wrote.
  std::unique_ptr<unsigned char[]> raw;
  std::vector<bool> written;
};

class NodeCache : public PageCache<NodeCache, NodePage> {
 public:
  explicit NodeCache(size_t cacheBytes);
  // Writes back what the cache still holds; a failure there is left in the I/O result.
  ~NodeCache();

  // Creates the file fresh: whatever stood under the name, a link included, is removed first.
  bool create(const std::string& name);
  // Opens an existing file (never through a link) for reading and writing.
  bool open(const std::string& name);

  // Record k, valid until the next call. nullptr with code 100 when the record is not wholly
  // in the file (or k is negative).
  NodeSlot* read(int64_t record) {
    // Most reads fall in the page of the one before.
    if (last_ != nullptr && record >= 0 &&
        (record + 1) * static_cast<int64_t>(kNodeRecordSize) <= size_ &&
        record / static_cast<int64_t>(kNodePageRecords) == last_->number) {
      last_->lastUse = ++clock_;
      return &last_->payload.slots[record % static_cast<int64_t>(kNodePageRecords)];
    }
    return readElsewhere(record);
  }
  // Record k to be changed, as it stands (a record never written is all zeros); the file grows
  // to hold it. nullptr with code 100 for a negative k.
  NodeSlot* write(int64_t record);

 private:
  friend class PageCache<NodeCache, NodePage>;

  bool start(const std::string& name, bool fresh);
  NodeSlot* readElsewhere(int64_t record);
  NodeSlot* pageSlots(size_t index);
  static int64_t recordBytes() { return static_cast<int64_t>(kNodeRecordSize); }
  static int64_t pageRecords() { return static_cast<int64_t>(kNodePageRecords); }
  bool fillPage(NodePage& page, size_t index, bool added, int64_t begin, size_t onDisk);
  const unsigned char* pageBytes(NodePage& page, size_t length);

  // True when every byte of the file came from encoded records, so loaded records need no check.
  bool ownFile_ = false;
  // One page of file bytes, for reading a page in and encoding one out.
  std::unique_ptr<unsigned char[]> scratch_;
  // Room for every page the cache may hold, mapped at the first load and kept until the cache
  // is destroyed, so pages are never allocated, freed or zeroed by the system twice. Only what
  // is touched becomes resident: a typed sentence costs one page.
  unsigned char* arena_ = nullptr;
  size_t arenaBytes_ = 0;
  // Pages of the arena used since it was mapped; those beyond are still as the system gave them.
  size_t usedPages_ = 0;
};

}  // namespace vin::treerules

#endif  // VIN_TREERULES_NODE_CACHE_H_
