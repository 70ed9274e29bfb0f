// A small HTTP/1.1 server on POSIX sockets for the local page: one thread runs an event loop
// (epoll) that accepts any number of connections up to a limit, reads each request under a total
// deadline and writes the answers; a fixed pool of workers does the slow part, a run of the
// pipeline. A request that needs a run when every worker is taken is refused at once (503). Every
// connection is answered once and closed, so no idle connection is kept for a next request.
#ifndef VIN_GLOSS_HTTP_SERVER_H_
#define VIN_GLOSS_HTTP_SERVER_H_

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gloss/http_reader.h"
#include "gloss/server_limits.h"

namespace vin::gloss {

struct HttpAnswer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// What the page makes of a request: an answer at once, or a run for a worker.
struct Routed {
  HttpAnswer answer;
  std::function<HttpAnswer()> run;  // set: done by a worker, whose answer is sent
};

class HttpHandler {
 public:
  virtual ~HttpHandler() = default;
  // In the loop's thread, so it must be quick.
  virtual Routed route(const HttpRequest& request) = 0;
  // The answer for a request the server refuses: `request` is what was read of it (its line
  // and headers when they came whole), `reason` says why in words, empty when the status says
  // it all.
  virtual HttpAnswer refuse(int status, const HttpRequest& request, const std::string& reason) = 0;
};

struct Listener {
  int fd = -1;
  int port = 0;
  std::string error;  // why there is none: "port N is in use", ...
  bool inUse = false;
};

// Listens on 127.0.0.1:port (0 picks a free one). A port another program listens on is
// refused, never shared.
Listener listenOnLoopback(int port);

// Serves on the listener until SIGINT or SIGTERM (blocked here for every thread of the server;
// the caller's thread must start no other thread before). The runs under way are stopped,
// their answers given, and then it returns.
void serveHttp(Listener& listener, HttpHandler& handler, const ServerLimits& limits);

// The status line's words for a status code.
const char* statusText(int status);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_HTTP_SERVER_H_
