// The tree the parser builds: nodes with a rule name, and leaves that are the words of the text
// or the terminators the parser restored. The tree of a statement is one array of 4-byte cells:
// an inner node is a header cell followed by its children's references, and a leaf is no more
// than a reference (the word's part, or the restored terminator's class), so a statement of the
// whole text takes a few bytes per node.
#ifndef VIN_PARSER_PARSE_TREE_H_
#define VIN_PARSER_PARSE_TREE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "parser/chunked_array.h"
#include "parser/rule_name.h"
#include "parser/word_class.h"

namespace vin::parser {

// The consumer of the node table takes at most this many children per node.
constexpr int kMaxChildren = 20;

// An item of a tree: below kWordLeafBit an inner node (the index of its header cell); with that
// bit, a word leaf (the index of its part); at kRestoredBase and above, a restored terminator
// (its class). Texts large enough to reach these bounds (two thousand million parts or cells)
// exceed what any part of the system keeps in 32 bits long before.
using NodeRef = uint32_t;
constexpr NodeRef kNoNode = 0xFFFFFFFFu;
constexpr NodeRef kWordLeafBit = 0x80000000u;
constexpr NodeRef kRestoredBase = 0xFFFFFF00u;
static_assert(kRestoredBase + kWordClassCount < kNoNode);

constexpr bool isInner(NodeRef r) { return r < kWordLeafBit; }
constexpr bool isWordLeaf(NodeRef r) { return r >= kWordLeafBit && r < kRestoredBase; }
constexpr bool isRestoredLeaf(NodeRef r) { return r >= kRestoredBase && r != kNoNode; }
constexpr NodeRef wordLeaf(uint32_t part) { return kWordLeafBit | part; }
constexpr uint32_t leafPart(NodeRef r) { return r & ~kWordLeafBit; }
constexpr NodeRef restoredLeaf(WordClass c) { return kRestoredBase + static_cast<uint32_t>(c); }
constexpr WordClass restoredClass(NodeRef r) { return static_cast<WordClass>(r - kRestoredBase); }

struct ParseTree {
  // A header cell: the rule name in bits 0-7, the number of children in bits 8-12, and in bits
  // 13-31 the room the memo uses to keep how many tokens the construct that built the node took.
  static constexpr uint32_t kCountShift = 8;
  static constexpr uint32_t kSpanShift = 13;
  static constexpr uint32_t kSpanLimit = (1u << (32 - kSpanShift)) - 1;
  static_assert(kRuleNameLimit <= (1u << kCountShift));
  static_assert(kMaxChildren < (1 << (kSpanShift - kCountShift)));

  ChunkedArray<uint32_t, 14> cells;
  NodeRef root = kNoNode;

  // A node over `count` items, at most kMaxChildren (none for an empty text).
  NodeRef addNode(RuleName rule, const NodeRef* kids, size_t count) {
    size_t at = cells.appendTogether(count + 1);
    uint32_t* c = &cells[at];
    c[0] = rule.id() | static_cast<uint32_t>(count) << kCountShift;
    for (size_t k = 0; k < count; ++k) c[k + 1] = kids[k];
    return static_cast<NodeRef>(at);
  }
  RuleName rule(NodeRef n) const { return RuleName::fromId(cells[n] & 0xFF); }
  uint32_t childCount(NodeRef n) const { return (cells[n] >> kCountShift) & 0x1F; }
  // The children lie side by side after the header.
  const NodeRef* children(NodeRef n) const { return &cells[n] + 1; }
  void setChild(NodeRef n, uint32_t k, NodeRef child) { cells[n + 1 + k] = child; }
  // Gives a node `count` children instead of its own, no more than it has.
  void keepChildren(NodeRef n, const NodeRef* kids, uint32_t count) {
    for (uint32_t k = 0; k < count; ++k) setChild(n, k, kids[k]);
    cells[n] = (cells[n] & ~(0x1Fu << kCountShift)) | count << kCountShift;
  }

  uint32_t span(NodeRef n) const { return cells[n] >> kSpanShift; }
  void setSpan(NodeRef n, uint32_t span) {
    cells[n] = (cells[n] & ((1u << kSpanShift) - 1)) | span << kSpanShift;
  }

  void clear() {
    cells.clear();
    root = kNoNode;
  }
};

// The word a restored terminator shows: its class in capitals, with h written as an apostrophe
// ("KU'O" for KUhO).
std::string_view restoredWord(WordClass cls);

// Where the parser puts the finished parts of the tree, statement by statement, so that the
// node table can be written while the text is read and memory follows the longest statement.
// Handles name finished items; they are the builder's own (node numbers for the node table).
class TreeBuilder {
 public:
  virtual ~TreeBuilder() = default;
  // A finished subtree of the scratch tree (an inner node or a leaf).
  virtual uint32_t addSubtree(const ParseTree& scratch, NodeRef root) = 0;
  // A node over finished items, at most kMaxChildren of them.
  virtual uint32_t addNode(RuleName rule, const uint32_t* kids, size_t count) = 0;
  // The root has been added.
  virtual void finish(uint32_t root) = 0;
};

// Keeps the whole tree in memory (for the bracketed output and for tests). Its handles are
// references into `tree`.
class TreeCollector final : public TreeBuilder {
 public:
  uint32_t addSubtree(const ParseTree& scratch, NodeRef root) override;
  uint32_t addNode(RuleName rule, const uint32_t* kids, size_t count) override {
    return tree.addNode(rule, kids, count);
  }
  void finish(uint32_t root) override { tree.root = root; }

  ParseTree tree;

 private:
  struct Frame {
    NodeRef node;
    uint32_t next;
  };
  std::vector<Frame> work_;
  std::vector<NodeRef> done_;
};

}  // namespace vin::parser

#endif  // VIN_PARSER_PARSE_TREE_H_
