// Files of fixed-size records: record k lies at byte offset size * k. Positioning is free;
// reading a record that is not wholly in the file fails with code 100, writing past the end
// grows the file. Every failure leaves its code in the I/O result.
#ifndef VIN_COMMON_RECORD_FILE_H_
#define VIN_COMMON_RECORD_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace vin {

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing file for reading and writing.
  bool open(const std::string& name, size_t recordSize);
  // Opens an existing file for reading only.
  bool openReadOnly(const std::string& name, size_t recordSize);
  // Creates the file empty, open for reading and writing. Whatever stood under the name is
  // removed first, so a planted link is never written through.
  bool create(const std::string& name, size_t recordSize);

  bool seek(int64_t record);
  // Each moves the position one record on.
  bool read(void* record);
  bool write(const void* record);
  // The number of whole records in the file, -1 on failure.
  int64_t size();
  int64_t position() const { return position_; }
  bool close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  bool openWith(const std::string& name, size_t recordSize, int flags);
  int fd_ = -1;
  size_t recordSize_ = 0;
  int64_t position_ = 0;
  bool writable_ = false;
  std::string name_;
};

}  // namespace vin

#endif  // VIN_COMMON_RECORD_FILE_H_
