// The text-file layer over POSIX descriptors with a buffer of its own, so that a program's
// reads and writes cost one system call per 64 KiB and never depend on the C library's locale
// or line-end handling.
#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/io_result.h"
#include "common/text.h"

namespace vin {

namespace {
// Text passes between callers and descriptors through one buffer per TextFile. For input, pos_ is
// the next unread byte and end_ the end of what fill() fetched; for output, pos_ counts the bytes
// waiting for flush(). Each output stays on the list headed here from opening to closing or
// destruction, which lets FlushOpenOutputs reach it. An output from createReplacing goes through a
// PendingFile, which close() commits if its flush succeeds and abandons otherwise. The list has no
// lock, so threads must not change it at the same time.
TextFile* openOutputs = nullptr;
}  // namespace

void TextFile::enlist() {
  nextOutput_ = openOutputs;
  openOutputs = this;
}

void TextFile::delist() {
  // link is the address of the pointer that leads to the current entry, so the head and a middle
  // entry are unhooked alike.
  for (TextFile** link = &openOutputs; *link != nullptr; link = &(*link)->nextOutput_) {
    if (*link == this) {
      *link = nextOutput_;
      break;
    }
  }
  nextOutput_ = nullptr;
}

void FlushOpenOutputs() {
  for (TextFile* f = openOutputs; f != nullptr; f = f->nextOutput_) {
    // Replacing outputs are passed over because they are still incomplete.
    if (f->mode_ == TextFile::Mode::kOutput && f->pending_ == nullptr) f->flush();
  }
  AbandonPendingFiles();
}

TextFile::~TextFile() {
  if (mode_ == Mode::kOutput) {
    // A replacing output that was never closed is incomplete: it is abandoned, not flushed.
    if (pending_ == nullptr) flush();
    // The object must leave the list before its memory goes, or a later walk would follow a
    // dangling pointer.
    delist();
  }
  if (pending_ != nullptr) {
    delete pending_;  // abandons the temporary file
  } else if (ownsFd_ && fd_ >= 0) {
    ::close(fd_);
  }
  delete[] buffer_;
}

static bool IsDirectory(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

bool TextFile::openRead(const std::string& name) {
  if (isOpen()) close();
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetIOResult(CodeFromErrno(errno, name, false));
    return false;
  }
  if (IsDirectory(fd)) {
    ::close(fd);
    SetIOResult(kAccessDenied);
    return false;
  }
  fd_ = fd;
  ownsFd_ = true;
  mode_ = Mode::kInput;
  name_ = name;
  // The buffer survives close(), so a reopened object uses it again; the destructor frees it.
  if (buffer_ == nullptr) buffer_ = new char[kBufferSize];
  pos_ = end_ = 0;
  atEnd_ = false;
  return true;
}

bool TextFile::startOutput(int fd, const std::string& name) {
  fd_ = fd;
  ownsFd_ = true;
  mode_ = Mode::kOutput;
  name_ = name;
  if (buffer_ == nullptr) buffer_ = new char[kBufferSize];
  pos_ = end_ = 0;
  enlist();
  return true;
}

bool TextFile::create(const std::string& name) {
  if (isOpen()) close();
  // An existing file is emptied right here, before anything has been written.
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetIOResult(CodeFromErrno(errno, name, true));
    return false;
  }
  return startOutput(fd, name);
}

bool TextFile::createFresh(const std::string& name) {
  if (isOpen()) close();
  int fd = OpenFresh(name, O_WRONLY);
  return fd >= 0 && startOutput(fd, name);
}

bool TextFile::createReplacing(const std::string& name) {
  if (isOpen()) close();
  auto* pending = new PendingFile;
  if (!pending->open(name)) {
    delete pending;
    return false;
  }
  // From here the object owns the pending file, and close() or the destructor deletes it.
  pending_ = pending;
  return startOutput(pending->fd(), name);
}

bool TextFile::openStandardInput() {
  if (isOpen()) close();
  fd_ = 0;
  // Descriptor 0 belongs to the process, so closing this object leaves it open.
  ownsFd_ = false;
  mode_ = Mode::kInput;
  name_.clear();
  if (buffer_ == nullptr) buffer_ = new char[kBufferSize];
  pos_ = end_ = 0;
  atEnd_ = false;
  return true;
}

bool TextFile::openStandardOutput() {
  if (isOpen()) close();
  fd_ = 1;
  // Closing flushes the buffer but leaves descriptor 1 open for the rest of the process.
  ownsFd_ = false;
  mode_ = Mode::kOutput;
  name_.clear();
  if (buffer_ == nullptr) buffer_ = new char[kBufferSize];
  pos_ = end_ = 0;
  enlist();
  return true;
}

