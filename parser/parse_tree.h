// The tree the parser builds: nodes with a rule name, and leaves that are the words of the text
// or the terminators the parser restored. Children are stored in one shared array, so a tree is
// a few flat vectors however large the text is.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "word_class.h"

// The consumer of the node table takes at most this many children per node.
constexpr int kMaxChildren = 20;

enum class NodeKind : uint8_t { Inner, Word, Restored };

struct TreeNode {
  std::string_view rule;   // rule name, or for a leaf its word class
  uint32_t first;          // Inner: index of the first child in `children`; Word: part index
  uint32_t count;          // Inner: number of children
  NodeKind kind;
  WordClass cls;           // Restored: the terminator's class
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
