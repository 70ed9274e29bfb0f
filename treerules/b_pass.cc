// The B pass. Nodes go from the root down (descending numbers), so a node has received its
// list and marker from its parent before its own turn. A node has room for two targets: a split
// that would need a third is passed over and the two targets keep what they have.
#include "treerules/b_pass.h"

#include <array>
#include <string>

#include "common/text.h"
#include "treerules/capacity.h"
#include "treerules/list_text.h"
#include "treerules/look_ahead.h"

namespace vin::treerules {
namespace {

constexpr int kMaxTargets = 2;

struct Target {
  int32_t node = 0;
  char marker = ' ';
};

// What the children of one distributing node decide.
struct Distribution {
  char marker = ' ';
  std::array<Target, kMaxTargets> targets{};
  int inUse = 1;
  bool skip = false;
  std::string tags;
  int32_t breakAt = 0;

  Target& current() { return targets[static_cast<size_t>(inUse - 1)]; }
};

bool IsIfKeyFor(std::string_view key, char marker) {
  return key.size() >= 3 && key.starts_with("if") && key[2] == marker;
}

// The marker of a node: as stored, unless its own "setX" key gives X.
char MarkerOf(const RuleTables& rules, const NodeRecord& node) {
  const FlagEntry* entry = bflagEntry(rules, node.ruleClass);
  if (entry != nullptr && entry->key.view().starts_with("set")) {
    return entry->key.size() > 3 ? entry->key[3] : ' ';
  }
  return node.bMark;
}

bool TakesPart(NodeStore& store, const RuleTables& rules, const NodeRecord& node, char marker,
               bool& takes) {
  takes = node.ruleClass.bpass > 0;
  for (int k = 1; k <= node.childCount && !takes; ++k) {
    const NodeRecord* child = store.peekNode(node.child(k));
    if (child == nullptr) return false;
    if (child->ruleClass.bpass > 0) {
      takes = true;
    } else if (static_cast<unsigned char>(marker) > 32) {
      const FlagEntry* entry = bflagEntry(rules, child->ruleClass);
      takes = entry != nullptr && IsIfKeyFor(entry->key.view(), marker);
    }
  }
  return true;
}

void StartTarget(Distribution& d, int32_t child, bool changeBreak) {
  // Two targets are all a node has room for.
  if (!d.skip && d.inUse == kMaxTargets) return;
  if (!d.skip) ++d.inUse;
  d.current() = Target();
  if (changeBreak) d.breakAt = child;
  d.skip = false;
}

// `tagNode` is the tag that follows a jai (jai gau), 0 when there is none.
bool DistributionStep(NodeStore& store, LookAhead& lookAhead, Distribution& d, int32_t position,
                      const NodeRecord& child, std::string key, int32_t tagNode) {
  if (key == lookAhead.lookKey() && !d.skip && !lookAhead.find(store, position, child, key)) {
    return false;
  }
  if (key == "skip") {
    d.skip = true;
    d.current() = Target();
  }
  if (key.starts_with("SE") && !d.skip) {
    d.tags = std::string(CutText(d.tags + "+" + key + "-", kBuiltTextCapacity));
  }
  if (key == "jai" && !d.skip) {
    // A tagged jai carries the tag's node number, where the place pass finds what place the
    // argument it brings to the front fills.
    std::string jai = tagNode > 0 ? key + std::to_string(tagNode) : key;
    d.tags = std::string(CutText("+" + jai + "-" + d.tags, kBuiltTextCapacity));
  }
  if (key == "break") StartTarget(d, position, true);
  if (key == "distrib") StartTarget(d, position, false);
  if (IsIfKeyFor(key, d.marker)) {
    if (!d.skip) d.current().node = position;
    d.current().marker = d.marker;
  }
  return true;
}

bool Deliver(NodeStore& store, const Target& target, const std::string& text) {
  if (target.node <= 0 || text.empty()) return true;
  int32_t index = 0;
  NodeRecord node;
  if (!store.storeText('B', text, index) || !store.readNode(target.node, node)) return false;
  node.bText = index;
  node.bMark = target.marker;
  return store.writeNode(node);
}

}  // namespace

bool bPass(NodeStore& store, const RuleTables& rules, int32_t nodeCount) {
  store.useRules(rules);
  LookAhead lookAhead(rules, LookAheadKind::kConversion);
  NodeRecord node;
  std::string text;
  for (int32_t i = nodeCount; i >= 1; --i) {
    // Most nodes are leaves that take no part; those are looked at in place, not copied.
    const NodeRecord* held = store.peekNode(i);
    if (held == nullptr) return false;
    if (held->childCount == 0 && held->ruleClass.bpass == 0) continue;
    node = *held;
    Distribution d;
    d.marker = MarkerOf(rules, node);
    bool takes = false;
    if (!TakesPart(store, rules, node, d.marker, takes)) return false;
    if (!takes) continue;
    if (!store.readText(node.bText, text)) return false;
    if (node.childCount == 0) {
      if (text.empty()) continue;
      node.bMark = '*';
      if (!store.writeNode(node)) return false;
      continue;
    }
    HeadAndRest received = splitHead(text);
    if (!store.readText(node.sText, text)) return false;
    std::string list = joinPiece(received.rest, text);
    for (int k = 1; k <= node.childCount; ++k) {
      int32_t position = node.child(k);
      const NodeRecord* child = store.peekNode(position);
      if (child == nullptr) return false;
      if (child->ruleClass.bpass > 0 && !d.skip) {
        d.current().node = position;
      } else if (const FlagEntry* entry = bflagEntry(rules, child->ruleClass)) {
        int32_t tagNode = 0;
        if (entry->key.view() == "jai" && k < node.childCount) {
          const NodeRecord* next = store.peekNode(node.child(k + 1));
          if (next == nullptr) return false;
          // A tag is a node of its own (tag(gau)), never a bare word such as a converter.
          if (next->ruleClass.bpass == 0 && next->childCount > 0) tagNode = node.child(k + 1);
          // The look at the next child may have moved the store's copy of this one.
          child = store.peekNode(position);
          if (child == nullptr) return false;
        }
        if (!DistributionStep(store, lookAhead, d, position, *child, entry->key.str(), tagNode)) {
          return false;
        }
      }
    }
    std::string tags(CutText(received.head + d.tags, kBuiltTextCapacity));
    if (list.empty() && tags.empty()) continue;
    std::string part1;
    std::string part2;
    if (d.breakAt > 0) {
      for (ListItem item = nextItem(list, 1); !item.done; item = nextItem(list, item.next)) {
        if (item.number == 0) continue;
        std::string& part = item.number < d.breakAt ? part1 : part2;
        if (!part.empty()) part += ';';
        part += item.item;
      }
    } else {
      part1 = list;
      part2 = list;
    }
    if (!tags.empty()) part1 = tags + "%" + part1;
    part1 = std::string(CutText(part1, kBuiltTextCapacity));
    part2 = std::string(CutText(part2, kBuiltTextCapacity));
    if (!Deliver(store, d.targets[0], part1)) return false;
    if (d.inUse == kMaxTargets && !Deliver(store, d.targets[1], part2)) return false;
  }
  return true;
}

}  // namespace vin::treerules
