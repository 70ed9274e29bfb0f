// A sink's bytes are written as far as its pipe takes them and the rest kept; a source is read
// a piece at a time, so a book passes through in pieces of kPieceSize and no pipe is ever
// waited on alone.
#include "gloss/pipe_pump.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vin::gloss {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kPieceSize = size_t{1} << 16;

void makeNonBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

int timeoutMs(const Deadline& deadline) {
  if (!deadline) return -1;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
  if (left.count() <= 0) return 0;
  return left.count() > 1'000'000 ? 1'000'000 : static_cast<int>(left.count());
}

}  // namespace

size_t PipePump::addSource(int fd, OnBytes onBytes, OnEnd onEnd, Ready ready) {
  makeNonBlocking(fd);
  Source& source = sources_.emplace_back();
  source.fd.reset(fd);
  source.onBytes = std::move(onBytes);
  source.onEnd = std::move(onEnd);
  source.ready = std::move(ready);
  return sources_.size() - 1;
}

size_t PipePump::addSink(int fd) {
  makeNonBlocking(fd);
  sinks_.emplace_back().fd.reset(fd);
  return sinks_.size() - 1;
}

void PipePump::push(size_t sink, std::string_view bytes) {
  Sink& s = sinks_[sink];
  if (s.broken) return;
  // What is written goes, once it is most of what is held.
  if (s.at > 0 && s.at >= s.bytes.size() / 2) {
    s.bytes.erase(0, s.at);
    s.at = 0;
  }
  s.bytes += bytes;
}

void PipePump::share(size_t sink, const std::string* text) { sinks_[sink].shared = text; }

void PipePump::close(size_t sink, OnEnd written) {
  sinks_[sink].closing = true;
  sinks_[sink].written = std::move(written);
}

size_t PipePump::pending(size_t sink) const {
  const Sink& s = sinks_[sink];
  return (s.shared != nullptr ? s.shared->size() : s.bytes.size()) - s.at;
}

bool PipePump::drain(Sink& sink) {
  const std::string& text = sink.shared != nullptr ? *sink.shared : sink.bytes;
  while (sink.at < text.size()) {
    ssize_t n = ::write(sink.fd.get(), text.data() + sink.at, text.size() - sink.at);
    if (n > 0) {
      sink.at += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // EPIPE (SIGPIPE is ignored while a run goes on) or another error: the reader is gone.
    sink.broken = true;
    // Nothing is pending for a reader gone: a source held back for it is read again.
    sink.bytes = std::string();
    sink.shared = nullptr;
    sink.at = 0;
    sink.fd.reset(-1);
    return false;
  }
  return true;
}

PipePump::End PipePump::run(Deadline deadline) {
  std::vector<pollfd> watched;
  std::vector<std::pair<bool, size_t>> owners;  // source or sink, its index
  std::string buffer(kPieceSize, '\0');
  while (true) {
    if (StopRequested()) return End::kStopped;
    watched.clear();
    owners.clear();
    bool open = false;
    for (size_t i = 0; i < sources_.size(); ++i) {
      Source& s = sources_[i];
      if (s.ended) continue;
      open = true;
      if (s.ready && !s.ready()) continue;
      watched.push_back({s.fd.get(), POLLIN, 0});
      owners.emplace_back(true, i);
    }
    for (size_t i = 0; i < sinks_.size(); ++i) {
      Sink& s = sinks_[i];
      if (s.closing && pending(i) == 0) s.fd.reset(-1);
      if (s.fd.get() < 0) {
        // Written whole, or its reader gone, which is as done with its input.
        if (s.closing && s.written) {
          OnEnd written = std::move(s.written);
          if (!written()) return End::kFailed;
        }
        continue;
      }
      if (pending(i) == 0) {
        // Nothing to write yet: the sink waits for its bytes, from a source still open.
        open = true;
        continue;
      }
      open = true;
      watched.push_back({s.fd.get(), POLLOUT, 0});
      owners.emplace_back(false, i);
    }
    if (!open) return End::kDone;
    int stopFd = StopDescriptor();
    if (stopFd >= 0) watched.push_back({stopFd, POLLIN, 0});
    int ready = ::poll(watched.data(), watched.size(), timeoutMs(deadline));
    if (ready < 0 && errno != EINTR) return End::kFailed;
    if (deadline && Clock::now() >= *deadline) return End::kTimedOut;
    if (ready <= 0) continue;
    for (size_t w = 0; w < owners.size(); ++w) {
      if (watched[w].revents == 0) continue;
      auto [isSource, index] = owners[w];
      if (!isSource) {
        drain(sinks_[index]);
        continue;
      }
      ssize_t n = ::read(sources_[index].fd.get(), buffer.data(), buffer.size());
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n > 0) {
        if (!sources_[index].onBytes(std::string_view(buffer.data(), static_cast<size_t>(n))))
          return End::kFailed;
        continue;
      }
      // The end, or an error that is as good as one.
      Source& s = sources_[index];
      s.ended = true;
      s.fd.reset(-1);
      if (s.onEnd && !s.onEnd()) return End::kFailed;
    }
  }
}

}  // namespace vin::gloss
