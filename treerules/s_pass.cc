// The S pass. Nodes go in ascending order, so each child (a smaller number) has its S text
// before its parent is looked at; a parent takes over its children's lists rather than naming
// itself, and a tag child glues its tag to the front of what follows.
#include "treerules/s_pass.h"

#include <string>

#include "treerules/list_text.h"
#include "treerules/look_ahead.h"

namespace vin::treerules {
namespace {

// Whether the node is an argument constituent or has one as a child; reads children in order
// only until the first one.
bool TakesPart(NodeStore& store, const NodeRecord& node, bool& takes) {
  takes = node.ruleClass.spass > 0;
  for (int k = 1; k <= node.childCount && !takes; ++k) {
    const NodeRecord* child = store.peekNode(node.child(k));
    if (child == nullptr) return false;
    takes = child->ruleClass.spass > 0;
  }
  return true;
}

}  // namespace

bool sPass(NodeStore& store, const RuleTables& rules, int32_t nodeCount) {
  store.useRules(rules);
  LookAhead lookAhead(rules, LookAheadKind::kPlace);
  NodeRecord node;
  std::string piece;
  for (int32_t i = 1; i <= nodeCount; ++i) {
    // Most nodes are leaves that take no part; those are looked at in place, not copied.
    const NodeRecord* held = store.peekNode(i);
    if (held == nullptr) return false;
    if (held->childCount == 0 && held->ruleClass.spass == 0) continue;
    node = *held;
    bool takes = false;
    if (!TakesPart(store, node, takes)) return false;
    if (!takes) continue;
    bool skip = false;
    int arguments = 0;
    std::string text;
    if (node.childCount == 0) {
      const FlagEntry* entry = sflagEntry(rules, node.word.view());
      skip = entry != nullptr && entry->key.view() == "skip";
    }
    // The parts of a connected termset fill the same places: the first part's terms are marked
    // where the group begins, and every later part's first term goes back there.
    const FlagEntry* own = sflagEntry(rules, node.ruleClass);
    bool parts = node.childCount > 0 && own != nullptr && own->key.view() == kPartsKey;
    bool groupMarked = false;
    bool cutOff = false;
    for (int k = 1; k <= node.childCount && !cutOff; ++k) {
      int32_t position = node.child(k);
      const NodeRecord* child = store.peekNode(position);
      if (child == nullptr) return false;
      piece.clear();
      if (child->ruleClass.spass > 0) {
        ++arguments;
        if (!store.readText(child->sText, piece)) return false;
        // A part with no untagged term leaves no item to carry the mark: the next part that
        // has one marks where the group began.
        if (parts && !piece.empty()) {
          piece.insert(0, groupMarked ? kPartStartMark : kGroupStartMark);
          groupMarked = true;
        }
      } else if (const FlagEntry* entry = sflagEntry(rules, child->ruleClass)) {
        std::string key = entry->key.str();
        if (key == lookAhead.lookKey() && !lookAhead.find(store, position, *child, key)) {
          return false;
        }
        if (key == "skip") {
          skip = true;
          cutOff = true;
        } else if (key == "stop") {
          cutOff = true;
        } else {
          piece = "+" + key + "-";
        }
      }
      text = joinPiece(text, piece);
    }
    if (text.empty() && arguments == 0 && !skip && node.ruleClass.spass > 0) {
      text = std::to_string(node.number);
    }
    if (text.empty()) continue;
    if (!store.storeText('S', text, node.sText) || !store.writeNode(node)) return false;
  }
  return true;
}

}  // namespace vin::treerules
