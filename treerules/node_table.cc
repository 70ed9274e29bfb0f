// The node table reader. Fields past the rule name that are whole integers are children, in
// sentence order; any other field is the word, the last one counting.
#include "treerules/node_table.h"

#include <sys/stat.h>

#include <string_view>

#include "common/text.h"
#include "common/text_file.h"
#include "treerules/capacity.h"
#include "treerules/decimal.h"
#include "treerules/node_store.h"

namespace vin::treerules {
namespace {

std::string LinePrefix(const std::string& inputName, int32_t line) {
  return "Node table \"" + inputName + "\", line " + std::to_string(line) + ": ";
}

// The next TAB-separated field of `rest`, cut to a field's capacity; `rest` loses it and its TAB.
std::string_view TakeField(std::string_view& rest) {
  size_t tab = rest.find('\t');
  std::string_view field = rest.substr(0, tab);
  rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
  return CutText(field, kNodeFieldCapacity);
}

// A directory, a FIFO or a device would give an empty table, block, or never end.
std::string NotAFile(const std::string& inputName) {
  struct stat st;
  if (::stat(inputName.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  const char* kind = S_ISDIR(st.st_mode)    ? "a directory"
                     : S_ISFIFO(st.st_mode) ? "a FIFO"
                     : S_ISSOCK(st.st_mode) ? "a socket"
                                            : "a device";
  return "Node table \"" + inputName + "\" is " + kind +
         ", not a file; name the node table with i=";
}

// The lines of the table, counted as the reader takes them. False when a file operation failed.
bool CountLines(const std::string& inputName, int64_t& lines) {
  TextFile input;
  if (!input.openRead(inputName)) return false;
  std::string line;
  lines = 0;
  while (!input.eof()) {
    if (!input.readLine(line, kNodeLineCapacity)) return false;
    ++lines;
  }
  return input.close();
}

// A field written as a whole number (blanks, a sign, digits), whatever its size: a number that
// is no node's, 0 or one past 32 bits, is a broken child reference, never a word, since the
// words of the language hold no digits only.
bool LooksLikeNumber(std::string_view field) {
  size_t at = field.find_first_not_of(' ');
  if (at == std::string_view::npos) return false;
  if (field[at] == '+' || field[at] == '-') ++at;
  return at < field.size() && field.find_first_not_of("0123456789", at) == std::string_view::npos;
}

}  // namespace

NodeTableResult readNodeTable(const std::string& inputName) {
  NodeStore store;
  NodeTableResult result = readNodeTable(inputName, store);
  if (result.ok && !store.close()) result.ok = false;
  return result;
}

NodeTableResult readNodeTable(const std::string& inputName, NodeStore& store) {
  NodeTableResult result;
  result.refusal = NotAFile(inputName);
  if (!result.refusal.empty()) return result;
  // A node's number is the position of its record, so a number beyond the table's lines would
  // make the node file as large as the number says (356 GB for 2,147,483,647). No table of
  // N lines needs a number beyond N. The lines are counted only for a number beyond the lines
  // read so far, which a table in number order never has.
  int64_t lineCount = -1;
  TextFile input;
  if (!input.openRead(inputName)) return result;
  if (!store.createNodes()) return result;
  std::string line;
  int32_t count = 0;
  while (!input.eof()) {
    if (!input.readLine(line, kNodeLineCapacity)) return result;
    ++count;
    std::string_view rest = line;
    // Two TABs at least: number, rule name and one field after them.
    size_t tabs = 0;
    for (char c : rest) tabs += c == '\t';
    if (tabs < 2) {
      result.refusal = LinePrefix(inputName, count) +
                       "expected a node number, a rule name and at least one child or word, "
                       "separated by TABs; found " +
                       std::to_string(tabs + 1) + (tabs == 0 ? " field" : " fields");
      return result;
    }
    NodeRecord node;
    node.number = IntegerOrZero(TakeField(rest));
    if (node.number > count && lineCount < 0 && !CountLines(inputName, lineCount)) return result;
    if (node.number > count && node.number > lineCount) {
      result.refusal = LinePrefix(inputName, count) + "node number " + std::to_string(node.number) +
                       " is beyond the table's " + std::to_string(lineCount) +
                       (lineCount == 1 ? " line" : " lines") +
                       "; nodes are numbered from 1 to the number of lines";
      return result;
    }
    node.rule = TakeField(rest);
    bool more = true;
    while (more) {
      more = rest.find('\t') != std::string_view::npos;
      std::string_view field = TakeField(rest);
      int32_t child = 0;
      bool parsed = ParseInteger(field, child);
      if (!parsed && !LooksLikeNumber(field)) {
        node.word = field;
        continue;
      }
      // A negative child is read as a record before the first and ends past the file.
      if (!parsed || child == 0) {
        result.refusal = LinePrefix(inputName, count) + "child \"" + std::string(field) +
                         "\" of node " + std::to_string(node.number) +
                         " is not a node number; nodes are numbered from 1";
        return result;
      }
      if (node.childCount == kMaxChildren) {
        result.refusal = LinePrefix(inputName, count) + "node " + std::to_string(node.number) +
                         " has more than " + std::to_string(kMaxChildren) + " children";
        return result;
      }
      node.children[static_cast<size_t>(node.childCount++)] = child;
      // Reading the child's record is what refuses a child that is not yet in the file.
      if (!store.setParent(child, node.number)) return result;
    }
    if (!store.writeNode(node)) return result;
  }
  if (!input.close()) return result;
  result.ok = true;
  result.nodeCount = count;
  return result;
}

}  // namespace vin::treerules
