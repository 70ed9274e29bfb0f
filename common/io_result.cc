// The pending I/O result, its table of messages and the two failure reports.
#include "common/io_result.h"

#include "common/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace vin {
namespace {

int pendingResult = 0;

struct CodeMessage {
  int code;
  std::string_view message;
};

constexpr CodeMessage kMessages[] = {
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied - invalid i/o mode"},
    {6, "Invalid file handle - file variable trashed"},
    {12, "Invalid file access code - filemode invalid"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error - read past end of file"},
    {101, "Disk write error - disk full"},
    {102, "File not assigned"},
    {103, "Not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk is write protected"},
    {151, "Unknown unit"},
    {152, "Drive not ready"},
    {153, "Unknown command"},
    {154, "CRC error in data"},
    {155, "Bad drive request structure length"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
};

// Every message is held in a field of 80 characters where the programs keep it.
constexpr bool MessagesFit() {
  for (const CodeMessage& m : kMessages) {
    if (m.message.size() >= 80) return false;
  }
  return true;
}
static_assert(MessagesFit(), "an I/O message outgrows its 80-character field");

// ENOENT names either the file or a directory on its way; DOS told the two apart.
bool ParentExists(std::string_view path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return true;
  std::string parent(path.substr(0, slash == 0 ? 1 : slash));
  struct stat st;
  return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void WriteOrStop(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::exit(CodeFromErrno(errno, {}, true));
  }
}

}  // namespace

int IOResult() {
  int code = pendingResult;
  pendingResult = 0;
  return code;
}

void SetIOResult(int code) {
  if (pendingResult == 0) pendingResult = code;
}

int CodeFromErrno(int err, std::string_view path, bool writing) {
  switch (err) {
    case 0:
      return writing ? kDeviceWriteFault : kDeviceReadFault;
    case ENOENT:
      return ParentExists(path) ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
      return kAccessDenied;
    case EBADF:
      return kInvalidHandle;
    case EINVAL:
      return kInvalidAccessCode;
    case EXDEV:
      return 17;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EROFS:
      return kWriteProtected;
    case ENXIO:
    case ENODEV:
      return 152;  // drive not ready
    case ESPIPE:
      return 156;  // seek error
    default:
      return writing ? kDeviceWriteFault : kDeviceReadFault;
  }
}

std::string_view ErrorMessage(int code) {
  for (const CodeMessage& m : kMessages) {
    if (m.code == code) return m.message;
  }
  return "Unknown error";
}

void CheckIO() {
  int code = IOResult();
  if (code == 0) return;
  FlushOpenOutputs();
  IOResult();  // a flush that fails too changes nothing of the report
  std::fflush(stdout);
  WriteOrStop("\nFile error " + std::to_string(code) + ". " + std::string(ErrorMessage(code)) +
              "\n\n");
  // The report is a failure: a caller that looks at the status must not take it for success.
  std::exit(code);
}

void RuntimeError(int code) {
  FlushOpenOutputs();
  IOResult();
  std::fflush(stdout);
  std::string line = "Runtime error " + std::to_string(code) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  std::exit(code);
}

void StopOnIOError() {
  int code = IOResult();
  if (code != 0) RuntimeError(code);
}

}  // namespace vin
