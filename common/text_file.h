// Text files as the pipeline's programs read and write them: lines end with CR LF on output,
// LF, CR LF or a lone CR end a line on input, the character 26 ends the file, and a line read
// into a field of N characters keeps its first N and skips the rest. Every failure leaves its
// code in the I/O result instead of throwing.
#ifndef VIN_COMMON_TEXT_FILE_H_
#define VIN_COMMON_TEXT_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "common/file_create.h"

namespace vin {

inline constexpr char kEndOfFileChar = 26;

class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Each returns true on success; on failure the I/O result holds the code.
  bool openRead(const std::string& name);
  // Creates the file empty, writing through whatever stands under the name.
  bool create(const std::string& name);
  // A work file: removes what stands under the name, a link included, and creates it anew.
  bool createFresh(const std::string& name);
  // A final output: written beside the target and put in its place by close(). A failure
  // report or an interrupt before that leaves the previous file as it was.
  bool createReplacing(const std::string& name);
  bool openStandardInput();
  bool openStandardOutput();

  // Reads one line into `line`, keeping at most `capacity` characters and skipping the rest of
  // the line. At the end of the file `line` is empty (reading there is not an error).
  bool readLine(std::string& line, size_t capacity);
  // Reads up to `capacity` characters of the current line without passing its line end.
  bool read(std::string& text, size_t capacity);
  // True when no character is left before the end (or a character 26).
  bool eof();
  // True at the end of the current line (also at the end of the file).
  bool eoln();

  bool write(std::string_view text);
  bool writeLine(std::string_view text);
  bool close();

  bool isOpen() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }

  friend void FlushOpenOutputs();

 private:
  enum class Mode { kClosed, kInput, kOutput };
  bool fill();  // false at the end of the data
  int peekChar();
  bool flush();

  static constexpr size_t kBufferSize = 1 << 16;
  bool startOutput(int fd, const std::string& name);
  void enlist();
  void delist();

  TextFile* nextOutput_ = nullptr;  // the chain of open output files
  int fd_ = -1;
  bool ownsFd_ = false;
  Mode mode_ = Mode::kClosed;
  std::string name_;
  char* buffer_ = nullptr;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  PendingFile* pending_ = nullptr;  // set while a replacing output is open
};

// Writes out what every open output file still holds in its buffer, and removes the temporary
// files of replacing outputs. The failure reports call it before they end the program, so text
// already written to the screen or a plain file is never lost with the stop, and an output that
// replaces a file never leaves it half written.
void FlushOpenOutputs();

// Removes a file; on failure the I/O result holds the code.
bool DeleteFile(const std::string& name);
bool FileExists(const std::string& name);
// True when the two names reach the same existing file (also through links or other paths),
// or are the same name.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace vin

#endif  // VIN_COMMON_TEXT_FILE_H_
