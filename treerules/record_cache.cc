// The page cache of a record file. Pages are a fixed number of records, so a record never
// straddles two; the least recently used page makes room for a new one.
#include "treerules/record_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/file_create.h"
#include "common/io_result.h"
#include "treerules/record_io.h"

namespace vin::treerules {
namespace {

// Large enough that writing back costs few system calls, small enough that a typed sentence
// touches one page per file.
constexpr size_t kPageTargetBytes = 256 * 1024;

}  // namespace

RecordCache::RecordCache(size_t cacheBytes) : cacheBytes_(cacheBytes) {}

RecordCache::~RecordCache() {
  if (isOpen()) close();
}

bool RecordCache::start(int fd, const std::string& name, size_t recordSize) {
  int64_t size = 0;
  if (!StartRecordFile(fd, name, size)) return false;
  fd_ = fd;
  name_ = name;
  recordSize_ = recordSize;
  pageRecords_ = std::max<size_t>(1, kPageTargetBytes / recordSize);
  pageBytes_ = pageRecords_ * recordSize;
  pageCapacity_ = std::max<size_t>(1, cacheBytes_ / pageBytes_);
  size_ = diskSize_ = size;
  pages_.clear();
  pages_.reserve(pageCapacity_);
  slotOf_.clear();
  last_ = nullptr;
  return true;
}

bool RecordCache::create(const std::string& name, size_t recordSize) {
  if (isOpen()) close();
  if (recordSize == 0) {
    SetIOResult(kInvalidAccessCode);
    return false;
  }
  int fd = OpenFresh(name, O_RDWR);
  return fd >= 0 && start(fd, name, recordSize);
}

bool RecordCache::open(const std::string& name, size_t recordSize) {
  if (isOpen()) close();
  if (recordSize == 0) {
    SetIOResult(kInvalidAccessCode);
    return false;
  }
  int fd = ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    SetIOResult(CodeFromErrno(errno, name, false));
    return false;
  }
  return start(fd, name, recordSize);
}

bool RecordCache::writeBack(Page& page) {
  int64_t begin = page.number * static_cast<int64_t>(pageBytes_);
  size_t length =
      static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(pageBytes_), size_ - begin));
  if (!WriteRecordBytes(fd_, name_, page.bytes.get(), length, begin)) return false;
  diskSize_ = std::max(diskSize_, begin + static_cast<int64_t>(length));
  page.dirty = false;
  return true;
}

RecordCache::Page* RecordCache::load(int64_t number) {
  Page* page = nullptr;
  if (pages_.size() < pageCapacity_) {
    page = &pages_.emplace_back();
    page->bytes.reset(new unsigned char[pageBytes_]);
  } else {
    page = &*std::min_element(pages_.begin(), pages_.end(),
                              [](const Page& a, const Page& b) { return a.lastUse < b.lastUse; });
    if (page->dirty && !writeBack(*page)) return nullptr;
    slotOf_.erase(page->number);
  }
  page->number = -1;
  // What lies beyond the end on disk, or in a hole, reads as zeros.
  int64_t begin = number * static_cast<int64_t>(pageBytes_);
  size_t onDisk = begin < diskSize_ ? static_cast<size_t>(std::min<int64_t>(
                                          static_cast<int64_t>(pageBytes_), diskSize_ - begin))
                                    : 0;
  std::memset(page->bytes.get() + onDisk, 0, pageBytes_ - onDisk);
  if (onDisk > 0 && !ReadRecordBytes(fd_, name_, page->bytes.get(), onDisk, begin)) return nullptr;
  page->number = number;
  page->dirty = false;
  slotOf_[number] = static_cast<size_t>(page - pages_.data());
  return page;
}

unsigned char* RecordCache::recordIn(int64_t record) {
  int64_t number = record / static_cast<int64_t>(pageRecords_);
  Page* page = last_;
  if (page == nullptr || page->number != number) {
    auto found = slotOf_.find(number);
    page = found != slotOf_.end() ? &pages_[found->second] : load(number);
    if (page == nullptr) return nullptr;
    last_ = page;
  }
  page->lastUse = ++clock_;
  return page->bytes.get() +
         static_cast<size_t>(record - number * static_cast<int64_t>(pageRecords_)) * recordSize_;
}

const unsigned char* RecordCache::read(int64_t record) {
  if (!isOpen()) {
    SetIOResult(kNotOpen);
    return nullptr;
  }
  if (record < 0 || (record + 1) * static_cast<int64_t>(recordSize_) > size_) {
    SetIOResult(kReadPastEnd);
    return nullptr;
  }
  return recordIn(record);
}

unsigned char* RecordCache::write(int64_t record) {
  if (!isOpen()) {
    SetIOResult(kNotOpen);
    return nullptr;
  }
  if (record < 0) {
    SetIOResult(kReadPastEnd);
    return nullptr;
  }
  unsigned char* bytes = recordIn(record);
  if (bytes == nullptr) return nullptr;
  last_->dirty = true;
  size_ = std::max(size_, (record + 1) * static_cast<int64_t>(recordSize_));
  return bytes;
}

bool RecordCache::flushAll() {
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

bool RecordCache::close() {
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