bool TextFile::fill() {
  // This test comes before the one for buffered bytes: after an end-of-file character the buffer
  // may hold more, which must not be delivered.
  if (atEnd_) return false;
  if (pos_ < end_) return true;
  for (;;) {
    ssize_t n = ::read(fd_, buffer_, kBufferSize);
    if (n > 0) {
      pos_ = 0;
      end_ = static_cast<size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    // A read error then counts as the end, so callers need the I/O result to tell the two apart.
    if (n < 0) SetIOResult(CodeFromErrno(errno, name_, false));
    atEnd_ = true;
    return false;
  }
}

int TextFile::peekChar() {
  if (!fill()) return -1;
  unsigned char c = static_cast<unsigned char>(buffer_[pos_]);
  // The character is not consumed; atEnd_ makes the end final until the file is opened again.
  if (c == kEndOfFileChar) {
    atEnd_ = true;
    return -1;
  }
  return c;
}

bool TextFile::eof() {
  if (mode_ != Mode::kInput) {
    SetIOResult(mode_ == Mode::kClosed ? kNotOpen : kNotOpenForInput);
    // Answering true stops a loop that reads until the end, even on a file that is not open for
    // input.
    return true;
  }
  return peekChar() < 0;
}

bool TextFile::eoln() {
  if (mode_ != Mode::kInput) {
    SetIOResult(mode_ == Mode::kClosed ? kNotOpen : kNotOpenForInput);
    return true;
  }
  int c = peekChar();
  return c < 0 || c == '\r' || c == '\n';
}

bool TextFile::read(std::string& text, size_t capacity) {
  text.clear();
  if (mode_ != Mode::kInput) {
    SetIOResult(mode_ == Mode::kClosed ? kNotOpen : kNotOpenForInput);
    return false;
  }
  // The line end is left unread, so a second read gives an empty text until readLine passes it.
  // With capacity 3, "abcde" gives "abc" and leaves pos_ at d. When the buffer runs out first,
  // peekChar refills it and the text continues.
  while (text.size() < capacity) {
    int c = peekChar();
    if (c < 0 || c == '\r' || c == '\n') break;
    // Take the whole run of ordinary characters in the buffer at once.
    size_t room = capacity - text.size();
    size_t stop = pos_;
    while (stop < end_ && stop - pos_ < room) {
      char b = buffer_[stop];
      if (b == '\r' || b == '\n' || b == kEndOfFileChar) break;
      ++stop;
    }
    text.append(buffer_ + pos_, stop - pos_);
    pos_ = stop;
  }
  return true;
}

bool TextFile::readLine(std::string& line, size_t capacity) {
  if (!read(line, capacity)) return false;
  // Skip what did not fit, then one line end.
  for (;;) {
    int c = peekChar();
    // A last line without an end is still a line. At the very end this also returns true with an
    // empty text, so callers must ask eof() first.
    if (c < 0) return true;
    if (c == '\n') {
      ++pos_;
      return true;
    }
    if (c == '\r') {
      ++pos_;
      // peekChar may refill the buffer here, so a CR LF pair split between two blocks still counts
      // as one line end. A CR alone ends a line too.
      if (peekChar() == '\n') ++pos_;
      return true;
    }
    size_t stop = pos_;
    while (stop < end_) {
      char b = buffer_[stop];
      if (b == '\r' || b == '\n' || b == kEndOfFileChar) break;
      ++stop;
    }
    pos_ = stop;
  }
}

bool TextFile::flush() {
  size_t done = 0;
  // write may accept only part of the buffer; the loop goes on from done.
  while (done < pos_) {
    ssize_t n = ::write(fd_, buffer_ + done, pos_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      SetIOResult(CodeFromErrno(n < 0 ? errno : ENOSPC, name_, true));
      pos_ = 0;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  pos_ = 0;
  return true;
}

bool TextFile::write(std::string_view text) {
  if (mode_ != Mode::kOutput) {
    SetIOResult(mode_ == Mode::kClosed ? kNotOpen : kNotOpenForOutput);
    return false;
  }
  // With 10 bytes of room, a text of 25 fills them, causes a flush and leaves 15 in the buffer. A
  // full buffer is flushed at once, so room is never zero at the top of the loop.
  while (!text.empty()) {
    size_t room = kBufferSize - pos_;
    size_t n = std::min(room, text.size());
    std::memcpy(buffer_ + pos_, text.data(), n);
    pos_ += n;
    text.remove_prefix(n);
    if (pos_ == kBufferSize && !flush()) return false;
  }
  return true;
}

bool TextFile::writeLine(std::string_view text) { return write(text) && write("\r\n"); }

bool TextFile::close() {
  bool ok = true;
  if (mode_ == Mode::kClosed) {
    SetIOResult(kNotOpen);
    return false;
  }
  if (mode_ == Mode::kOutput) {
    // The flush needs the descriptor and the name, so it comes before either branch that releases
    // the descriptor.
    ok = flush();
    delist();
  }
  if (pending_ != nullptr) {
    // Only a complete output takes the target's place.
    if (ok) {
      ok = pending_->commit();
    } else {
      pending_->abandon();
    }
    delete pending_;
    pending_ = nullptr;
  } else if (ownsFd_ && ::close(fd_) != 0 && ok) {
    // This runs only when the flush succeeded, so the code of an earlier failure is not
    // overwritten.
    SetIOResult(CodeFromErrno(errno, name_, mode_ == Mode::kOutput));
    ok = false;
  }
  fd_ = -1;
  ownsFd_ = false;
  mode_ = Mode::kClosed;
  pos_ = end_ = 0;
  return ok;
}

bool DeleteFile(const std::string& name) {
  // For a symbolic link this removes the link, not its target.
  if (::unlink(name.c_str()) != 0) {
    SetIOResult(CodeFromErrno(errno, name, true));
    return false;
  }
  return true;
}

bool FileExists(const std::string& name) {
  struct stat st;
  // stat follows links, so a link with a missing target counts as absent, as does a path that
  // cannot be examined.
  return ::stat(name.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  // Equal names match even when no such file exists.
  if (a == b) return true;
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  // Device and inode together identify a file, so a and ./a match, as do two hard links.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace vin
