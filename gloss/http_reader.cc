// The head is read a line at a time as bytes come, so that a client sending a byte a second
// costs a few operations a byte, and each limit is checked on the line that would pass it. Only
// what the page needs of HTTP/1.1 is taken: a body of a stated length (no chunked bodies, which
// no browser sends for a form), and no folded header lines.
#include "gloss/http_reader.h"

#include <algorithm>

namespace vin::gloss {
namespace {

// The characters of a method or a header name.
bool isTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

bool isControl(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A method, a space and the start of a path: a request whose address is what is too long.
bool looksLikeRequestLine(std::string_view line) {
  size_t space = line.find(' ');
  return space != std::string_view::npos && isToken(line.substr(0, space)) &&
         space + 1 < line.size() && line[space + 1] == '/';
}

}  // namespace

std::string_view HttpRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key == name) return value;
  }
  return {};
}

HttpReader::State HttpReader::refuse(int status, std::string reason) {
  status_ = status;
  reason_ = std::move(reason);
  state_ = State::kRefused;
  return state_;
}

HttpReader::State HttpReader::feed(std::string_view bytes) {
  while (state_ == State::kReading && !bytes.empty()) {
    if (headRead_) {
      size_t take = std::min(bytes.size(), bodyLength_ - request_.body.size());
      request_.body.append(bytes.substr(0, take));
      bytes.remove_prefix(take);
      if (request_.body.size() == bodyLength_) state_ = State::kDone;
      continue;
    }
    size_t end = bytes.find('\n');
    size_t take = end == std::string_view::npos ? bytes.size() : end + 1;
    line_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    bool requestLine = request_.method.empty();
    bool whole = line_.ends_with('\n');
    std::string_view line(line_);
    if (whole) {
      line.remove_suffix(1);
      if (line.ends_with('\r')) line.remove_suffix(1);
    }
    // A line still coming may yet end in CR LF, which is not counted against it.
    size_t slack = whole ? 0 : 2;
    if (requestLine && line.size() > limits_.requestLineBytes + slack) {
      if (looksLikeRequestLine(line)) {
        return refuse(414, "the address is longer than " +
                               std::to_string(limits_.requestLineBytes) + " bytes (the limit)");
      }
      return refuse(400, "the request line is longer than " +
                             std::to_string(limits_.requestLineBytes) + " bytes (the limit)");
    }
    if (!requestLine && headerBytes_ + line.size() > limits_.headerBytes + slack) {
      return refuse(431, "the header lines are longer than " +
                             std::to_string(limits_.headerBytes) + " bytes (the limit)");
    }
    if (!whole) continue;
    if (requestLine) {
      // Blank lines before a request are allowed, within the request line's bytes.
      if (line.empty()) {
        blankBytes_ += line_.size();
        if (blankBytes_ > limits_.requestLineBytes) {
          return refuse(400, "no request line within " +
                                 std::to_string(limits_.requestLineBytes) + " bytes");
        }
      } else if (readRequestLine(line) == State::kRefused) {
        return state_;
      }
    } else if (line.empty()) {
      if (startBody() == State::kRefused) return state_;
    } else {
      headerBytes_ += line.size();
      if (readHeader(line) == State::kRefused) return state_;
    }
    line_.clear();
  }
  return state_;
}

// request-line = method SP request-target SP HTTP-version
HttpReader::State HttpReader::readRequestLine(std::string_view line) {
  size_t first = line.find(' ');
  size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
    return refuse(400, "the request line is not a method, an address and a version");
  }
  std::string_view method = line.substr(0, first);
  std::string_view target = line.substr(first + 1, second - first - 1);
  std::string_view version = line.substr(second + 1);
  if (!isToken(method)) return refuse(400, "the method is not a word");
  if (target.empty() || std::any_of(target.begin(), target.end(), isControl) ||
      (target[0] != '/' && target != "*")) {
    return refuse(400, "the address is not a path");
  }
  if (version != "HTTP/1.1" && version != "HTTP/1.0") {
    bool http = version.size() == 8 && version.starts_with("HTTP/") && version[6] == '.' &&
                version[5] >= '0' && version[5] <= '9' && version[7] >= '0' && version[7] <= '9';
    return http ? refuse(505, "only HTTP/1.0 and HTTP/1.1 are spoken here")
                : refuse(400, "the request line does not end in an HTTP version");
  }
  request_.method = method;
  request_.target = target;
  return state_;
}

// field-line = field-name ":" OWS field-value OWS
HttpReader::State HttpReader::readHeader(std::string_view line) {
  if (line[0] == ' ' || line[0] == '\t') return refuse(400, "a header line is folded");
  size_t colon = line.find(':');
  if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) {
    return refuse(400, "a header line is not a name, a colon and a value");
  }
  std::string_view value = trimBlanks(line.substr(colon + 1));
  if (std::any_of(value.begin(), value.end(), [](char c) { return isControl(c) && c != '\t'; })) {
    return refuse(400, "a header value holds a control character");
  }
  if (request_.headers.size() >= limits_.headerCount) {
    return refuse(431, "more than " + std::to_string(limits_.headerCount) +
                           " header lines (the limit)");
  }
  request_.headers.emplace_back(lowerCase(line.substr(0, colon)), value);
  return state_;
}

HttpReader::State HttpReader::startBody() {
  headRead_ = true;
  if (!request_.header("transfer-encoding").empty()) {
    return refuse(501, "a body must come with its length (Content-Length), not in chunks");
  }
  bool hasLength = false;
  size_t length = 0;
  for (const auto& [name, value] : request_.headers) {
    if (name != "content-length") continue;
    // Nineteen digits cannot pass a 64-bit size.
    if (value.empty() || value.size() > 19 ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return refuse(400, "the body's length is not a number");
    }
    size_t next = std::stoull(value);
    if (hasLength && next != length) return refuse(400, "the body has two lengths");
    hasLength = true;
    length = next;
  }
  if (request_.method != "POST") {
    // Any other method's body is not read; the connection is closed after the answer.
    state_ = State::kDone;
    return state_;
  }
  if (!hasLength) return refuse(411, "a form must come with its length (Content-Length)");
  if (length > limits_.bodyBytes) {
    return refuse(413, "the form is larger than " + std::to_string(limits_.bodyBytes) +
                           " bytes (the limit)");
  }
  bodyLength_ = length;
  if (length == 0) state_ = State::kDone;
  return state_;
}

}  // namespace vin::gloss
