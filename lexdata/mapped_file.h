// A data file held for lookups in place. A plain file is mapped read-only, so a run that looks
// up a few words touches only the pages those lookups reach instead of reading and copying every
// file whole at start; anything else under a data file's name is read whole from its start, as
// before (a device; a pipe, which has no start to read from, is refused with the read's code).
// The bytes are those of the file when it was opened, and no reader is given more than its size
// at that moment.
//
// A mapped file that another program shortens in place while a run holds it faults on the lost
// pages. The data files the build generates are written beside their targets by the dictionary
// compiler and renamed into place, so a run keeps the old file whole; but an install copies
// files over the old ones in place, so a program that holds mapped files ends its run on such a
// fault with a report (EndRunOnMappedFileFault), never with a crash.
#ifndef VIN_LEXDATA_MAPPED_FILE_H_
#define VIN_LEXDATA_MAPPED_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vin {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { close(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile(MappedFile&& other) noexcept { *this = static_cast<MappedFile&&>(other); }
  MappedFile& operator=(MappedFile&& other) noexcept;

  // Opens the file (a directory is refused with code 5) and holds its bytes; false with the
  // code in the I/O result, holding nothing.
  bool open(const std::string& name);
  // Holds the bytes of a descriptor the caller opened and still owns.
  bool hold(int fd, const std::string& name);
  void close();

  std::string_view bytes() const { return mapped_ ? std::string_view(map_, mapSize_) : read_; }
  const unsigned char* data() const {
    return reinterpret_cast<const unsigned char*>(bytes().data());
  }
  size_t size() const { return bytes().size(); }
  bool mapped() const { return mapped_; }

 private:
  const char* map_ = nullptr;
  size_t mapSize_ = 0;
  bool mapped_ = false;
  std::string read_;  // a file that could not be mapped
};

// Catches the fault of a mapped file cut short: the run ends as a read past the file's end
// does, "Runtime error 100" with status 100, and the outputs that were to replace files are
// abandoned, so none is left half written.
void EndRunOnMappedFileFault();

}  // namespace vin

#endif  // VIN_LEXDATA_MAPPED_FILE_H_
