// A file of fixed-size records served from memory. Records are held in pages of a fixed-size
// cache and written back to the file a whole page at a time, when a page leaves the cache and,
// in page order, at the end; a file smaller than the cache is read and written once. The bytes
// the file holds when it is closed are those that one positioned write per record would have
// left: record k at byte offset size * k, the room before a record never written as zeros, the
// file exactly as long as its furthest record. Every failure leaves its code in the I/O result.
#ifndef VIN_TREERULES_RECORD_CACHE_H_
#define VIN_TREERULES_RECORD_CACHE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vin::treerules {

class RecordCache {
 public:
  explicit RecordCache(size_t cacheBytes);
  // Writes back what the cache still holds; a failure there is left in the I/O result.
  ~RecordCache();
  RecordCache(const RecordCache&) = delete;
  RecordCache& operator=(const RecordCache&) = delete;

  // Creates the file fresh: whatever stood under the name, a link included, is removed first.
  bool create(const std::string& name, size_t recordSize);
  // Opens an existing file (never through a link) for reading and writing.
  bool open(const std::string& name, size_t recordSize);
  // Writes back every changed page in file order and closes the file.
  bool close();
  bool isOpen() const { return fd_ >= 0; }

  // The bytes of record k, valid until the next call. nullptr with code 100 when the record is
  // not wholly in the file (or k is negative).
  const unsigned char* read(int64_t record);
  // The bytes of record k to be overwritten whole; the file grows to hold it. nullptr with code
  // 100 for a negative k.
  unsigned char* write(int64_t record);

 private:
  struct Page {
    int64_t number = -1;
    bool dirty = false;
    uint64_t lastUse = 0;
    std::unique_ptr<unsigned char[]> bytes;
  };

  bool start(int fd, const std::string& name, size_t recordSize);
  unsigned char* recordIn(int64_t record);
  Page* load(int64_t page);
  bool writeBack(Page& page);
  bool flushAll();

  size_t cacheBytes_;
  int fd_ = -1;
  std::string name_;
  size_t recordSize_ = 0;
  size_t pageRecords_ = 0;
  size_t pageBytes_ = 0;
  size_t pageCapacity_ = 0;
  // Bytes of the file as it would stand after every write so far, and as it stands on disk.
  int64_t size_ = 0;
  int64_t diskSize_ = 0;
  std::vector<Page> pages_;
  std::unordered_map<int64_t, size_t> slotOf_;
  Page* last_ = nullptr;
  uint64_t clock_ = 0;
};

}  // namespace vin::treerules

#endif  // VIN_TREERULES_RECORD_CACHE_H_
