/*
 * Runs HttpReader on whole requests, broken ones and ones at the edge of a limit, and checks the
 * state, status and reason it ends with. Most go through readWhole(), which feeds the same bytes
 * at once and singly, so that a result cannot depend on how a connection cuts them up. Small
 * builders make requests of an exact size from kServerLimits, which all the readers share. A last
 * test feeds header lines without end to see where reading stops.
 */
#include "gloss/http_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace vin::gloss {
namespace {

// The status stays 0 unless the request was refused.
struct Outcome {
  HttpReader::State state;
  int status;
};

// The whole request at once, and again a byte at a time: both must end the same way.
Outcome readWhole(const std::string& bytes, HttpReader* keep = nullptr) {
  // A reader takes one request and cannot be reset, so each way of feeding has its own.
  HttpReader whole(kServerLimits);
  whole.feed(bytes);
  HttpReader bytewise(kServerLimits);
  for (char c : bytes) {
    // Stops at the first final state, as the reader takes no bytes after that.
    if (bytewise.feed(std::string_view(&c, 1)) != HttpReader::State::kReading) break;
  }
  EXPECT_EQ(whole.state(), bytewise.state()) << bytes.substr(0, 80);
  EXPECT_EQ(whole.status(), bytewise.status()) << bytes.substr(0, 80);
  // Lets a caller look at the request or the reason afterwards; `keep` should be a fresh reader,
  // as it continues from whatever state it is in.
  if (keep != nullptr) keep->feed(bytes);
  return {whole.state(), whole.status()};
}

constexpr auto kDone = HttpReader::State::kDone;
constexpr auto kRefused = HttpReader::State::kRefused;
constexpr auto kReading = HttpReader::State::kReading;

// Each line passed in must bring its own line end; the last "\r\n" here is the blank line that
// closes the head.
std::string withHeaders(const std::string& lines) {
  return "GET / HTTP/1.1\r\n" + lines + "\r\n";
}

std::string postOf(size_t length) {
  return "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n" +
         std::string(length, 'a');
}

TEST(HttpReader, ReadsOrRefusesEachKindOfRequest) {
  // Neighbouring rows differ in what stops them. "two spaces" fails because a third space leaves
  // more than three parts, and "length too long" has twenty digits where nineteen are accepted.
  // "blank lines only" is refused at its 8193rd line end, one past the 8192 bytes allowed.
  struct Case {
    const char* name;
    std::string bytes;
    HttpReader::State state;
    int status;
  } cases[] = {
      {"plain get", "GET /?text=mi HTTP/1.1\r\nHost: x\r\n\r\n", kDone, 0},
      {"bare line ends", "GET / HTTP/1.0\nHost: x\n\n", kDone, 0},
      {"blank line first", "\r\nGET / HTTP/1.1\r\n\r\n", kDone, 0},
      {"head not yet whole", "GET / HTTP/1.1\r\nHost: x\r\n", kReading, 0},
      {"body not yet whole", "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", kReading, 0},
      {"post with body", "POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", kDone, 0},
      {"other method", "DELETE / HTTP/1.1\r\n\r\n", kDone, 0},
      {"garbage", "\x01\x02\x03 nonsense\r\n\r\n", kRefused, 400},
      {"no version", "GET /\r\n\r\n", kRefused, 400},
      {"two spaces", "GET  / HTTP/1.1\r\n\r\n", kRefused, 400},
      {"not a path", "GET http:x HTTP/1.1\r\n\r\n", kRefused, 400},
      {"control in address", "GET /\x7f HTTP/1.1\r\n\r\n", kRefused, 400},
      {"other version", "GET / HTTP/2.0\r\n\r\n", kRefused, 505},
      {"folded header", withHeaders("A: b\r\n c\r\n"), kRefused, 400},
      {"header without colon", withHeaders("Host\r\n"), kRefused, 400},
      {"header name with space", withHeaders("Ho st: x\r\n"), kRefused, 400},
      {"control in header", withHeaders("A: b\x01\r\n"), kRefused, 400},
      {"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", kRefused, 501},
      {"post without length", "POST / HTTP/1.1\r\n\r\n", kRefused, 411},
      {"length not a number", "POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", kRefused, 400},
      {"length too long", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
       kRefused, 400},
      {"two lengths",
       "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", kRefused, 400},
      {"blank lines only", std::string(kServerLimits.requestLineBytes + 2, '\n'), kRefused, 400},
  };
  for (const Case& c : cases) {
    Outcome got = readWhole(c.bytes);
    EXPECT_EQ(got.state, c.state) << c.name;
    EXPECT_EQ(got.status, c.status) << c.name;
  }
}

TEST(HttpReader, KeepsTheLineHeadersAndBody) {
  HttpReader reader(kServerLimits);
  // The two blanks after "a/b" and the mixed case of the name test the trimming and the lowering
  // of header lines.
  readWhole("POST /x?y HTTP/1.1\r\nContent-Type: a/b  \r\nContent-Length: 3\r\n\r\nabcdef",
            &reader);
  const HttpRequest& request = reader.request();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/x?y");
  EXPECT_EQ(request.header("content-type"), "a/b");
  EXPECT_EQ(request.body, "abc");  // what follows the stated length is not taken
}

// Each limit on both sides: at it the request is read, one past it refused with its status and
// the limit named.
TEST(HttpReader, EveryLimitAtItsEdge) {
  const ServerLimits& l = kServerLimits;
  // `length` leaves out the line end, as the limit does: for 8192, the 5 bytes of the start and 9
  // of the end leave 8178 letters.
  auto lineOf = [](size_t length) {
    std::string start = "GET /", end = " HTTP/1.1";
    return start + std::string(length - start.size() - end.size(), 'a') + end + "\r\n\r\n";
  };
  // The name, colon and blank take 3 bytes, so 16384 needs 16381 letters; `bytes` must be at least
  // 3.
  auto headersOf = [](size_t bytes) {
    std::string line = "A: " + std::string(bytes - 3, 'b') + "\r\n";
    return withHeaders(line);
  };
  // Lines of four characters keep 65 headers at 260 bytes, far below the byte limit, so the count
  // is what refuses them.
  auto countOf = [](size_t count) {
    std::string lines;
    for (size_t i = 0; i < count; ++i) lines += "A: b\r\n";
    return withHeaders(lines);
  };
  // The reasons spell the limits out as numbers, so changing kServerLimits means changing these
  // texts too.
  struct Case {
    const char* name;
    std::string at, past;
    int status;
    std::string says;
  } cases[] = {
      {"request line", lineOf(l.requestLineBytes), lineOf(l.requestLineBytes + 1), 414,
       "the address is longer than 8192 bytes (the limit)"},
      {"header bytes", headersOf(l.headerBytes), headersOf(l.headerBytes + 1), 431,
       "the header lines are longer than 16384 bytes (the limit)"},
      {"header count", countOf(l.headerCount), countOf(l.headerCount + 1), 431,
       "more than 64 header lines (the limit)"},
      {"body", postOf(l.bodyBytes), postOf(l.bodyBytes + 1), 413,
       "the form is larger than 197632 bytes (the limit)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readWhole(c.at).state, kDone) << c.name;
    // Needed beside the Outcome, which does not carry the reason.
    HttpReader past(kServerLimits);
    Outcome got = readWhole(c.past, &past);
    EXPECT_EQ(got.state, kRefused) << c.name;
    EXPECT_EQ(got.status, c.status) << c.name;
    EXPECT_EQ(past.reason(), c.says) << c.name;
  }
}

// A flood is refused as soon as it passes the limit, however much more follows.
TEST(HttpReader, RefusesAFloodWhereItPassesTheLimit) {
  HttpReader reader(kServerLimits);
  reader.feed("GET / HTTP/1.1\r\n");
  size_t fed = 0;
  while (reader.feed("X-Flood: 1\r\n") == kReading) fed += 12;
  // The count limit acts first: 64 lines of 12 bytes are taken, so `fed` ends at 768, and the 65th
  // is refused.
  EXPECT_EQ(reader.status(), 431);
  EXPECT_LE(fed, kServerLimits.headerBytes);
  // The count is checked before a header is stored, so the refused line is not among them.
  EXPECT_EQ(reader.request().headers.size(), kServerLimits.headerCount);
}

}  // namespace
}  // namespace vin::gloss
