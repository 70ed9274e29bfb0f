// A file of fixed-size records served from memory. Records are held in pages of a fixed-size
// cache and written back to the file a whole page at a time, when a page leaves the cache and,
// in page order, at the end; a file smaller than the cache is read and written once. A page
// holds the file's bytes as they stand, so what goes back is exactly what the passes wrote.
#ifndef VIN_TREERULES_RECORD_CACHE_H_
#define VIN_TREERULES_RECORD_CACHE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "treerules/page_cache.h"

namespace vin::treerules {

class RecordCache : public PageCache<RecordCache, std::unique_ptr<unsigned char[]>> {
 public:
  explicit RecordCache(size_t cacheBytes);
  // Writes back what the cache still holds; a failure there is left in the I/O result.
  ~RecordCache();

  // Creates the file fresh: whatever stood under the name, a link included, is removed first.
  bool create(const std::string& name, size_t recordSize);
  // Opens an existing file (never through a link) for reading and writing.
  bool open(const std::string& name, size_t recordSize);

  // The bytes of record k, valid until the next call. nullptr with code 100 when the record is
  // not wholly in the file (or k is negative).
  const unsigned char* read(int64_t record);
  // The bytes of record k to be overwritten whole; the file grows to hold it. nullptr with code
  // 100 for a negative k.
  unsigned char* write(int64_t record);

 private:
  friend class PageCache<RecordCache, std::unique_ptr<unsigned char[]>>;

  bool start(const std::string& name, bool fresh, size_t recordSize);
  int64_t recordBytes() const { return static_cast<int64_t>(recordSize_); }
  int64_t pageRecords() const { return static_cast<int64_t>(pageRecords_); }
  bool fillPage(std::unique_ptr<unsigned char[]>& bytes, size_t index, bool added, int64_t begin,
                size_t onDisk);
  const unsigned char* pageBytes(std::unique_ptr<unsigned char[]>& bytes, size_t length);

  size_t recordSize_ = 0;
  size_t pageRecords_ = 0;
  size_t pageBytes_ = 0;
};

}  // namespace vin::treerules

#endif  // VIN_TREERULES_RECORD_CACHE_H_
