// The node table reader. Fields past the rule name that are whole integers are children, in
// sentence order; any other field is the word, the last one counting.
//
// A node's number is the position of its record, so a number beyond the table's lines would
// make the node file as large as the number says (356 GB for 2,147,483,647): no table of N
// lines needs a number beyond N, and such a line is refused. How many lines the table has is
// known only at its end, and standard input cannot be read twice; so a record numbered beyond
// the lines read so far waits in memory, with the parent links given to the room in front of
// it, until the lines reach its number, and at the end (or at the first fault after it) the
// lines left are counted to tell whether its line is refused. A table in number order, as the
// parser writes it, never has such a record.
#include "treerules/node_table.h"

#include <sys/stat.h>

#include <deque>
#include <map>
#include <string_view>

#include "common/io_result.h"
#include "common/text.h"
#include "common/text_file.h"
#include "treerules/capacity.h"
#include "treerules/decimal.h"
#include "treerules/node_store.h"

namespace vin::treerules {
namespace {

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

// A field written as a whole number (blanks, a sign, digits), whatever its size: a number that
// is no node's, 0 or one past 32 bits, is a broken child reference, never a word, since the
// words of the language hold no digits only.
bool LooksLikeNumber(std::string_view field) {
  size_t at = field.find_first_not_of(' ');
  if (at == std::string_view::npos) return false;
  if (field[at] == '+' || field[at] == '-') ++at;
  return at < field.size() && field.find_first_not_of("0123456789", at) == std::string_view::npos;
}

class TableReader {
 public:
  TableReader(TextFile& input, NodeStore& store, std::string shownName)
      : input_(input), store_(store), shownName_(std::move(shownName)) {}

  NodeTableResult read();

 private:
  // A record numbered beyond the lines read when it was written or given a parent: the number
  // of a record never written is 0, as in the room of the node file.
  using Waiting = std::map<int32_t, NodeRecord>;
  // A line whose number was beyond the lines read then.
  struct Beyond {
    int32_t line;
    int32_t number;
  };

  std::string linePrefix(int32_t line) const {
    return shownName_ + ", line " + std::to_string(line) + ": ";
  }
  // False at the first fault: a refusal in result_, or a failed read (readFailed_) or store
  // operation whose code is in the I/O result.
  bool readLines();
  bool takeLine(const std::string& line);
  bool setParent(int32_t child, int32_t parent);
  bool writeNode(const NodeRecord& node);
  // Puts the waiting records the lines have reached into the store.
  bool settle(int64_t upTo);
  // After the lines read so far, or after a fault: the refusal of the first line numbered beyond
  // the table, if there is one, takes the place of what happened.
  NodeTableResult finish(bool faulted);
  int64_t heldRecords() const {
    int64_t held = store_.nodeRecords();
    return waiting_.empty() ? held : std::max<int64_t>(held, waiting_.rbegin()->first + int64_t{1});
  }

