// The in-memory tree builder: copies each finished statement out of the scratch tree.
#include "parser/parse_tree.h"

namespace vin::parser {

int32_t TreeCollector::addSubtree(const ParseTree& scratch, int32_t root) {
  // Children first, without recursion (trees can be deep).
  struct Frame {
    int32_t node;
    uint32_t next;
  };
  std::vector<Frame> work;
  std::vector<int32_t> done;
  work.push_back({root, 0});
  while (!work.empty()) {
    Frame& f = work.back();
    const TreeNode& n = scratch.nodes[f.node];
    if (n.kind == NodeKind::Inner && f.next < n.count) {
      int32_t child = scratch.children[n.first + f.next++];
      work.push_back({child, 0});
      continue;
    }
    if (n.kind != NodeKind::Inner) {
      tree.nodes.push_back(n);
    } else {
      uint32_t first = static_cast<uint32_t>(tree.children.size());
      size_t base = done.size() - n.count;
      for (size_t k = base; k < done.size(); ++k) tree.children.push_back(done[k]);
      done.resize(base);
      tree.nodes.push_back(TreeNode{n.rule, first, n.count, NodeKind::Inner, n.cls});
    }
    done.push_back(static_cast<int32_t>(tree.nodes.size() - 1));
    work.pop_back();
  }
  return done.back();
}

int32_t TreeCollector::addNode(std::string_view rule, const int32_t* kids, size_t count) {
  uint32_t first = static_cast<uint32_t>(tree.children.size());
  tree.children.insert(tree.children.end(), kids, kids + count);
  tree.nodes.push_back(
      TreeNode{rule, first, static_cast<uint32_t>(count), NodeKind::Inner, WordClass::End});
  return static_cast<int32_t>(tree.nodes.size() - 1);
}

int32_t TreeCollector::addLeaf(const TreeNode& leaf) {
  tree.nodes.push_back(leaf);
  return static_cast<int32_t>(tree.nodes.size() - 1);
}

}  // namespace vin::parser
