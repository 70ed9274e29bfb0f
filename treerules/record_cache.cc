// The page cache of a record file. Pages are a fixed number of records, so a record never
// straddles two.
#include "treerules/record_cache.h"

#include <algorithm>
#include <cstring>

#include "common/io_result.h"
#include "treerules/record_io.h"

namespace vin::treerules {
namespace {

// Large enough that writing back costs few system calls, small enough that a typed sentence
// touches one page per file.
constexpr size_t kPageTargetBytes = 256 * 1024;

}  // namespace

RecordCache::RecordCache(size_t cacheBytes) : PageCache(cacheBytes) {}

RecordCache::~RecordCache() {
  if (isOpen()) close();
}

bool RecordCache::start(const std::string& name, bool fresh, size_t recordSize) {
  if (isOpen()) close();
  if (recordSize == 0) {
    SetIOResult(kInvalidAccessCode);
    return false;
  }
  recordSize_ = recordSize;
  pageRecords_ = std::max<size_t>(1, kPageTargetBytes / recordSize);
  pageBytes_ = pageRecords_ * recordSize;
  return startFile(name, fresh, pageBytes_);
}

bool RecordCache::create(const std::string& name, size_t recordSize) {
  return start(name, true, recordSize);
}

bool RecordCache::open(const std::string& name, size_t recordSize) {
  return start(name, false, recordSize);
}

bool RecordCache::fillPage(std::unique_ptr<unsigned char[]>& bytes, size_t /*index*/, bool added,
                           int64_t begin, size_t onDisk) {
  if (added) bytes.reset(new unsigned char[pageBytes_]);
  std::memset(bytes.get() + onDisk, 0, pageBytes_ - onDisk);
  return onDisk == 0 || ReadRecordBytes(fd_, name_, bytes.get(), onDisk, begin);
}

const unsigned char* RecordCache::pageBytes(std::unique_ptr<unsigned char[]>& bytes,
                                            size_t /*length*/) {
  return bytes.get();
}

const unsigned char* RecordCache::read(int64_t record) {
  size_t index = 0;
  Page* page = readPage(record, index);
  return page != nullptr ? page->payload.get() + index * recordSize_ : nullptr;
}

unsigned char* RecordCache::write(int64_t record) {
  size_t index = 0;
  Page* page = writePage(record, index);
  return page != nullptr ? page->payload.get() + index * recordSize_ : nullptr;
}

}  // namespace vin::treerules
