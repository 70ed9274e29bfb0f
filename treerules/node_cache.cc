// The page cache of the node file. A page holds as many records as a page of the record cache
// would, so the file is written back in the same pieces.
#include "treerules/node_cache.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

#include "treerules/record_io.h"

namespace vin::treerules {
namespace {

constexpr size_t kPageRecords = kNodePageRecords;
constexpr size_t kPageBytes = kPageRecords * kNodeRecordSize;

constexpr size_t kHugePage = size_t{2} << 20;

// A record never written is all zeros, and decodes to a slot of all zero bytes: fresh memory
// from the system already holds it, and a page used before is cleared with memset.
void ClearSlots(NodeSlot* slots, size_t count) {
  std::memset(static_cast<void*>(slots), 0, count * sizeof(NodeSlot));
}

}  // namespace

NodeCache::NodeCache(size_t cacheBytes) : PageCache(cacheBytes) {}

NodeCache::~NodeCache() {
  if (isOpen()) close();
  if (arena_ != nullptr) ::munmap(arena_, arenaBytes_);
}

NodeSlot* NodeCache::pageSlots(size_t index) {
  if (arena_ == nullptr) {
    size_t pageSize = kPageRecords * sizeof(NodeSlot);
    size_t used = pageCapacity_ * pageSize;
    arenaBytes_ = (used + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
    void* mapped =
        ::mmap(nullptr, arenaBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    arena_ = static_cast<unsigned char*>(mapped);
    // A book fills thousands of small pages of memory, each a fault of its own; past the first
    // 2 MiB (all a typed sentence uses) large ones take their place where the system has them.
    auto start = reinterpret_cast<uintptr_t>(arena_);
    uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
    uintptr_t end = start + arenaBytes_;
    if (aligned < end) {
      ::madvise(reinterpret_cast<void*>(aligned), end - aligned, MADV_HUGEPAGE);
    }
  }
  return reinterpret_cast<NodeSlot*>(arena_ + index * kPageRecords * sizeof(NodeSlot));
}

bool NodeCache::start(const std::string& name, bool fresh) {
  if (isOpen()) close();
  ownFile_ = fresh;
  if (!startFile(name, fresh, kPageRecords * sizeof(NodeSlot))) return false;
  if (scratch_ == nullptr) scratch_.reset(new unsigned char[kPageBytes]);
  return true;
}

bool NodeCache::create(const std::string& name) { return start(name, true); }

bool NodeCache::open(const std::string& name) { return start(name, false); }

const unsigned char* NodeCache::pageBytes(NodePage& page, size_t length) {
  size_t records = (length + kNodeRecordSize - 1) / kNodeRecordSize;
  unsigned char* bytes = scratch_.get();
  if (page.raw != nullptr) {
    bytes = page.raw.get();
    for (size_t k = 0; k < records; ++k) {
      if (page.written[k]) EncodeNode(page.slots[k].node, bytes + k * kNodeRecordSize);
    }
  } else {
    for (size_t k = 0; k < records; ++k) {
      EncodeNode(page.slots[k].node, bytes + k * kNodeRecordSize);
    }
  }
  return bytes;
}

bool NodeCache::fillPage(NodePage& page, size_t index, bool added, int64_t begin, size_t onDisk) {
  bool fresh = false;
  if (added) {
    if (usedPages_ < index + 1) {
      usedPages_ = index + 1;
      fresh = true;
    }
    page.slots = pageSlots(index);
  }
  page.raw.reset();
  page.written.clear();
  size_t records = (onDisk + kNodeRecordSize - 1) / kNodeRecordSize;
  if (onDisk > 0) {
    unsigned char* bytes = scratch_.get();
    if (!ReadRecordBytes(fd_, name_, bytes, onDisk, begin)) return false;
    std::memset(bytes + onDisk, 0, records * kNodeRecordSize - onDisk);
    bool exact = true;
    for (size_t k = 0; k < records; ++k) {
      const unsigned char* record = bytes + k * kNodeRecordSize;
      DecodeNode(record, page.slots[k].node);
      page.slots[k].classGeneration = 0;
      if (!ownFile_ && exact) {
        NodeBytes again;
        EncodeNode(page.slots[k].node, again.data());
        exact = std::memcmp(again.data(), record, kNodeRecordSize) == 0;
      }
    }
    if (!exact) {
      page.raw.reset(new unsigned char[kPageBytes]());
      std::memcpy(page.raw.get(), bytes, records * kNodeRecordSize);
      page.written.assign(kPageRecords, false);
    }
  }
  if (!fresh) ClearSlots(page.slots + records, kPageRecords - records);
  return true;
}

NodeSlot* NodeCache::readElsewhere(int64_t record) {
  size_t index = 0;
  Page* page = readPage(record, index);
  return page != nullptr ? &page->payload.slots[index] : nullptr;
}

NodeSlot* NodeCache::write(int64_t record) {
  size_t index = 0;
  Page* page = writePage(record, index);
  if (page == nullptr) return nullptr;
  if (page->payload.raw != nullptr) page->payload.written[index] = true;
  return &page->payload.slots[index];
}

}  // namespace vin::treerules
