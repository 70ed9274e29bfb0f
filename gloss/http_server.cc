// The loop owns every connection and is the only thread that touches a socket; the workers get
// a run to do and hand back its answer through a queue and an eventfd that wakes the loop. Each
// connection has one deadline at a time, for the phase it is in: reading its request, writing
// the answer, or draining what the client still sends after the answer, so that the answer
// reaches it before the connection is closed.
#include "gloss/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "common/child_process.h"

namespace vin::gloss {
namespace {

using Clock = std::chrono::steady_clock;

struct StatusText {
  int status;
  const char* text;
};

constexpr StatusText kStatusTexts[] = {
    {200, "OK"},
    {400, "Bad Request"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {408, "Request Timeout"},
    {411, "Length Required"},
    {413, "Content Too Large"},
    {414, "URI Too Long"},
    {431, "Request Header Fields Too Large"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
};

// Keys of the loop's own descriptors; connections count up from kFirstConnection.
constexpr uint64_t kListenerKey = 1;
constexpr uint64_t kSignalKey = 2;
constexpr uint64_t kWakeKey = 3;
constexpr uint64_t kFirstConnection = 16;

// A stop waits this long at most for the runs under way to give their answers.
constexpr std::chrono::seconds kStopGrace{3};

// The connection is named by its key, not by a pointer, because it may be closed and erased while
// the run is under way.
struct Job {
  uint64_t connection;
  std::function<HttpAnswer()> run;
};

struct Finished {
  uint64_t connection;
  HttpAnswer answer;
  bool failed;  // the run threw (out of memory): the handler's 500 page is sent instead
};

// The loop calls give() and take(); the threads run work(). The two sides share only the two
// queues and quit_, under mutex_, and no lock is held while a run executes. The threads start in
// the constructor's body, when the members they use are already built.
class WorkerPool {
 public:
  WorkerPool(int count, int wakeFd) : wakeFd_(wakeFd) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
  }
  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    ready_.notify_all();
    // join() waits for a run still under way, so destruction lasts as long as the longest of them.
    for (std::thread& thread : threads_) thread.join();
  }
  int busy() const { return busy_; }
  void give(Job job) {
    // busy_ needs no lock because the loop's thread alone calls give(), take() and busy(); the
    // workers must not touch it.
    ++busy_;
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
  }
  // Swapping under the lock keeps the critical section short. Several answers may come back at
  // once, so busy_ falls by the number taken: with 3 busy and 2 finished, it becomes 1.
  std::vector<Finished> take() {
    std::vector<Finished> out;
    {
      std::lock_guard lock(mutex_);
      out.swap(finished_);
    }
    busy_ -= static_cast<int>(out.size());
    return out;
  }

 private:
  void work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return quit_ || !jobs_.empty(); });
        // Quitting counts only once the queue is empty, so jobs already given are still run before
        // the thread ends.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      Finished done{job.connection, {}, false};
      // An exception that left the thread's function would end the whole process, so it is turned
      // into a flag for the loop.
      try {
        done.answer = job.run();
      } catch (...) {
        done.failed = true;
      }
      {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(done));
      }
      // An eventfd takes exactly 8 bytes and adds them to its counter. The answer is queued before
      // this write, so the loop finds it when it wakes. The result can be ignored: a write refused
      // because the counter is full leaves the descriptor readable anyway.
      uint64_t one = 1;
      [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
    }
  }

  int wakeFd_;
  int busy_ = 0;  // the loop's count: given and not yet taken back
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> jobs_;
  std::vector<Finished> finished_;
  bool quit_ = false;
  std::vector<std::thread> threads_;
};

// A connection moves only forward through these phases. One answered without a worker skips
// kRunning, and one that fails is closed from whichever phase it is in.
enum class Phase { kReading, kRunning, kAnswering, kLingering };

// There is no destructor that closes fd: the EventLoop does that, in close() or in its own
// destructor.
struct Connection {
  Connection(int socket, const ServerLimits& limits) : fd(socket), reader(limits) {}
  int fd;
  Phase phase = Phase::kReading;
  // Not renewed for kRunning, where it still holds the old reading deadline; waitMillis() and
  // expire() therefore skip that phase.
  Clock::time_point deadline;
  // Kept after the request is read, since answer() looks at its method and a failed run's page is
  // made from its request.
  HttpReader reader;
  std::string out;
  size_t sent = 0;
  std::list<uint64_t>::iterator inReadingOrder;  // valid while kReading
};

std::string serialize(const HttpAnswer& answer, bool headOnly) {
  std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " " + statusText(answer.status) +
                    "\r\n";
  for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
  // The length is that of the body even when a HEAD request leaves the body out, as HTTP allows: a
  // 5-byte page gives "Content-Length: 5" either way.
  out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
  if (!headOnly) out += answer.body;
  return out;
}

