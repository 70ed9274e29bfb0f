// The I/O result every file operation of the system leaves behind, and the two ways a program
// reacts to a failed one: the "File error" report of CheckIO, and the immediate "Runtime error"
// stop of the programs (and the few operations) that do not call CheckIO.
#ifndef VIN_COMMON_IO_RESULT_H_
#define VIN_COMMON_IO_RESULT_H_

#include <cstdint>
#include <string_view>

namespace vin {

// Codes of the file layer itself and the ones the platform mapping produces most often.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kInvalidAccessCode = 12;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kNotAssigned = 102;
inline constexpr int kNotOpen = 103;
inline constexpr int kNotOpenForInput = 104;
inline constexpr int kNotOpenForOutput = 105;
inline constexpr int kInvalidNumericFormat = 106;
inline constexpr int kWriteProtected = 150;
inline constexpr int kDeviceWriteFault = 160;
inline constexpr int kDeviceReadFault = 161;

// Reading the result clears it, so each failure is seen by exactly one check.
int IOResult();
// A later failure does not overwrite an earlier one that nobody has read yet.
void SetIOResult(int code);
// The code an OS errno stands for; `path` (may be empty) tells a missing file from a missing
// directory on ENOENT, `writing` picks the write-side device fault.
int CodeFromErrno(int err, std::string_view path, bool writing);

// The table's message for a code, "Unknown error" for any code not in it.
std::string_view ErrorMessage(int code);

// Returns when the last operation succeeded; otherwise reports "File error N. message" between
// two empty lines on standard output and ends the program with the code as its status.
void CheckIO();

// Ends the program at once with status `code` after the one-line report "Runtime error N".
[[noreturn]] void RuntimeError(int code);
// Calls RuntimeError with the pending I/O result, if there is one.
void StopOnIOError();

}  // namespace vin

#endif  // VIN_COMMON_IO_RESULT_H_
