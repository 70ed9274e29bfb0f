// The in-memory tree builder: copies each finished statement out of the scratch tree.
#include "parser/parse_tree.h"

namespace vin::parser {

uint32_t TreeCollector::addSubtree(const ParseTree& scratch, NodeRef root) {
  if (!isInner(root)) return root;  // a leaf means the same in every tree
  // Children first, without recursion (trees can be deep).
  work_.clear();
  done_.clear();
  work_.push_back({root, 0});
  while (!work_.empty()) {
    Frame& f = work_.back();
    uint32_t count = scratch.childCount(f.node);
    if (f.next < count) {
      NodeRef child = scratch.children(f.node)[f.next++];
      if (isInner(child))
        work_.push_back({child, 0});
      else
        done_.push_back(child);
      continue;
    }
    size_t base = done_.size() - count;
    NodeRef copy = tree.addNode(scratch.rule(f.node), done_.data() + base, count);
    done_.resize(base);
    done_.push_back(copy);
    work_.pop_back();
  }
  return done_.back();
}

}  // namespace vin::parser
