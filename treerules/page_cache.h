// The page machinery shared by the record files of the tree: which pages are in memory, which
// one leaves to make room (the least recently used), which have changed, and the bytes the file
// holds when it is closed: those that one positioned write per record would have left, record k
// at byte offset size * k, the room before a record never written as zeros, the file exactly as
// long as its furthest record. What a page holds in memory, how it comes from the file's bytes
// and goes back to them is the cache's own: `Derived` gives its record size and records per
// page, `fillPage` (the page's payload from `onDisk` file bytes at `begin`; `added` for a page
// new to the cache, at `index`) and `pageBytes` (the first `length` bytes to write back).
// Every failure leaves its code in the I/O result.
#ifndef VIN_TREERULES_PAGE_CACHE_H_
#define VIN_TREERULES_PAGE_CACHE_H_

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/file_create.h"
#include "common/io_result.h"
#include "treerules/record_io.h"

namespace vin::treerules {

template <class Derived, class Payload>
class PageCache {
 public:
  PageCache(const PageCache&) = delete;
  PageCache& operator=(const PageCache&) = delete;

  // Writes back every changed page in file order and closes the file.
  bool close();
  bool isOpen() const { return fd_ >= 0; }
  // The bytes of the file as it stands after every write so far.
  int64_t byteSize() const { return size_; }

 protected:
  struct Page {
    int64_t number = -1;
    bool dirty = false;
    uint64_t lastUse = 0;
    Payload payload;
  };

  explicit PageCache(size_t cacheBytes) : cacheBytes_(cacheBytes) {}
  // The derived cache closes the file itself, while its write-back still stands.
  ~PageCache() = default;

  // Opens the file, created fresh (whatever stood under the name, a link included, is removed
  // first) or existing (never through a link), with room for as many pages of `memoryPageBytes`
  // as the cache has bytes for, and at least one.
  bool startFile(const std::string& name, bool fresh, size_t memoryPageBytes);

  // The page of record k and its place there, after the checks of a read (the record wholly in
  // the file) or of a write (the file grows to hold it, and the page has changed).
  Page* readPage(int64_t record, size_t& index);
  Page* writePage(int64_t record, size_t& index);

  int fd_ = -1;
  std::string name_;
  // Bytes of the file as it would stand after every write so far, and as it stands on disk.
  int64_t size_ = 0;
  int64_t diskSize_ = 0;
  size_t pageCapacity_ = 0;
  std::vector<Page> pages_;
  Page* last_ = nullptr;
  uint64_t clock_ = 0;

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  bool checkOpen();
  Page* pageOf(int64_t record, size_t& index);
  Page* load(int64_t number);
  bool writeBack(Page& page);
  bool flushAll();

  size_t cacheBytes_;
  std::unordered_map<int64_t, size_t> slotOf_;
};

template <class Derived, class Payload>
bool PageCache<Derived, Payload>::startFile(const std::string& name, bool fresh,
                                            size_t memoryPageBytes) {
  int fd = -1;
  if (fresh) {
    fd = OpenFresh(name, O_RDWR);
    if (fd < 0) return false;
  } else {
    fd = ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      SetIOResult(CodeFromErrno(errno, name, false));
      return false;
    }
  }
  int64_t size = 0;
  if (!StartRecordFile(fd, name, size)) return false;
  fd_ = fd;
  name_ = name;
  pageCapacity_ = std::max<size_t>(1, cacheBytes_ / memoryPageBytes);
  size_ = diskSize_ = size;
  // Pages are handed out by address, so the vector never moves them.
  pages_.clear();
  pages_.reserve(pageCapacity_);
  slotOf_.clear();
  last_ = nullptr;
  return true;
}

template <class Derived, class Payload>
bool PageCache<Derived, Payload>::writeBack(Page& page) {
  int64_t pageBytes = self().pageRecords() * self().recordBytes();
  int64_t begin = page.number * pageBytes;
  size_t length = static_cast<size_t>(std::min<int64_t>(pageBytes, size_ - begin));
  const unsigned char* bytes = self().pageBytes(page.payload, length);
  if (!WriteRecordBytes(fd_, name_, bytes, length, begin)) return false;
  diskSize_ = std::max(diskSize_, begin + static_cast<int64_t>(length));
  page.dirty = false;
  return true;
}

template <class Derived, class Payload>
typename PageCache<Derived, Payload>::Page* PageCache<Derived, Payload>::load(int64_t number) {
  Page* page = nullptr;
  bool added = false;
  if (pages_.size() < pageCapacity_) {
    page = &pages_.emplace_back();
    added = true;
  } else {
    page = &*std::min_element(pages_.begin(), pages_.end(),
                              [](const Page& a, const Page& b) { return a.lastUse < b.lastUse; });
    if (page->dirty && !writeBack(*page)) return nullptr;
    slotOf_.erase(page->number);
  }
  page->number = -1;
  // What lies beyond the end on disk, or in a hole, reads as zeros.
  int64_t pageBytes = self().pageRecords() * self().recordBytes();
  int64_t begin = number * pageBytes;
  size_t onDisk =
      begin < diskSize_ ? static_cast<size_t>(std::min<int64_t>(pageBytes, diskSize_ - begin)) : 0;
  size_t index = static_cast<size_t>(page - pages_.data());
  if (!self().fillPage(page->payload, index, added, begin, onDisk)) return nullptr;
  page->number = number;
  page->dirty = false;
  slotOf_[number] = index;
  return page;
}

template <class Derived, class Payload>
typename PageCache<Derived, Payload>::Page* PageCache<Derived, Payload>::pageOf(int64_t record,
                                                                                size_t& index) {
  int64_t records = self().pageRecords();
  int64_t number = record / records;
  Page* page = last_;
  if (page == nullptr || page->number != number) {
    auto found = slotOf_.find(number);
    page = found != slotOf_.end() ? &pages_[found->second] : load(number);
    if (page == nullptr) return nullptr;
    last_ = page;
  }
  page->lastUse = ++clock_;
  index = static_cast<size_t>(record - number * records);
  return page;
}

template <class Derived, class Payload>
bool PageCache<Derived, Payload>::checkOpen() {
  if (isOpen()) return true;
  SetIOResult(kNotOpen);
  return false;
}

template <class Derived, class Payload>
typename PageCache<Derived, Payload>::Page* PageCache<Derived, Payload>::readPage(int64_t record,
                                                                                  size_t& index) {
  if (!checkOpen()) return nullptr;
  if (record < 0 || (record + 1) * self().recordBytes() > size_) {
    SetIOResult(kReadPastEnd);
    return nullptr;
  }
  return pageOf(record, index);
}

template <class Derived, class Payload>
typename PageCache<Derived, Payload>::Page* PageCache<Derived, Payload>::writePage(int64_t record,
                                                                                   size_t& index) {
  if (!checkOpen()) return nullptr;
  if (record < 0) {
    SetIOResult(kReadPastEnd);
    return nullptr;
  }
  Page* page = pageOf(record, index);
  if (page == nullptr) return nullptr;
  page->dirty = true;
  size_ = std::max(size_, (record + 1) * self().recordBytes());
  return page;
}

template <class Derived, class Payload>
bool PageCache<Derived, Payload>::flushAll() {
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

template <class Derived, class Payload>
bool PageCache<Derived, Payload>::close() {
  if (!checkOpen()) return false;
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

#endif  // VIN_TREERULES_PAGE_CACHE_H_
