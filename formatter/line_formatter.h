// The formatted parse: the bracketed text of the tree-rule analyser rewritten as text lines of
// at most 72 characters, a new line before every sentence delimiter, empty lines between
// sentences and, when numbering is on, a numbering line under every text line.
#ifndef VIN_FORMATTER_LINE_FORMATTER_H_
#define VIN_FORMATTER_LINE_FORMATTER_H_

#include <cstddef>
#include <string>

#include "common/text_file.h"

namespace vin {

// Input lines and the work line are held in fields of 250 characters; the analyser writes
// lines of at most 72, so only foreign input ever reaches either limit.
inline constexpr size_t kInputLineCapacity = 250;
inline constexpr size_t kWorkLineCapacity = 250;

enum class FormatEnd {
  kDone,
  // A read or write failed; its code is in the I/O result.
  kFileError,
  // The sentence scan disagreed with itself; `report` holds the lines that say where.
  kBreakpointLost,
};

struct FormatOutcome {
  FormatEnd end = FormatEnd::kDone;
  std::string report;
};

// Reads `input` from where it stands to its end and writes the formatted parse to `output`,
// stopping at the first failure. Memory stays bounded by the work line whatever the size of the
// input. Neither file is closed here.
FormatOutcome formatParse(TextFile& input, TextFile& output, bool numbering);

}  // namespace vin

#endif  // VIN_FORMATTER_LINE_FORMATTER_H_
