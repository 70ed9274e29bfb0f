// The lines of a stream that comes in pieces (a pipe read as it passes), handed on one at a
// time without their LF, however the pieces fall.
#ifndef VIN_GLOSS_LINE_SPLITTER_H_
#define VIN_GLOSS_LINE_SPLITTER_H_

#include <string>
#include <string_view>

namespace vin::gloss {

// `each` takes every line and returns false to stop the reading.
class LineSplitter {
 public:
  template <typename F>
  bool add(std::string_view bytes, F&& each) {
    size_t at = 0;
    while (true) {
      size_t end = bytes.find('\n', at);
      if (end == std::string_view::npos) break;
      std::string_view line = bytes.substr(at, end - at);
      if (!partial_.empty()) {
        partial_ += line;
        bool ok = each(std::string_view(partial_));
        partial_.clear();
        if (!ok) return false;
      } else if (!each(line)) {
        return false;
      }
      at = end + 1;
    }
    partial_ += bytes.substr(at);
    return true;
  }
  // The last line, when the stream does not end with a LF.
  template <typename F>
  bool finish(F&& each) {
    if (partial_.empty()) return true;
    bool ok = each(std::string_view(partial_));
    partial_.clear();
    return ok;
  }

 private:
  std::string partial_;  // a line not yet ended
};

}  // namespace vin::gloss

#endif  // VIN_GLOSS_LINE_SPLITTER_H_
