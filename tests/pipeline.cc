// The pipeline runner and the readers of its outputs used by the end-to-end tests.
#include "tests/pipeline.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "common/scratch_dir.h"

namespace vin::testing {
namespace {

namespace fs = std::filesystem;

// Blank lines are kept, because GlossColumns finds its rows by counting lines. One trailing
// carriage return is dropped, so CRLF and LF text give the same lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Runs a program with a directory, arguments and standard input, returning its standard output.
std::string Run(const fs::path& dir, const std::vector<std::string>& argv,
                const std::string& input) {
  // Both paths and a relative argv[0] are used after the child's chdir, so `dir` has to be
  // absolute.
  fs::path in = dir / ".stdin", out = dir / ".stdout";
  WriteFileText(in, input);
  pid_t pid = fork();
  if (pid == 0) {
    // The child leaves through _exit, so it neither flushes stdio buffers copied from the test
    // process nor runs its exit handlers.
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (!freopen(in.c_str(), "rb", stdin) || !freopen(out.c_str(), "wb", stdout)) _exit(127);
    // Error output joins standard output in the same file, so the returned screen text holds both.
    dup2(STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // This runs after fork, so the test process keeps its own COMSPEC.
    unsetenv("COMSPEC");
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  // The output file is read only once the child has ended.
  waitpid(pid, &status, 0);
  std::string screen = ReadFileText(out);
  fs::remove(in);
  fs::remove(out);
  return screen;
}

bool IsOpening(char c) { return c == '(' || c == '{' || c == '<' || c == '['; }
bool IsClosing(char c) { return c == ')' || c == '}' || c == '>' || c == ']'; }

// Splits a parse into single brackets, whole annotations and words: "{*klama-2* le zarci}" gives
// "{", "*klama-2*", "le", "zarci", "}".
std::vector<std::string> BracketTokens(const std::string& bracketed) {
  // Continuation lines begin with the blank that separated them from the line before.
  std::string joined;
  for (const std::string& line : Lines(bracketed)) joined += line;
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < joined.size()) {
    char c = joined[i];
    if (c == ' ') {
      ++i;
    } else if (IsOpening(c) || IsClosing(c)) {
      tokens.emplace_back(1, c);
      ++i;
    } else if (c == '*') {
      // An annotation runs to its closing star, so blanks or brackets inside it do not split it.
      // Without a closing star it takes the rest of the text.
      size_t end = joined.find('*', i + 1);
      if (end == std::string::npos) end = joined.size() - 1;
      tokens.push_back(joined.substr(i, end - i + 1));
      i = end + 1;
    } else {
      size_t end = i;
      while (end < joined.size() && joined[end] != ' ' && !IsOpening(joined[end]) &&
             !IsClosing(joined[end])) {
        ++end;
      }
      tokens.push_back(joined.substr(i, end - i));
      i = end;
    }
  }
  return tokens;
}

// True for a word with at least one capital and no lower-case letter. A token without letters,
// such as a number, is not a terminator and stays.
bool IsRestoredTerminator(const std::string& word) {
  bool letter = false;
  for (char c : word) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    if (std::isupper(static_cast<unsigned char>(c))) letter = true;
  }
  return letter;
}

void AddWord(std::string& words, std::string word) {
  // Pauses go first, so "djan." becomes "djan" and a lone "." becomes empty and is dropped.
  std::erase(word, '.');
  if (word.empty() || IsRestoredTerminator(word)) return;
  if (!words.empty()) words += ' ';
  words += word;
}

// The words of the item that starts at `pos`: the annotations in front of it are passed over;
// the item is a word or a bracketed group.
std::string ItemWords(const std::vector<std::string>& tokens, size_t pos) {
  while (pos < tokens.size() && tokens[pos].size() > 1 && tokens[pos][0] == '*') ++pos;
  std::string words;
  if (pos >= tokens.size()) return words;
  if (!IsOpening(tokens[pos][0]) || tokens[pos].size() != 1) {
    AddWord(words, tokens[pos]);
    return words;
  }
  // The walk starts on the opening bracket, so depth returns to zero at the bracket closing the
  // whole group. Nested groups add their words and inner annotations are skipped; bracket kinds
  // are not compared.
  int depth = 0;
  for (; pos < tokens.size(); ++pos) {
    const std::string& t = tokens[pos];
    if (t.size() == 1 && IsOpening(t[0])) {
      ++depth;
    } else if (t.size() == 1 && IsClosing(t[0])) {
      if (--depth == 0) break;
    } else if (t[0] != '*' || t.size() == 1) {
      AddWord(words, t);
    }
  }
  return words;
}

}  // namespace

PipelineResult RunPipeline(const std::string& text, const std::vector<std::string>& options) {
  ScratchDir scratch;
  fs::path dir = scratch.path();
  for (const auto& entry : fs::directory_iterator(VIN_RUN_DIR)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  }
  scratch.write("sentence.txt", text + "\r\n");
  std::vector<std::string> argv = {std::string(VIN_BIN_DIR) + "/vindrer3", "sentence.txt",
                                   "o=output.txt", "*"};
  argv.insert(argv.end(), options.begin(), options.end());
  PipelineResult result;
  // Standard input is an empty file, so a program that reads it meets end of file instead of
  // waiting.
  result.screen = Run(dir, argv, "");
  result.bracketed = scratch.read("vintemp.g$2");
  result.formatted = scratch.read("vintemp.g$3");
  result.translation = scratch.read("output.txt");
  return result;
}

std::set<std::pair<std::string, std::string>> Annotations(const std::string& bracketed) {
  std::set<std::pair<std::string, std::string>> found;
  std::vector<std::string> tokens = BracketTokens(bracketed);
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t.size() > 2 && t.front() == '*' && t.back() == '*') {
      // Annotations in a row all get the same words, since ItemWords passes over those that
      // follow. The set merges equal pairs, but one tag with two different arguments keeps both.
      found.emplace(t.substr(1, t.size() - 2), ItemWords(tokens, i + 1));
    }
  }
  return found;
}

std::vector<GlossColumn> GlossColumns(const std::string& translation) {
  // Format 2 blocks: word row, translation row, label row, then a line of spaces. Every column
  // has a label without blanks, so the labels mark where the columns start.
  std::vector<GlossColumn> columns;
  std::vector<std::string> lines = Lines(translation);
  // Only three rows are required, so a last block without its line of spaces still counts.
  for (size_t b = 0; b + 2 < lines.size(); b += 4) {
    const std::string& labels = lines[b + 2];
    size_t i = labels.find_first_not_of(' ');
    while (i != std::string::npos) {
      size_t end = labels.find(' ', i);
      size_t next =
          end == std::string::npos ? std::string::npos : labels.find_first_not_of(' ', end);
      // Cuts a row from this label's start to the next one's: labels "ab   cd" give columns at 0
      // and 5, the first five characters wide. The last column runs to the end of the row, and a
      // row too short to reach the column gives an empty cell.
      auto cell = [&](const std::string& row) {
        std::string s =
            i < row.size() ? row.substr(i, next == std::string::npos ? std::string::npos : next - i)
                           : "";
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
      };
      columns.push_back({cell(lines[b]), cell(lines[b + 1]), cell(labels)});
      i = next;
    }
  }
  return columns;
}

}  // namespace vin::testing
