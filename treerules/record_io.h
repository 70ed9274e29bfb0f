// Whole positioned reads and writes of a record file, retried until done, with the failure
// codes the record caches leave in the I/O result.
#ifndef VIN_TREERULES_RECORD_IO_H_
#define VIN_TREERULES_RECORD_IO_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace vin::treerules {

// Takes over `fd` of the record file `name` and gives its size; refuses a directory. On
// failure the descriptor is closed.
bool StartRecordFile(int fd, const std::string& name, int64_t& size);
// Reads `length` bytes at `offset`; what lies past the end of the file reads as zeros.
bool ReadRecordBytes(int fd, const std::string& name, unsigned char* bytes, size_t length,
                     int64_t offset);
bool WriteRecordBytes(int fd, const std::string& name, const unsigned char* bytes, size_t length,
                      int64_t offset);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_RECORD_IO_H_
