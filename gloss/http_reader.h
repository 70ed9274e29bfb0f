// The reader of one HTTP/1.1 request as it arrives on a connection, in pieces of any size: the
// request line, the header lines and, for a POST, a body of the length it announces. Every part
// is held to the server's limits while it arrives, so a request over a limit is refused when the
// limit is passed, not after it has been read whole.
#ifndef VIN_GLOSS_HTTP_READER_H_
#define VIN_GLOSS_HTTP_READER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gloss/server_limits.h"

namespace vin::gloss {

struct HttpRequest {
  std::string method;  // as sent: GET, POST, PUT, ...
  std::string target;  // "/?text=mi"
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;

  // The first value of the header (its name in lower case), or empty.
  std::string_view header(std::string_view name) const;
};

class HttpReader {
 public:
  enum class State { kReading, kDone, kRefused };

  explicit HttpReader(const ServerLimits& limits) : limits_(limits) {}

  // Takes the next bytes of the connection. Bytes after a whole request are not taken.
  State feed(std::string_view bytes);

  State state() const { return state_; }
  // The request, once kDone; its line and headers also when refused after the head.
  const HttpRequest& request() const { return request_; }
  bool headRead() const { return headRead_; }
  // Once kRefused: the status to answer with and why, in words for the page.
  int status() const { return status_; }
  const std::string& reason() const { return reason_; }

 private:
  State refuse(int status, std::string reason);
  State readRequestLine(std::string_view line);
  State readHeader(std::string_view line);
  State startBody();

  const ServerLimits& limits_;
  State state_ = State::kReading;
  std::string line_;        // the line of the head being read, with its end when it has come
  size_t headerBytes_ = 0;  // the header lines read so far, with their ends
  size_t blankBytes_ = 0;   // blank lines before the request line
  bool headRead_ = false;
  size_t bodyLength_ = 0;
  HttpRequest request_;
  int status_ = 0;
  std::string reason_;
};

}  // namespace vin::gloss

#endif  // VIN_GLOSS_HTTP_READER_H_
