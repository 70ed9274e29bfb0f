// The descent of the look-aheads, with two guards the rule file or a broken node table could
// otherwise defeat: a leaf whose word maps to the look-ahead key itself would be searched again
// without end, and a child link that does not lead to a smaller node number (only a malformed
// node table has one) could lead round in a circle. Both end the search with "?".
#include "treerules/look_ahead.h"

#include <algorithm>

namespace vin::treerules {
namespace {

// The key of a search that found nothing.
constexpr std::string_view kNoMatch = "?";

}  // namespace

LookAhead::LookAhead(const RuleTables& rules, LookAheadKind kind)
    : rules_(rules),
      kind_(kind),
      prefix_(kind == LookAheadKind::kPlace ? "FA" : "SE"),
      lookKey_(kind == LookAheadKind::kPlace ? "FAlook" : "SElook") {
  chains_.reserve(kChainCount);
}

const FlagEntry* LookAhead::entryFor(std::string_view name) const {
  return kind_ == LookAheadKind::kPlace ? sflagEntry(rules_, name) : bflagEntry(rules_, name);
}

const FlagEntry* LookAhead::entryFor(RuleClass name) const {
  return kind_ == LookAheadKind::kPlace ? sflagEntry(rules_, name) : bflagEntry(rules_, name);
}

bool LookAhead::remembered(int32_t position, std::string& key) {
  for (Chain& chain : chains_) {
    if (std::binary_search(chain.nodes.begin(), chain.nodes.end(), position)) {
      key = chain.key;
      chain.lastUse = ++clock_;
      hit_ = &chain;
      return true;
    }
  }
  hit_ = nullptr;
  return false;
}

void LookAhead::remember(const std::vector<int32_t>& path, const std::string& key) {
  if (path.empty()) return;
  // `path` runs downwards, so its numbers fall; a chain keeps them rising.
  std::vector<int32_t> rising(path.rbegin(), path.rend());
  // Growing the chain that was hit keeps one chain per chain of the tree, as long as the nodes
  // found above it lie above all of it.
  if (hit_ != nullptr && hit_->key == key && !hit_->nodes.empty() &&
      rising.front() > hit_->nodes.back() && hit_->nodes.size() + rising.size() <= kChainCapacity) {
    hit_->nodes.insert(hit_->nodes.end(), rising.begin(), rising.end());
    return;
  }
  // Top-down, the nodes asked about next are the upper ones: keep those when the path is long.
  if (rising.size() > kChainCapacity) {
    rising.erase(rising.begin(), rising.end() - static_cast<std::ptrdiff_t>(kChainCapacity));
  }
  Chain* slot = nullptr;
  if (chains_.size() < kChainCount) {
    slot = &chains_.emplace_back();
  } else {
    slot = &*std::min_element(chains_.begin(), chains_.end(),
                              [](const Chain& a, const Chain& b) { return a.lastUse < b.lastUse; });
  }
  slot->nodes = std::move(rising);
  slot->key = key;
  slot->lastUse = ++clock_;
}

bool LookAhead::find(NodeStore& store, int32_t position, const NodeRecord& node,
                     std::string& found) {
  // A fixed field rather than a std::string: keys are at most 10 characters, and GCC 12 warns
  // wrongly (-Wrestrict) about assigning short literals to a std::string in this loop.
  FixedText<kFlagKeyCapacity> key;
  NodeRecord current = node;
  int32_t currentPosition = position;
  key = lookKey_;
  path_.clear();
  hit_ = nullptr;
  while (key.view() == lookKey_) {
    if (remembered(currentPosition, found)) {
      key = found;
      break;
    }
    path_.push_back(currentPosition);
    key = kNoMatch;
    if (current.childCount == 0) {
      if (const FlagEntry* entry = entryFor(current.word.view())) key = entry->key.view();
      if (key.view() == lookKey_) key = kNoMatch;
      break;
    }
    const NodeRecord* next = nullptr;
    int32_t nextPosition = 0;
    for (int k = 1; k <= current.childCount && key.view() == kNoMatch; ++k) {
      nextPosition = current.child(k);
      next = store.peekNode(nextPosition);
      if (next == nullptr) return false;
      const FlagEntry* entry = entryFor(next->ruleClass);
      if (entry != nullptr &&
          (entry->key.view().starts_with(prefix_) || entry->key.view() == "skip")) {
        key = entry->key.view();
      }
    }
    if (key.view() == lookKey_ && nextPosition >= currentPosition) {
      key = kNoMatch;
      break;
    }
    if (next != nullptr) current = *next;
    currentPosition = nextPosition;
  }
  found = key.str();
  remember(path_, found);
  return true;
}

}  // namespace vin::treerules
