// The parser's node table held in a few bytes a node while the rest of the pipeline runs: a
// book's table is about twenty times its text, and the analysis needs of a node only its rule,
// its word or children and nothing of the layout. Read a line at a time as the table passes.
#ifndef VIN_GLOSS_NODE_STORE_H_
#define VIN_GLOSS_NODE_STORE_H_

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vin::gloss {

class NodeStore {
 public:
  // A node as the walk reads it; the word points into the store.
  struct Node {
    uint32_t number = 0;
    uint32_t rule = 0;  // into rules()
    bool leaf = false;
    std::string_view word;
    uint32_t childCount = 0;
    size_t children = 0;  // where the children's numbers begin, for nextChild
  };

  // False once a line did not follow the format: nodes numbered 1, 2, ... in order, each with a
  // tab after its number and rule, then either a word or its children's numbers, each child
  // numbered below it and the child of no other node. Every later line is then ignored.
  bool addLine(std::string_view line);
  // Whether the table was read whole and holds a node.
  bool readable() const { return ok_ && count_ > 0; }

  uint32_t size() const { return count_; }  // nodes 1..size()
  uint32_t leaves() const { return leaves_; }
  Node node(uint32_t number) const;
  // The next child of a node read with node(), each call taking one.
  uint32_t nextChild(Node& node) const;
  std::string_view rule(const Node& node) const { return rules_[node.rule]; }
  const std::vector<std::string_view>& rules() const { return rules_; }

 private:
  uint64_t readVarint(size_t& at) const;
  void putVarint(uint64_t value);
  void skipNode(size_t& at) const;

  // Each node: varint (rule << 1 | leaf), then the word's length and bytes, or the child count
  // and each child as its distance below the node.
  std::string bytes_;
  // Where every 4th node begins: a node is found by skipping at most three.
  std::vector<uint32_t> starts_;
  std::vector<bool> used_ = {false};  // numbers that are some node's child; 0 is no node
  uint32_t count_ = 0;
  uint32_t leaves_ = 0;
  bool ok_ = true;
  std::deque<std::string> ruleNames_;
  std::vector<std::string_view> rules_;
  std::unordered_map<std::string_view, uint32_t> ruleIndex_;
  std::vector<uint32_t> children_;  // scratch for one line
};

}  // namespace vin::gloss

#endif  // VIN_GLOSS_NODE_STORE_H_
