// The page cache of the node file. A page holds as many records as a page of the record cache
// would, so the file is written back in the same pieces; the least recently used page makes
// room for a new one.
#include "treerules/node_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "common/file_create.h"
#include "common/io_result.h"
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

NodeCache::NodeCache(size_t cacheBytes) : cacheBytes_(cacheBytes) {}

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

bool NodeCache::start(int fd, const std::string& name, bool ownFile) {
  int64_t size = 0;
  if (!StartRecordFile(fd, name, size)) return false;
  fd_ = fd;
  name_ = name;
  ownFile_ = ownFile;
  pageCapacity_ = std::max<size_t>(1, cacheBytes_ / (kPageRecords * sizeof(NodeSlot)));
  size_ = diskSize_ = size;
  pages_.clear();
  pages_.reserve(pageCapacity_);
  slotOf_.clear();
  last_ = nullptr;
  if (scratch_ == nullptr) scratch_.reset(new unsigned char[kPageBytes]);
  return true;
}

bool NodeCache::create(const std::string& name) {
  if (isOpen()) close();
  int fd = OpenFresh(name, O_RDWR);
  return fd >= 0 && start(fd, name, true);
}

bool NodeCache::open(const std::string& name) {
  if (isOpen()) close();
  int fd = ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    SetIOResult(CodeFromErrno(errno, name, false));
    return false;
  }
  return start(fd, name, false);
}

bool NodeCache::writeBack(Page& page) {
  int64_t begin = page.number * static_cast<int64_t>(kPageBytes);
  size_t length =
      static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kPageBytes), size_ - begin));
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
  if (!WriteRecordBytes(fd_, name_, bytes, length, begin)) return false;
  diskSize_ = std::max(diskSize_, begin + static_cast<int64_t>(length));
  page.dirty = false;
  return true;
}

NodeCache::Page* NodeCache::load(int64_t number) {
  Page* page = nullptr;
  bool fresh = false;
  if (pages_.size() < pageCapacity_) {
    page = &pages_.emplace_back();
    if (usedPages_ < pages_.size()) {
      usedPages_ = pages_.size();
      fresh = true;
    }
    page->slots = pageSlots(pages_.size() - 1);
  } else {
    page = &*std::min_element(pages_.begin(), pages_.end(),
                              [](const Page& a, const Page& b) { return a.lastUse < b.lastUse; });
    if (page->dirty && !writeBack(*page)) return nullptr;
    slotOf_.erase(page->number);
  }
  page->number = -1;
  page->raw.reset();
  page->written.clear();
  int64_t begin = number * static_cast<int64_t>(kPageBytes);
  size_t onDisk = begin < diskSize_ ? static_cast<size_t>(std::min<int64_t>(
                                          static_cast<int64_t>(kPageBytes), diskSize_ - begin))
                                    : 0;
  size_t records = (onDisk + kNodeRecordSize - 1) / kNodeRecordSize;
  if (onDisk > 0) {
    unsigned char* bytes = scratch_.get();
    if (!ReadRecordBytes(fd_, name_, bytes, onDisk, begin)) return nullptr;
    std::memset(bytes + onDisk, 0, records * kNodeRecordSize - onDisk);
    bool exact = true;
    for (size_t k = 0; k < records; ++k) {
      const unsigned char* record = bytes + k * kNodeRecordSize;
      DecodeNode(record, page->slots[k].node);
      page->slots[k].classGeneration = 0;
      if (!ownFile_ && exact) {
        NodeBytes again;
        EncodeNode(page->slots[k].node, again.data());
        exact = std::memcmp(again.data(), record, kNodeRecordSize) == 0;
      }
    }
    if (!exact) {
      page->raw.reset(new unsigned char[kPageBytes]());
      std::memcpy(page->raw.get(), bytes, records * kNodeRecordSize);
      page->written.assign(kPageRecords, false);
    }
  }
  if (!fresh) ClearSlots(page->slots + records, kPageRecords - records);
  page->number = number;
  page->dirty = false;
  slotOf_[number] = static_cast<size_t>(page - pages_.data());
  return page;
}

NodeSlot* NodeCache::slotOf(int64_t record) {
  int64_t number = record / static_cast<int64_t>(kPageRecords);
  Page* page = last_;
  if (page == nullptr || page->number != number) {
    auto found = slotOf_.find(number);
    page = found != slotOf_.end() ? &pages_[found->second] : load(number);
    if (page == nullptr) return nullptr;
    last_ = page;
  }
  page->lastUse = ++clock_;
  return &page->slots[static_cast<size_t>(record - number * static_cast<int64_t>(kPageRecords))];
}

NodeSlot* NodeCache::readElsewhere(int64_t record) {
  if (!isOpen()) {
    SetIOResult(kNotOpen);
    return nullptr;
  }
  if (record < 0 || (record + 1) * static_cast<int64_t>(kNodeRecordSize) > size_) {
    SetIOResult(kReadPastEnd);
    return nullptr;
  }
  return slotOf(record);
}

NodeSlot* NodeCache::write(int64_t record) {
  if (!isOpen()) {
    SetIOResult(kNotOpen);
    return nullptr;
  }
  if (record < 0) {
    SetIOResult(kReadPastEnd);
    return nullptr;
  }
  NodeSlot* slot = slotOf(record);
  if (slot == nullptr) return nullptr;
  last_->dirty = true;
  if (last_->raw != nullptr) last_->written[static_cast<size_t>(slot - last_->slots)] = true;
  size_ = std::max(size_, (record + 1) * static_cast<int64_t>(kNodeRecordSize));
  return slot;
}

bool NodeCache::flushAll() {
  std::vector<Page*> dirty;
  for (Page& page : pages_) {
    if (page.dirty) dirty.push_back(&page);
  }
  std::sort(dirty.begin(), dirty.end(),
            [](const Page* a, const Page* b) { return a->number < b->number; });
  for (Page* page : dirty) {
    if (!writeBack(*page)) return false;
  }
  return true;
}

bool NodeCache::close() {
  if (!isOpen()) {
    SetIOResult(kNotOpen);
    return false;
  }
  bool ok = flushAll();
  if (::close(fd_) != 0 && ok) {
    SetIOResult(CodeFromErrno(errno, name_, true));
    ok = false;
  }
  fd_ = -1;
  pages_.clear();
  slotOf_.clear();
  last_ = nullptr;
  return ok;
}

}  // namespace vin::treerules
