// Every limit of vingloss's local web server, in one place. Each is what one person at a browser
// needs and no more, so that a hostile or broken client meets a limit long before it can take
// the machine's memory, its descriptors or the other users' turn.
#ifndef VIN_GLOSS_SERVER_LIMITS_H_
#define VIN_GLOSS_SERVER_LIMITS_H_

#include <chrono>
#include <cstddef>

namespace vin::gloss {

struct ServerLimits {
  // The request line ("GET /?text=... HTTP/1.1"); a longer address gets 414. A text that long
  // belongs in the form's body.
  size_t requestLineBytes;
  // The header lines after the request line, counted together, and their number; above
  // either, 431. A browser sends about a dozen lines and well under 2 KB.
  size_t headerBytes;
  size_t headerCount;
  // The text of the form as the pipeline gets it, counted after decoding (413 above it).
  size_t textBytes;
  // The form's body as sent: a byte of text is at most three bytes encoded ("%27"), plus room
  // for the other fields. A body above it is refused before it is read.
  size_t bodyBytes;
  // From the connection's first byte to the request's last: a client that dribbles a byte a
  // second is cut here, however busy it looks (408).
  std::chrono::milliseconds requestDeadline;
  // From the answer's first byte to its last, for a client that does not read.
  std::chrono::milliseconds answerDeadline;
  // After an error answer the line is half closed at once; the rest the client still sends is
  // read and dropped, at most this long, so that the answer is not lost to a reset.
  std::chrono::milliseconds lingerDeadline;
  // Connections held at once, reading, waiting or answering. Above it the oldest one still
  // sending its request is cut, so a crowd of idle sockets cannot lock out a new client.
  size_t connections;
  // Pipeline runs at once; a request for a run when all are taken gets 503 at once.
  int workers;
  // One run of the pipeline; a slower one is stopped (504).
  std::chrono::milliseconds runDeadline;
};

inline constexpr ServerLimits kServerLimits = {
    .requestLineBytes = 8 * 1024,
    .headerBytes = 16 * 1024,
    .headerCount = 64,
    .textBytes = 64 * 1024,
    .bodyBytes = 3 * 64 * 1024 + 1024,
    .requestDeadline = std::chrono::seconds(5),
    .answerDeadline = std::chrono::seconds(10),
    .lingerDeadline = std::chrono::seconds(1),
    .connections = 512,
    .workers = 4,
    .runDeadline = std::chrono::seconds(5),
};

}  // namespace vin::gloss

#endif  // VIN_GLOSS_SERVER_LIMITS_H_
