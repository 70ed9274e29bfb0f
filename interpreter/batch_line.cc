// Splitting a batch line into its command, parameters and redirections.
#include "interpreter/batch_line.h"

namespace vin {
namespace {

// Lines over the capacity or holding a NUL are refused before anything is split. Otherwise the
// leading blanks and one "@" are dropped, and SplitWords cuts the rest into views of the caller's
// text. A single pass then copies each word into the result, as a command word or as a
// redirection's file name.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    // Trailing blanks leave i equal to start; dropping that empty word lets parseBatchLine read
    // word[0] without a check.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

BatchLine parseBatchLine(std::string_view line) {
  BatchLine parsed;
  if (line.size() > kBatchLineCapacity) {
    parsed.kind = LineKind::kTooLong;
    return parsed;
  }
  if (line.find('\0') != std::string_view::npos) {
    parsed.kind = LineKind::kBadCharacter;
    return parsed;
  }
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  std::string_view rest = line.substr(start);
  if (rest.empty()) return parsed;  // kEmpty
  if (rest[0] == '@') {
    parsed.echo = false;
    rest.remove_prefix(1);
  }

  std::vector<std::string_view> words = SplitWords(rest);
  for (size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (word[0] != '<' && word[0] != '>') {
      parsed.words.emplace_back(word);
      continue;
    }
    bool input = word[0] == '<';
    bool append = !input && word.size() >= 2 && word[1] == '>';
    std::string_view name = word.substr(append ? 2 : 1);
    if (name.empty()) {
      if (i + 1 == words.size()) {
        // Nothing of a line in error is kept, so that nothing of it can be run.
        BatchLine error;
        error.kind = LineKind::kSyntaxError;
        error.echo = parsed.echo;
        return error;
      }
      // The next word is the name whatever it begins with: "< >x" reads from the file ">x". The
      // ++i keeps it out of the command's words.
      name = words[++i];
    }
    if (input) {
      parsed.inputName = std::string(name);
    } else {
      // Name and mode change together, so ">>a >b" ends with b, not appended.
      parsed.outputName = std::string(name);
      parsed.appendOutput = append;
    }
  }
  parsed.kind = parsed.words.empty() ? LineKind::kNothing : LineKind::kCommand;
  return parsed;
}

}  // namespace vin
