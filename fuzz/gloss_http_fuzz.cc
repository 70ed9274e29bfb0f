// Any bytes on a connection of vingloss's server: the request reader must never crash, must end
// the same way whether the bytes come at once or in pieces, and whatever it accepts must be
// within the server's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gloss/http_reader.h"

using vin::gloss::HttpReader;
using vin::gloss::kServerLimits;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 1 << 18;
  if (size < 1 || size > kMaxInput) return 0;
  // The first byte sets the size of the pieces of the second reading.
  size_t piece = data[0] % 32 + 1;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

  HttpReader whole(kServerLimits);
  whole.feed(input);
  HttpReader pieces(kServerLimits);
  for (size_t at = 0; at < input.size(); at += piece) {
    if (pieces.feed(input.substr(at, piece)) != HttpReader::State::kReading) break;
  }
  if (whole.state() != pieces.state() || whole.status() != pieces.status()) std::abort();
  if (whole.state() != HttpReader::State::kDone) return 0;

  const vin::gloss::HttpRequest& request = whole.request();
  if (request.method.size() + request.target.size() + 10 > kServerLimits.requestLineBytes) {
    std::abort();
  }
  if (request.headers.size() > kServerLimits.headerCount) std::abort();
  size_t headerBytes = 0;
  for (const auto& [name, value] : request.headers) headerBytes += name.size() + value.size();
  if (headerBytes > kServerLimits.headerBytes) std::abort();
  if (request.body.size() > kServerLimits.bodyBytes) std::abort();
  if (request.body != pieces.request().body || request.target != pieces.request().target) {
    std::abort();
  }
  return 0;
}