// Events carry a key, which run() sends to the matching method. Methods that take a Connection&
// may end in close(), which erases it, so a caller must not use the reference after calling
// answer(), writeAnswer() or another such method.
class EventLoop {
 public:
  EventLoop(Listener& listener, HttpHandler& handler, const ServerLimits& limits, int signalFd)
      : listener_(listener),
        handler_(handler),
        limits_(limits),
        epoll_(::epoll_create1(EPOLL_CLOEXEC)),
        wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
        signal_(signalFd),
        pool_(limits.workers, wake_.get()) {
    watch(listener_.fd, kListenerKey, EPOLLIN);
    watch(signal_, kSignalKey, EPOLLIN);
    watch(wake_.get(), kWakeKey, EPOLLIN);
  }
  ~EventLoop() {
    for (auto& [key, connection] : connections_) ::close(connection.fd);
  }

  void run() {
    epoll_event events[64];
    // After a stop the loop goes on while a run is out or an answer is being written. Lingering
    // connections do not hold it up.
    while (!stopping_ || pool_.busy() > 0 || answering()) {
      if (stopping_ && Clock::now() > stopBy_) break;
      int n = ::epoll_wait(epoll_.get(), events, 64, waitMillis());
      // On EINTR n is -1, so the loop over the events does nothing and only the deadlines are
      // checked.
      if (n < 0 && errno != EINTR) break;
      for (int i = 0; i < n; ++i) {
        uint64_t key = events[i].data.u64;
        if (key == kListenerKey) {
          acceptAll();
        } else if (key == kSignalKey) {
          stop();
        } else if (key == kWakeKey) {
          finishRuns();
        } else {
          onEvent(key, events[i].events);
        }
      }
      // Runs after the events, so a request whose last bytes have just arrived is served before
      // its deadline is judged.
      expire();
    }
  }

