// The tree the parser builds: nodes with a rule name, and leaves that are the words of the text
// or the terminators the parser restored. Children are stored in one shared array, so a tree is
// a few flat vectors however large the text is.
#ifndef VIN_PARSER_PARSE_TREE_H_
#define VIN_PARSER_PARSE_TREE_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "parser/word_class.h"

namespace vin::parser {

// The consumer of the node table takes at most this many children per node.
constexpr int kMaxChildren = 20;

enum class NodeKind : uint8_t { Inner, Word, Restored };

struct TreeNode {
  std::string_view rule;  // rule name, or for a leaf its word class
  uint32_t first;         // Inner: index of the first child in `children`; Word: part index
  uint32_t count;         // Inner: number of children
  NodeKind kind;
  WordClass cls;  // Restored: the terminator's class
};

struct ParseTree {
  std::vector<TreeNode> nodes;
  std::vector<int32_t> children;
  int32_t root = -1;

  void clear() {
    nodes.clear();
    children.clear();
    root = -1;
  }
};

// The word a restored terminator shows: its class in capitals, with h written as an apostrophe
// ("KU'O" for KUhO).
std::string_view restoredWord(WordClass cls);

// Where the parser puts the finished parts of the tree, statement by statement, so that the
// node table can be written while the text is read and memory follows the longest statement.
// Handles name finished nodes; they are the builder's own (node numbers for the node table).
class TreeBuilder {
 public:
  virtual ~TreeBuilder() = default;
  // A finished subtree of the scratch tree.
  virtual int32_t addSubtree(const ParseTree& scratch, int32_t root) = 0;
  // A node over finished nodes, at most kMaxChildren of them.
  virtual int32_t addNode(std::string_view rule, const int32_t* kids, size_t count) = 0;
  // A word leaf.
  virtual int32_t addLeaf(const TreeNode& leaf) = 0;
  // The root has been added.
  virtual void finish(int32_t root) = 0;
};

// Keeps the whole tree in memory (for the bracketed output and for tests).
class TreeCollector : public TreeBuilder {
 public:
  int32_t addSubtree(const ParseTree& scratch, int32_t root) override;
  int32_t addNode(std::string_view rule, const int32_t* kids, size_t count) override;
  int32_t addLeaf(const TreeNode& leaf) override;
  void finish(int32_t root) override { tree.root = root; }

  ParseTree tree;
};

}  // namespace vin::parser

#endif  // VIN_PARSER_PARSE_TREE_H_
