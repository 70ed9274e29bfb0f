// Scratch directories and loaded trees for the analyser's tests.
#include "treerules/tree_fixture.h"

#include <filesystem>

#include "common/io_result.h"
#include "treerules/node_table.h"

namespace vin::treerules {

// Gives the analyser's tests a directory of their own and a tree loaded in it. LoadedTree::load
// writes both texts to files and reads them back with the real readers, first the nodes, then the
// rules, and creates the text store last, so it must succeed before a pass runs. A
// ScratchDirectory has to exist before load, or the files land in the caller's directory.
ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(dir_.path());
}

// The old directory is entered again before dir_ is destroyed, which happens after this body.
ScratchDirectory::~ScratchDirectory() { std::filesystem::current_path(previous_); }

std::string DosLines(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string Table(std::initializer_list<std::string_view> lines) {
  std::string table;
  for (std::string_view line : lines) {
    // Every blank becomes a TAB, so a field given here cannot contain a blank.
    for (char c : line) table += c == ' ' ? '\t' : c;
    table += '\n';
  }
  return table;
}

std::string Rules(std::initializer_list<std::string_view> lines) {
  std::string rules;
  for (std::string_view line : lines) {
    rules += line;
    rules += '\n';
  }
  return rules;
}

bool LoadedTree::load(std::string_view table, std::string_view ruleText) {
  WriteFileText("table.txt", DosLines(table));
  WriteFileText(kRuleFileName, DosLines(ruleText));
  NodeTableResult result = readNodeTable("table.txt", store);
  if (!result.ok) return false;
  nodeCount = result.nodeCount;
  if (!readRuleFile(kRuleFileName, rules).ok) return false;
  return store.createTexts();
}

NodeRecord LoadedTree::node(int32_t n) {
  NodeRecord record;
  if (!store.readNode(n, record)) IOResult();
  return record;
}

std::string LoadedTree::text(int32_t index) {
  std::string result;
  if (!store.readText(index, result)) IOResult();
  return result;
}

}  // namespace vin::treerules