 private:
  // Without EPOLLET the watch is level-triggered: whatever a handler leaves unread or unsent is
  // reported again at the next wait. The early returns on EAGAIN and EINTR rely on this.
  void watch(int fd, uint64_t key, uint32_t events) {
    epoll_event event = {};
    event.events = events;
    event.data.u64 = key;
    ::epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, fd, &event);
  }
  void rewatch(const Connection& connection, uint64_t key, uint32_t events) {
    epoll_event event = {};
    event.events = events;
    event.data.u64 = key;
    ::epoll_ctl(epoll_.get(), EPOLL_CTL_MOD, connection.fd, &event);
  }

  bool answering() const {
    for (const auto& [key, connection] : connections_) {
      if (connection.phase == Phase::kAnswering || connection.phase == Phase::kRunning) {
        return true;
      }
    }
    return false;
  }

  int waitMillis() const {
    Clock::time_point next = Clock::time_point::max();
    for (const auto& [key, connection] : connections_) {
      if (connection.phase != Phase::kRunning) next = std::min(next, connection.deadline);
    }
    if (stopping_) next = std::min(next, stopBy_);
    if (next == Clock::time_point::max()) return -1;
    // Rounded up, because 0.4 ms left would otherwise become 0 and the loop would spin until the
    // deadline. One already past is clamped to 0, since a negative timeout would wait without end.
    // One 90 seconds off gives 60000, and the rest is waited for in the next round.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
  }

  void close(uint64_t key) {
    auto it = connections_.find(key);
    if (it == connections_.end()) return;
    // The iterator is valid only in kReading, so code that leaves that phase must erase the entry
    // before it changes the phase.
    if (it->second.phase == Phase::kReading) readingOrder_.erase(it->second.inReadingOrder);
    ::close(it->second.fd);  // also takes it out of the epoll set
    connections_.erase(it);
  }

  // The connection that has waited longest for its request to come whole.
  bool cutOldestReading() {
    if (readingOrder_.empty()) return false;
    close(readingOrder_.front());
    return true;
  }

  void acceptAll() {
    for (;;) {
      int fd = ::accept4(listener_.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        // Out of descriptors: make room for the next try.
        if (errno == EMFILE || errno == ENFILE) cutOldestReading();
        return;
      }
      // At the limit, the newcomer takes the place of the connection that has been reading
      // longest. When none is reading, the newcomer is closed instead.
      if (connections_.size() >= limits_.connections && !cutOldestReading()) {
        ::close(fd);
        continue;
      }
      // Keys are not reused, unlike descriptor numbers, so a late event or answer for a closed
      // connection cannot reach a newer one.
      uint64_t key = nextKey_++;
      auto [it, added] = connections_.try_emplace(key, fd, limits_);
      Connection& connection = it->second;
      connection.deadline = Clock::now() + limits_.requestDeadline;
      // The deadline is the same span for each connection, so adding at the end keeps the list
      // ordered by age, with the oldest at the front.
      connection.inReadingOrder = readingOrder_.insert(readingOrder_.end(), key);
      watch(fd, key, EPOLLIN);
    }
  }

  void onEvent(uint64_t key, uint32_t events) {
    auto it = connections_.find(key);
    // An earlier event in the same batch may have closed this connection, for example to make room
    // for a new one.
    if (it == connections_.end()) return;
    Connection& connection = it->second;
    if (events & EPOLLERR) return close(key);
    switch (connection.phase) {
      case Phase::kReading:
        return readRequest(key, connection);
      case Phase::kAnswering:
        if (events & EPOLLHUP) return close(key);
        return writeAnswer(key, connection);
      case Phase::kLingering:
        return drain(key, connection);
      case Phase::kRunning:
        // The client went away; the run's answer will find no connection.
        if (events & EPOLLHUP) close(key);
        return;
    }
  }

  void readRequest(uint64_t key, Connection& connection) {
    char buffer[16 * 1024];
    // Reads until the reader has a whole request or refuses it, or until the socket has no more
    // for now. In the last case the connection stays in kReading and its deadline is not extended.
    while (connection.reader.state() == HttpReader::State::kReading) {
      ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        connection.reader.feed(std::string_view(buffer, static_cast<size_t>(n)));
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
      // Gone before its request was whole: nobody to answer.
      return close(key);
    }
    if (connection.reader.state() == HttpReader::State::kRefused) {
      return answer(key, connection,
                    handler_.refuse(connection.reader.status(), connection.reader.request(),
                                    connection.reader.reason()));
    }
    dispatch(key, connection);
  }

  void dispatch(uint64_t key, Connection& connection) {
    const HttpRequest& request = connection.reader.request();
    Routed routed = handler_.route(request);
    // An answer that needs no worker is given even when all of them are busy.
    if (!routed.run) return answer(key, connection, std::move(routed.answer));
    // busy() counts runs given and not yet taken back, so with 2 workers a third run gets the 503
    // and jobs do not pile up in the queue.
    if (stopping_ || pool_.busy() >= limits_.workers) {
      return answer(key, connection, handler_.refuse(503, request, {}));
    }
    readingOrder_.erase(connection.inReadingOrder);
    connection.phase = Phase::kRunning;
    // With an empty mask epoll still reports EPOLLERR and EPOLLHUP, but bytes the client goes on
    // sending no longer wake the loop.
    rewatch(connection, key, 0);
    pool_.give({key, std::move(routed.run)});
  }

  // Called from kReading or from kRunning; only the first still has an entry in readingOrder_ to
  // remove.
  void answer(uint64_t key, Connection& connection, const HttpAnswer& answer) {
    if (connection.phase == Phase::kReading) readingOrder_.erase(connection.inReadingOrder);
    connection.phase = Phase::kAnswering;
    connection.out = serialize(answer, connection.reader.request().method == "HEAD");
    connection.sent = 0;
    connection.deadline = Clock::now() + limits_.answerDeadline;
    rewatch(connection, key, EPOLLOUT);
    // Tries at once instead of waiting for EPOLLOUT, so an answer that fits the socket's buffer
    // goes out in one pass.
    writeAnswer(key, connection);
  }

  void writeAnswer(uint64_t key, Connection& connection) {
    while (connection.sent < connection.out.size()) {
      // MSG_NOSIGNAL makes a send to a client that has gone fail with EPIPE, which closes the
      // connection below, instead of raising SIGPIPE.
      ssize_t n = ::send(connection.fd, connection.out.data() + connection.sent,
                         connection.out.size() - connection.sent, MSG_NOSIGNAL);
      if (n > 0) {
        connection.sent += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
      return close(key);
    }
    // All sent: no more from us, and what the client still sends is dropped.
    ::shutdown(connection.fd, SHUT_WR);
    // The swap gives the buffer's memory back now; clear() would keep it for the whole of the
    // lingering.
    std::string().swap(connection.out);
    connection.phase = Phase::kLingering;
    connection.deadline = Clock::now() + limits_.lingerDeadline;
    rewatch(connection, key, EPOLLIN);
  }

  // Closing a socket with unread input makes TCP send a reset, which can destroy an answer the
  // client has not read yet. A read of 0 means the client has finished, and the connection can be
  // closed.
  void drain(uint64_t key, Connection& connection) {
    char buffer[16 * 1024];
    for (;;) {
      ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
      if (n > 0) continue;
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
      return close(key);
    }
  }

  void finishRuns() {
    uint64_t count;
    // Reading sets the counter back to zero and must come before take(). An answer queued after
    // take() then brings a new wake-up; in the opposite order its signal could be swallowed here.
    [[maybe_unused]] ssize_t n = ::read(wake_.get(), &count, sizeof count);
    for (Finished& done : pool_.take()) {
      auto it = connections_.find(done.connection);
      if (it == connections_.end()) continue;
      Connection& connection = it->second;
      if (done.failed) {
        answer(done.connection, connection,
               handler_.refuse(500, connection.reader.request(), "the glossing failed"));
      } else {
        answer(done.connection, connection, done.answer);
      }
    }
  }

  void expire() {
    Clock::time_point now = Clock::now();
    // Collected first, because close() erases from the map and would invalidate the iteration.
    std::vector<uint64_t> late;
    for (const auto& [key, connection] : connections_) {
      if (connection.phase != Phase::kRunning && connection.deadline <= now) late.push_back(key);
    }
    for (uint64_t key : late) {
      Connection& connection = connections_.at(key);
      if (connection.phase != Phase::kReading) {
        close(key);
        continue;
      }
      // A late request still gets an answer, and answer() gives the connection a new deadline for
      // writing it. A limit of 10000 ms reads as "10 seconds".
      answer(key, connection,
             handler_.refuse(408, connection.reader.request(),
                             "the request did not come whole within " +
                                 std::to_string(limits_.requestDeadline.count() / 1000) +
                                 " seconds (the limit)"));
    }
  }

  // The runs under way kill their stages and give their answer; nothing new is taken.
  void stop() {
    signalfd_siginfo info;
    // Takes the signal off the signalfd, which would otherwise stay readable and wake the loop
    // again at once.
    [[maybe_unused]] ssize_t n = ::read(signal_, &info, sizeof info);
    // A second signal changes nothing, so it cannot push stopBy_ further away.
    if (stopping_) return;
    stopping_ = true;
    stopBy_ = Clock::now() + kStopGrace;
    RequestStop();
    ::epoll_ctl(epoll_.get(), EPOLL_CTL_DEL, listener_.fd, nullptr);
    // Requests not yet whole are dropped without an answer. Together with the lingering ones
    // closed below, this leaves the running and answering connections that run() waits for.
    while (cutOldestReading()) {
    }
    std::vector<uint64_t> lingering;
    for (const auto& [key, connection] : connections_) {
      if (connection.phase == Phase::kLingering) lingering.push_back(key);
    }
    for (uint64_t key : lingering) close(key);
  }

  Listener& listener_;
  HttpHandler& handler_;
  const ServerLimits& limits_;
  Descriptor epoll_;
  Descriptor wake_;
  // Borrowed from serveHttp(), which closes it after the loop is gone.
  int signal_;
  // Must stay declared after wake_: its workers write to that descriptor, and the reverse order of
  // destruction joins them before it is closed.
  WorkerPool pool_;
  std::unordered_map<uint64_t, Connection> connections_;
  std::list<uint64_t> readingOrder_;  // connections still reading, oldest first
  uint64_t nextKey_ = kFirstConnection;
  bool stopping_ = false;
  Clock::time_point stopBy_;
};

}  // namespace

