// Every entry is taken as the lists give it, with no abridging: the learner reads the whole
// definition. A list that breaks a rule is refused as a whole, before the file is written.
#include "lexdata/definition_compiler.h"

#include <unistd.h>

#include <algorithm>

#include "common/file_create.h"
#include "common/text.h"
#include "lexdata/definitions.h"
#include "lexdata/whole_file.h"

namespace vin {
namespace {

// Merges four tab-separated word lists into one sorted definition file. compileDefinitionFile
// reads the lists, compileDefinitions runs readList over each and collects Line values, then sorts
// and joins them under a header line. Errors travel as text: an empty string means success, and
// the first error ends the work. The output file is opened only once the whole text has been built
// in memory.
struct Line {
  std::string word;
  int kind;  // the order of kinds under one word
  std::string text;
};

// The views point into the caller's texts, which must stay alive while the list is read. Columns
// count from 0, with the word itself in column 0.
struct ListReading {
  std::string_view name;
  std::string_view text;
  std::string_view header;    // the first field of the header line
  std::vector<size_t> taken;  // the columns kept after the word
  std::string_view kind;      // as the file writes it
  int order;
};

// Appends the list's rows to lines and returns the first error, or an empty string. Rows before a
// bad one are already appended by then, so the caller must drop lines on an error.
std::string readList(const ListReading& list, std::vector<Line>& lines) {
  std::vector<std::string_view> rows = SplitLines(list.text);
  size_t columns = 0;
  for (size_t n = 0; n < rows.size(); ++n) {
    // Blank rows are counted too, so the number is the row's place in the list; the first row
    // after the header is 2.
    std::string where = std::string(list.name) + ":" + std::to_string(n + 1) + ": ";
    std::string_view row = rows[n];
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    std::vector<std::string_view> fields = SplitTabs(row);
    if (n == 0) {
      if (fields[0] != list.header) {
        return where + "the header line does not start with \"" + std::string(list.header) + "\"";
      }
      columns = fields.size();
      // The highest column taken decides: {2, 3, 4} needs 5 columns. This check, with the equal
      // field count asked of later rows, keeps fields[column] in range.
      size_t needed = *std::max_element(list.taken.begin(), list.taken.end()) + 1;
      if (columns < needed) {
        return where + "the header names " + std::to_string(columns) + " columns, the list has " +
               std::to_string(needed) + " or more";
      }
      continue;
    }
    if (row.empty()) continue;
    if (fields.size() != columns) {
      return where + std::to_string(fields.size()) + " fields, the header has " +
             std::to_string(columns);
    }
    if (fields[0].empty()) return where + "no word";
    if (fields[0].size() > kDefinitionFieldCapacity) {
      return where + "the word is longer than " + std::to_string(kDefinitionFieldCapacity) +
             " characters, the capacity of a definition";
    }
    // The text begins with a tab and the kind, ready to follow the word. A forms.tsv row with
    // "bri" and "bridi" in its first two columns becomes "bri", "form", "bridi", parted by tabs.
    Line line{std::string(fields[0]), list.order, "\t" + std::string(list.kind)};
    for (size_t column : list.taken) {
      std::string_view field = fields[column];
      if (field.size() > kDefinitionFieldCapacity) {
        return where + "a field is longer than " + std::to_string(kDefinitionFieldCapacity) +
               " characters, the capacity of a definition";
      }
      line.text += '\t';
      line.text += field;
    }
    lines.push_back(std::move(line));
  }
  // Only a text without rows gets here as empty; a list with just its header passes and adds no
  // entries.
  if (rows.empty()) return std::string(list.name) + ": the list is empty";
  return {};
}

}  // namespace

std::string compileDefinitions(const WordListTexts& lists, std::string& out) {
  // roots.tsv: word forms keyword hint places frequency; structure-words.tsv: word selmaho
  // gloss definition; compounds.tsv: word parts gloss places; forms.tsv: form word keyword.
  const ListReading readings[] = {
      {"roots.tsv", lists.roots, "word", {2, 3, 4}, "root", 0},
      {"structure-words.tsv", lists.structureWords, "word", {1, 2, 3}, "cmavo", 1},
      {"compounds.tsv", lists.compounds, "word", {1, 2, 3}, "lujvo", 2},
      {"forms.tsv", lists.forms, "form", {1}, "form", 3},
  };
  std::vector<Line> lines;
  for (const ListReading& list : readings) {
    std::string error = readList(list, lines);
    if (!error.empty()) return error;
  }
  if (lines.size() > kDefinitionEntryCapacity) {
    return "more than " + std::to_string(kDefinitionEntryCapacity) +
           " entries, the capacity of a definition file";
  }
  // Words sort by byte value, then by kind, so "mabru" as a root comes before "mabru" as a form.
  // Entries equal in both are all kept, in list order, which the stable sort guarantees.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.word != b.word ? a.word < b.word : a.kind < b.kind;
  });
  out = std::string(kDefinitionHeader) + "\n";
  for (const Line& line : lines) out += line.word + line.text + "\n";
  // The size is known only after joining, so on this error out already holds the text and must not
  // be used.
  if (out.size() > kDefinitionFileCapacity) {
    return "the file would be larger than " + std::to_string(kDefinitionFileCapacity) +
           " bytes, the capacity of a definition file";
  }
  return {};
}

std::string compileDefinitionFile(const std::string& wordListDir, const std::string& outDir) {
  std::string texts[4];
  // The order matters: texts shares these indexes and is passed on by position as roots, structure
  // words, compounds and forms.
  const char* names[4] = {"roots.tsv", "structure-words.tsv", "compounds.tsv", "forms.tsv"};
  for (int i = 0; i < 4; ++i) {
    std::string path = wordListDir + "/" + names[i];
    if (!readWholeFile(path, texts[i])) return path + ": no such file, or it may not be read";
  }
  std::string out;
  std::string error = compileDefinitions({texts[0], texts[1], texts[2], texts[3]}, out);
  if (!error.empty()) return error;
  std::string target = outDir + "/" + std::string(kDefinitionFileName);
  PendingFile file;
  if (!file.open(target)) return target + ": cannot be created";
  size_t done = 0;
  // One write may take only part of the text, so the loop goes on from done. A result of 0 counts
  // as a failure, which keeps the loop from running forever.
  while (done < out.size()) {
    ssize_t n = ::write(file.fd(), out.data() + done, out.size() - done);
    if (n <= 0) return target + ": cannot be written";
    done += static_cast<size_t>(n);
  }
  // Commit comes after the last byte, so the earlier error returns leave the file uncommitted.
  if (!file.commit()) return target + ": cannot be written";
  return {};
}

}  // namespace vin
