// The bytes between vingloss and its stages, moved in one poll loop over non-blocking pipes:
// each stage's outputs are read as they come and its input written as fast as it takes it, so
// that a full pipe only ever makes its writer wait, never the whole run. The deadline and a
// stop (common/child_process) are watched in the same poll.
#ifndef VIN_GLOSS_PIPE_PUMP_H_
#define VIN_GLOSS_PIPE_PUMP_H_

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "common/child_process.h"

namespace vin::gloss {

class PipePump {
 public:
  // A handler that returns false ends the run (it says why elsewhere).
  using OnBytes = std::function<bool(std::string_view)>;
  using OnEnd = std::function<bool()>;
  using Ready = std::function<bool()>;

  // A descriptor to read, taken over: every piece read goes to `onBytes`, its end to `onEnd`.
  // While `ready` says no it is not read, and its writer waits.
  size_t addSource(int fd, OnBytes onBytes, OnEnd onEnd, Ready ready = {});
  // A descriptor to write, taken over.
  size_t addSink(int fd);
  // Bytes for a sink, copied; or, shared, taken from `text` as it grows, which must outlive
  // the sink and is written from where the sink stands in it.
  void push(size_t sink, std::string_view bytes);
  void share(size_t sink, const std::string* text);
  // Closed once everything pushed is written; then `written`, if given, runs (its false ends
  // the run), so that work that can wait does not hold up the stage reading the sink. It runs
  // too when the reader goes away before.
  void close(size_t sink, OnEnd written = {});
  size_t pending(size_t sink) const;
  // The reader went away before it took everything (the rest is dropped).
  bool broken(size_t sink) const { return sinks_[sink].broken; }

  enum class End { kDone, kFailed, kTimedOut, kStopped };
  // Until every source has ended and every sink is closed and written; a handler's false, the
  // deadline or a stop ends it before.
  End run(Deadline deadline);

 private:
  struct Source {
    Descriptor fd;
    OnBytes onBytes;
    OnEnd onEnd;
    Ready ready;
    bool ended = false;
  };
  struct Sink {
    Descriptor fd;
    std::string bytes;  // what is pushed, from `at` on still to go
    const std::string* shared = nullptr;
    size_t at = 0;
    bool closing = false;
    bool broken = false;
    OnEnd written;
  };
  bool drain(Sink& sink);  // false when the sink broke

  // deques: a handler may add a source or a sink while the loop holds one.
  std::deque<Source> sources_;
  std::deque<Sink> sinks_;
};

}  // namespace vin::gloss

#endif  // VIN_GLOSS_PIPE_PUMP_H_
