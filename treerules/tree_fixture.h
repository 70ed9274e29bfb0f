// Test support: each test runs in a fresh temporary directory (the analyser's work files have
// fixed names in the current directory), with helpers that load a node table and a rule file
// given as text and read back what the passes attached to a node.
#ifndef VIN_TREERULES_TREE_FIXTURE_H_
#define VIN_TREERULES_TREE_FIXTURE_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/scratch_dir.h"
#include "treerules/node_store.h"
#include "treerules/rule_file.h"

namespace vin::treerules {

// A scratch directory that is the current directory while it lives, since the analyser works
// in the current directory.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return dir_.path(); }

 private:
  ScratchDir dir_;
  std::string previous_;
};

// Lines of a node table or rule file written with CR LF ends, from lines given with "\n".
std::string DosLines(std::string_view text);

// A node table from lines written with blanks between the fields ("3 sumti 1 2"), and a rule file
// from its lines.
std::string Table(std::initializer_list<std::string_view> lines);
std::string Rules(std::initializer_list<std::string_view> lines);

// The passes run on a tree in either medium, and their tests on both.
inline constexpr StoreMedium kBothMedia[] = {StoreMedium::kFiles, StoreMedium::kMemory};
inline const char* MediumName(StoreMedium medium) {
  return medium == StoreMedium::kFiles ? "Files" : "Memory";
}

// A node table and rules loaded into the node file, the text store and the tables.
class LoadedTree {
 public:
  explicit LoadedTree(StoreMedium medium = StoreMedium::kFiles) : store(medium) {}

  // `table` and `rules` use "\t" between fields and "\n" between lines.
  bool load(std::string_view table, std::string_view rules);
  NodeRecord node(int32_t n);
  std::string text(int32_t index);
  std::string sText(int32_t n) { return text(node(n).sText); }
  std::string bText(int32_t n) { return text(node(n).bText); }

  NodeStore store;
  RuleTables rules;
  int32_t nodeCount = 0;
};

}  // namespace vin::treerules

#endif  // VIN_TREERULES_TREE_FIXTURE_H_
