// Files read whole with one open and a few reads: the word lists the definition compiler
// reads, and a data file that cannot be mapped (see mapped_file.h).
#ifndef VIN_LEXDATA_WHOLE_FILE_H_
#define VIN_LEXDATA_WHOLE_FILE_H_

#include <string>

namespace vin {

// Opens an existing file for reading; a directory is refused with code 5, as a record file
// refuses it. Returns the descriptor, or -1 with the code in the I/O result.
int openForReading(const std::string& name);

// Reads the descriptor from its start to its end into `bytes`; false with the code in the I/O
// result on a read error.
bool readToEnd(int fd, const std::string& name, std::string& bytes);

// Both, and the descriptor closed again.
bool readWholeFile(const std::string& name, std::string& bytes);

}  // namespace vin

#endif  // VIN_LEXDATA_WHOLE_FILE_H_
