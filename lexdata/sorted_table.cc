// Bisection over the bytes of a sorted text table, one 255-byte window at a time, over the
// bytes mapped when the table was opened.
#include "lexdata/sorted_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "common/io_result.h"
#include "common/text.h"
#include "lexdata/whole_file.h"

namespace vin {
namespace {

// The bytes a read of one window at `offset` gave from the file.
std::string_view readWindow(SortedTable& table, int32_t offset) {
  // A table shorter than a window has its first window at the start of the file.
  if (offset < 0) offset = 0;
  ++table.windowReads;
  std::string_view bytes = table.file.bytes();
  if (static_cast<size_t>(offset) >= bytes.size()) return {};
  return bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(kTableWindowSize));
}

// From the window's first line feed (its start when it holds none) to the first tab after it.
std::string_view firstKey(std::string_view window) {
  size_t start = window.find('\n');
  if (start == std::string_view::npos) start = 0;
  size_t tab = window.find('\t', start);
  if (tab == std::string_view::npos) return window.substr(start);
  return window.substr(start, tab - start + 1);
}

// The window's last tab with everything back to the line feed before it (the window's start
// when there is none). A window without a tab holds no key.
std::string_view lastKey(std::string_view window) {
  size_t tab = window.rfind('\t');
  if (tab == std::string_view::npos) return {};
  size_t start = window.rfind('\n', tab);
  if (start == std::string_view::npos) start = 0;
  return window.substr(start, tab - start + 1);
}

// The text after the first tab up to the first ";"; `complete` tells whether a ";" was seen.
std::string_view valueAfterTab(std::string_view text, bool& complete) {
  size_t tab = text.find('\t');
  complete = false;
  if (tab == std::string_view::npos) return {};
  std::string_view rest = text.substr(tab + 1);
  size_t end = rest.find(';');
  complete = end != std::string_view::npos;
  return complete ? rest.substr(0, end) : rest;
}

}  // namespace

LoadStatus openTable(SortedTable& table, const std::string& fileName, TableChecks checks) {
  table = SortedTable();
  table.checks = checks;
  table.name = fileName;
  int fd = openForReading(fileName);
  if (fd < 0) {
    if (checks == TableChecks::kChecked) return fileErrorStatus();
    IOResult();  // the open of this table is not checked; the size query below reports it
    SetIOResult(kNotOpen);
    return runtimeErrorStatus();
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    SetIOResult(CodeFromErrno(errno, fileName, false));
    ::close(fd);
    return runtimeErrorStatus();
  }
  table.size = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
  bool read = table.file.hold(fd, fileName);
  ::close(fd);
  if (!read) {
    if (checks == TableChecks::kChecked) return fileErrorStatus();
    IOResult();
  }
  table.open = true;
  return {};
}

namespace {

// The bisection itself: the windows it reads are those a search of the file on disk reads.
void searchWindows(SortedTable& table, std::string_view key, std::string& value, bool& found) {
  std::string pattern(1, '\n');
  pattern += key;
  pattern += '\t';
  int32_t hi = table.size - kTableWindowSize;
  if (hi < 0) hi = 0;
  int32_t lo = 0;
  int32_t mid = hi;
  found = false;
  std::string_view window;
  size_t p = std::string::npos;
  for (;;) {
    window = readWindow(table, mid);
    p = window.find(pattern);
    if (p != std::string::npos) {
      found = true;
      break;
    }
    if (CompareText(pattern, firstKey(window)) < 0) {
      hi = mid;
    } else if (CompareText(pattern, lastKey(window)) > 0) {
      lo = mid;
    } else {
      break;  // it would lie inside this window, and it is not there
    }
    mid = static_cast<int32_t>((static_cast<int64_t>(lo) + hi) / 2);
    if (hi - lo < 100) break;
  }
  if (!found) return;
  bool complete = false;
  std::string_view text = valueAfterTab(window.substr(p + 1), complete);
  std::string taken(text);
  if (!complete) {
    // The value runs past the window: read on from the key's second character.
    int32_t next = mid + static_cast<int32_t>(p) + 2;
    std::string_view second = readWindow(table, next);
    text = valueAfterTab(second, complete);
    taken = complete ? std::string(text) : std::string();
  }
  value = CutText(taken, kTableValueCapacity);
}

}  // namespace

void findInTable(SortedTable& table, std::string_view key, std::string& value, bool& found) {
  found = false;
  if (!table.open) return;
  if (TableAnswers::Answer known = table.answers.find(key); known.present) {
    found = known.number != 0;
    if (found) value = known.texts[0];
    return;
  }
  searchWindows(table, key, value, found);
  table.answers.add(key, found ? 1 : 0, {found ? std::string_view(value) : std::string_view()});
}

bool closeTable(SortedTable& table) {
  bool wasOpen = table.open;
  table.open = false;
  table.file.close();
  if (!wasOpen && table.checks == TableChecks::kChecked) {
    SetIOResult(kNotOpen);
    return false;
  }
  return true;
}

}  // namespace vin
