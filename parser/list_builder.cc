// Gathering an unbounded list of children into nodes of at most twenty.
#include "parser/list_builder.h"

namespace vin::parser {

// Works like a counter in base kMaxChildren: a full level becomes one node whose handle carries
// into the level above, and finish folds the partly filled levels upward into one root. After 45
// handles, level 1 holds two nodes and level 0 five handles, which finish joins as a third node.
void ListBuilder::add(uint32_t handle) {
  size_t level = 0;
  while (true) {
    if (levels_.size() <= level) levels_.emplace_back();
    levels_[level].push_back(handle);
    if (levels_[level].size() < static_cast<size_t>(kMaxChildren)) return;
    handle = builder_->addNode(rule_, levels_[level].data(), levels_[level].size());
    levels_[level].clear();
    ++level;
  }
}

uint32_t ListBuilder::finish() {
  for (size_t level = 0;; ++level) {
    if (level >= levels_.size()) {
      levels_.clear();
      return builder_->addNode(rule_, nullptr, 0);
    }
    bool higher = false;
    for (size_t k = level + 1; k < levels_.size(); ++k) higher = higher || !levels_[k].empty();
    std::vector<uint32_t>& items = levels_[level];
    if (!higher) {
      uint32_t result = builder_->addNode(rule_, items.data(), items.size());
      levels_.clear();
      return result;
    }
    if (items.empty()) continue;
    // A lone handle moves up unwrapped, since a node around it would only add depth.
    uint32_t h =
        items.size() == 1 ? items[0] : builder_->addNode(rule_, items.data(), items.size());
    levels_[level + 1].push_back(h);
    items.clear();
  }
}

}  // namespace vin::parser
