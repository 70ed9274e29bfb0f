// Reading the public word lists.
#include "tools/datagen/word_lists.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "tools/datagen/tsv_line.h"

namespace vin::datagen {
namespace {

// Calls `take` with the fields of every entry line after the header.
template <typename Take>
void forEachRow(std::string_view text, size_t minFields, int& skipped, Take take) {
  // Each call starts the count afresh, so a caller that reuses one variable for several lists sees
  // only the last list's figure.
  skipped = 0;
  bool header = true;
  for (std::string_view line : splitLines(text)) {
    // The first line is dropped before the comment test, so it counts as the header even when it
    // is a comment.
    if (header) {
      header = false;
      continue;
    }
    if (isCommentLine(line)) continue;
    std::vector<std::string> fields = splitFields(line);
    if (fields.size() < minFields) {
      ++skipped;
      continue;
    }
    // Short rows are padded with empty strings, so the parsers may index up to f[5]. A parser that
    // reads a seventh field needs a larger number here.
    fields.resize(std::max(fields.size(), size_t{6}));
    take(fields);
  }
}

int parseFrequency(std::string_view text) {
  int value = 0;
  // from_chars leaves the value alone on failure, so empty, non-numeric or overflowing text gives
  // 0, while "12ab" gives 12.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::vector<StructureWord> parseStructureWords(std::string_view text, int& skipped) {
  std::vector<StructureWord> rows;
  forEachRow(text, 3, skipped, [&](std::vector<std::string>& f) {
    rows.push_back({f[0], f[1], f[2], f[3]});
  });
  return rows;
}

std::vector<RootWord> parseRoots(std::string_view text, int& skipped) {
  std::vector<RootWord> rows;
  // Five fields are enough; a row without the sixth gets frequency 0.
  forEachRow(text, 5, skipped, [&](std::vector<std::string>& f) {
    rows.push_back({f[0], f[1], f[2], f[3], f[4], parseFrequency(f[5])});
  });
  return rows;
}

std::vector<FormRow> parseForms(std::string_view text, int& skipped) {
  std::vector<FormRow> rows;
  forEachRow(text, 2, skipped, [&](std::vector<std::string>& f) { rows.push_back({f[0], f[1]}); });
  return rows;
}

std::vector<CompoundRow> parseCompounds(std::string_view text, int& skipped) {
  std::vector<CompoundRow> rows;
  forEachRow(text, 4, skipped, [&](std::vector<std::string>& f) {
    rows.push_back({f[0], f[1], f[2], f[3]});
  });
  return rows;
}

bool readWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  // An empty file inserts nothing and sets the buffer's fail bit, but the text is still "" and the
  // result true.
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

bool readWordLists(const std::string& dir, WordLists& lists, std::string& message) {
  std::string texts[4];
  // The order must match the texts indexes used by the parser calls below.
  const char* names[4] = {"structure-words.tsv", "roots.tsv", "forms.tsv", "compounds.tsv"};
  for (int i = 0; i < 4; ++i) {
    // All four files are read before any is parsed, so a failure leaves the caller's lists as they
    // were.
    if (!readWholeFile(dir + "/" + names[i], texts[i])) {
      message = "cannot read " + dir + "/" + names[i];
      return false;
    }
  }
  int skipped = 0;
  lists.structureWords = parseStructureWords(texts[0], skipped);
  lists.roots = parseRoots(texts[1], skipped);
  lists.forms = parseForms(texts[2], skipped);
  lists.compounds = parseCompounds(texts[3], skipped);
  return true;
}

}  // namespace vin::datagen