const char* statusText(int status) {
  for (const StatusText& s : kStatusTexts) {
    if (s.status == status) return s.text;
  }
  return "Error";
}

// On failure fd stays -1 and error says why. On success the caller owns the descriptor until
// serveHttp() closes it.
Listener listenOnLoopback(int port) {
  Listener listener;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    listener.error = std::string("cannot make a socket: ") + std::strerror(errno);
    return listener;
  }
  // Lets a restarted server take its port while old connections linger in TIME_WAIT; it never
  // lets two servers listen on one port (that would take SO_REUSEPORT, which is not set).
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, SOMAXCONN) != 0) {
    // Saved first, since close() may overwrite errno.
    int error = errno;
    ::close(fd);
    listener.inUse = error == EADDRINUSE;
    listener.error = listener.inUse ? "port " + std::to_string(port) + " is in use"
                                    : "cannot listen on 127.0.0.1:" + std::to_string(port) +
                                          ": " + std::strerror(error);
    return listener;
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  listener.fd = fd;
  // Read back from the socket, because with port 0 the system chose the number.
  listener.port = ntohs(address.sin_port);
  return listener;
}

void serveHttp(Listener& listener, HttpHandler& handler, const ServerLimits& limits) {
  // Blocked before any worker starts, so that every thread inherits it and the loop alone takes
  // the stop signals, through the signalfd.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  Descriptor signals(::signalfd(-1, &stopSignals, SFD_NONBLOCK | SFD_CLOEXEC));
  {
    // The inner block ends the loop, and so joins the workers and closes the remaining
    // connections, before the listener is closed.
    EventLoop loop(listener, handler, limits, signals.get());
    loop.run();
  }
  ::close(listener.fd);
  listener.fd = -1;
}

}  // namespace vin::gloss