  TextFile& input_;
  NodeStore& store_;
  std::string shownName_;
  NodeTableResult result_;
  int32_t count_ = 0;
  bool readFailed_ = false;
  Waiting waiting_;
  // Only a line whose number passes every earlier one's can be the first refused, and a number
  // the lines have reached can no longer be: the numbers here rise, each beyond the lines read.
  std::deque<Beyond> beyond_;
};

bool TableReader::settle(int64_t upTo) {
  while (!waiting_.empty() && waiting_.begin()->first <= upTo) {
    auto first = waiting_.begin();
    const NodeRecord& node = first->second;
    bool ok = node.number != 0 ? store_.writeNode(node)
                               : store_.extendNodes(first->first + int64_t{1}) &&
                                     store_.setParent(first->first, node.parent);
    waiting_.erase(first);
    if (!ok) return false;
  }
  while (!beyond_.empty() && beyond_.front().number <= upTo) beyond_.pop_front();
  return true;
}

bool TableReader::setParent(int32_t child, int32_t parent) {
  if (child <= count_) {
    // Room in front of a waiting record is in the file as soon as that record is.
    if (child >= store_.nodeRecords() && child < heldRecords() &&
        !store_.extendNodes(child + int64_t{1})) {
      return false;
    }
    return store_.setParent(child, parent);
  }
  if (child >= heldRecords()) {
    SetIOResult(kReadPastEnd);
    return false;
  }
  auto [at, added] = waiting_.try_emplace(child);
  if (added) DecodeNode(NodeBytes{}.data(), at->second);
  at->second.parent = parent;
  return true;
}

bool TableReader::writeNode(const NodeRecord& node) {
  if (node.number <= count_) return store_.writeNode(node);
  waiting_.insert_or_assign(node.number, node);
  return true;
}

bool TableReader::takeLine(const std::string& line) {
  std::string_view rest = line;
  // Two TABs at least: number, rule name and one field after them.
  size_t tabs = 0;
  for (char c : rest) tabs += c == '\t';
  if (tabs < 2) {
    result_.refusal = linePrefix(count_) +
                      "expected a node number, a rule name and at least one child or word, "
                      "separated by TABs; found " +
                      std::to_string(tabs + 1) + (tabs == 0 ? " field" : " fields");
    return false;
  }
  NodeRecord node;
  node.number = IntegerOrZero(TakeField(rest));
  if (node.number > count_ && (beyond_.empty() || node.number > beyond_.back().number)) {
    beyond_.push_back({count_, node.number});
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
      result_.refusal = linePrefix(count_) + "child \"" + std::string(field) + "\" of node " +
                        std::to_string(node.number) +
                        " is not a node number; nodes are numbered from 1";
      return false;
    }
    if (node.childCount == kMaxChildren) {
      result_.refusal = linePrefix(count_) + "node " + std::to_string(node.number) +
                        " has more than " + std::to_string(kMaxChildren) + " children";
      return false;
    }
    node.children[static_cast<size_t>(node.childCount++)] = child;
    // Reading the child's record is what refuses a child that is not yet in the file.
    if (!setParent(child, node.number)) return false;
  }
  return writeNode(node);
}

bool TableReader::readLines() {
  std::string line;
  while (!input_.eof()) {
    if (!input_.readLine(line, kNodeLineCapacity)) {
      readFailed_ = true;
      return false;
    }
    ++count_;
    if (!settle(count_) || !takeLine(line)) return false;
  }
  return true;
}

NodeTableResult TableReader::finish(bool faulted) {
  if (!beyond_.empty()) {
    // What the fault left pending waits until the lines are counted.
    int pending = IOResult();
    int64_t lines = count_;
    std::string line;
    while (!input_.eof()) {
      if (!input_.readLine(line, kNodeLineCapacity)) return {};
      ++lines;
    }
    for (const Beyond& b : beyond_) {
      if (b.number <= lines) continue;
      NodeTableResult refused;
      refused.refusal = linePrefix(b.line) + "node number " + std::to_string(b.number) +
                        " is beyond the table's " + std::to_string(lines) +
                        (lines == 1 ? " line" : " lines") +
                        "; nodes are numbered from 1 to the number of lines";
      return refused;
    }
    if (pending != 0) SetIOResult(pending);
  }
  // Every number is within the table now, so what waits can take its place.
  if (!settle(INT32_MAX) || faulted) return faulted ? std::move(result_) : NodeTableResult();
  if (!input_.close()) return {};
  result_.ok = true;
  result_.nodeCount = count_;
  return std::move(result_);
}

NodeTableResult TableReader::read() {
  bool complete = readLines();
  // A failed read leaves no lines to count: it is the fault.
  if (readFailed_) return {};
  return finish(!complete);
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
  const bool standardInput = inputName == kStandardInputName;
  if (!standardInput) result.refusal = NotAFile(inputName);
  if (!result.refusal.empty()) return result;
  TextFile input;
  if (standardInput ? !input.openStandardInput() : !input.openRead(inputName)) return result;
  if (!store.createNodes()) return result;
  TableReader reader(
      input, store,
      standardInput ? "Node table from standard input" : "Node table \"" + inputName + "\"");
  return reader.read();
}

}  // namespace vin::treerules
