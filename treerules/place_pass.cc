// The place pass. Places are numbered from 1 after the predicate word; an argument in front of
// it (a smaller node number) starts the count at 0 so that it takes place 1. Places are kept as
// 64-bit numbers in a list of the places taken, so an FA tag with a large number followed by
// untagged arguments pushes the places up as far as it needs without a fixed table to overflow.
#include "treerules/place_pass.h"

#include <algorithm>

#include "common/text.h"
#include "treerules/capacity.h"
#include "treerules/decimal.h"
#include "treerules/list_text.h"

namespace vin::treerules {
namespace {

bool Taken(const std::vector<int64_t>& taken, int64_t place) {
  return std::find(taken.begin(), taken.end(), place) != taken.end();
}

// Takes a termset mark off the front of an item's tags.
bool TakeMark(std::string& tags, std::string_view mark) {
  if (!tags.starts_with(mark)) return false;
  tags.erase(0, mark.size());
  return true;
}

void NumberPlaces(int32_t leafNumber, std::vector<PlacedItem>& items) {
  std::vector<int64_t> taken;
  int64_t current = items.front().node > leafNumber ? 1 : 0;
  // Where the last connected termset began. One is remembered at a time: a group nested at
  // the start of a part begins where that part does, so only a group inside a part and not at
  // its start would need more.
  std::vector<int64_t> groupTaken;
  int64_t groupStart = current;
  for (PlacedItem& item : items) {
    item.place = 0;
    for (;;) {
      if (TakeMark(item.tags, kPartStartMark)) {
        current = groupStart;
        taken = groupTaken;
      } else if (TakeMark(item.tags, kGroupStartMark)) {
        groupStart = current;
        groupTaken = taken;
      } else {
        break;
      }
    }
    if (!item.tags.empty()) {
      if (item.tags.size() < 3 || item.tags.compare(1, 2, "FA") != 0) continue;
      // The tag's text between "FA" and the closing "-".
      std::string_view value;
      if (item.tags.size() > 4) value = std::string_view(item.tags).substr(3, item.tags.size() - 4);
      value = CutText(value, kFlagKeyCapacity);
      if (value == "fai") continue;
      item.place = IntegerOrZero(value);
      current = item.place;
      taken.push_back(current);
      continue;
    }
    ++current;
    while (Taken(taken, current)) ++current;
    item.place = current;
    taken.push_back(current);
  }
}

void ApplyConversions(std::string head, std::vector<PlacedItem>& items) {
  while (!head.empty()) {
    TagAndRest next = nextTag(head);
    head = next.rest;
    int64_t other = 0;
    int32_t tagNode = 0;
    if (next.tag.starts_with("SE")) {
      other = IntegerOrZero(std::string_view(next.tag).substr(2));
    } else if (next.tag.starts_with("jai")) {
      tagNode = static_cast<int32_t>(IntegerOrZero(std::string_view(next.tag).substr(3)));
    } else {
      continue;  // the B pass puts only SE and jai tags into a head
    }
    for (PlacedItem& item : items) {
      // A place a tagged jai gave is the tag's, no place of the predicate inside: conversions
      // further in do not reach it.
      if (item.tagNode > 0) continue;
      if (item.place == 1) {
        item.place = other;
        item.tagNode = tagNode;
      } else if (item.place == other) {
        item.place = 1;
      }
    }
  }
}

// The leaves below a tag in text order; a tag holds a few words, so a small bound is plenty
// and keeps a malformed table from running long.
constexpr size_t kTagLeafCapacity = 8;

bool TagLeaves(NodeStore& store, int32_t position, int depth, std::vector<NodeRecord>& leaves) {
  if (leaves.size() >= kTagLeafCapacity || depth > kMaxChildren) return true;
  NodeRecord node;
  if (!store.readNode(position, node)) return false;
  if (node.childCount == 0) {
    leaves.push_back(node);
    return true;
  }
  for (int k = 1; k <= node.childCount; ++k) {
    // Only a malformed table links a node to one that does not come before it.
    if (node.child(k) >= position) continue;
    if (!TagLeaves(store, node.child(k), depth + 1, leaves)) return false;
  }
  return true;
}

// "gasnu-1" with the conversion `other` (2 for se): places 1 and `other` trade.
std::string Converted(std::string_view key, int64_t other) {
  size_t dash = key.rfind('-');
  if (other <= 1 || dash == std::string_view::npos) return std::string(key);
  int64_t place = IntegerOrZero(key.substr(dash + 1));
  if (place == 1) {
    place = other;
  } else if (place == other) {
    place = 1;
  }
  return std::string(key.substr(0, dash + 1)) + std::to_string(place);
}

}  // namespace

bool tagPlace(NodeStore& store, const RuleTables& rules, int32_t tagNode, std::string& place) {
  place.clear();
  std::vector<NodeRecord> leaves;
  if (tagNode <= 0 || !TagLeaves(store, tagNode, 0, leaves)) return tagNode <= 0;
  int64_t other = 0;
  for (const NodeRecord& leaf : leaves) {
    // A conversion in the tag (se gau) turns the modal's places as se turns a predicate's.
    const FlagEntry* conversion = bflagEntry(rules, leaf.word.view());
    if (conversion != nullptr && conversion->key.view().starts_with("SE") && other == 0) {
      other = IntegerOrZero(conversion->key.view().substr(2));
      continue;
    }
    // The first tense or modal word decides; anything else first (to'e gau: the opposite
    // relation) names no place a reader could take for the tag's.
    const FlagEntry* entry = tflagEntry(rules, leaf.word.view());
    if (entry == nullptr) entry = tflagEntry(rules, leaf.rule.view());
    if (entry == nullptr) return true;
    std::string key = entry->key.view() == kOwnPlaceKey ? leaf.word.str() + "-1" : entry->key.str();
    place = Converted(key, other);
    return true;
  }
  return true;
}

std::vector<PlacedItem> placeArguments(int32_t leafNumber, std::string_view bText) {
  HeadAndRest split = splitHead(bText);
  std::vector<PlacedItem> items;
  for (ListItem item = nextItem(split.rest, 1); !item.done;
       item = nextItem(split.rest, item.next)) {
    if (item.number <= 0) continue;
    items.push_back({item.number, item.tags, 0});
  }
  if (items.empty()) return items;
  std::stable_sort(items.begin(), items.end(),
                   [](const PlacedItem& a, const PlacedItem& b) { return a.node < b.node; });
  items.erase(
      std::unique(items.begin(), items.end(),
                  [](const PlacedItem& a, const PlacedItem& b) { return a.node == b.node; }),
      items.end());
  NumberPlaces(leafNumber, items);
  ApplyConversions(split.head, items);
  return items;
}

bool placePass(NodeStore& store, const RuleTables& rules, int32_t nodeCount) {
  NodeRecord leaf;
  NodeRecord argument;
  std::string text;
  std::string annotation;
  std::string place;
  for (int32_t i = 1; i <= nodeCount; ++i) {
    const NodeRecord* held = store.peekNode(i);
    if (held == nullptr) return false;
    if (held->bMark != '*') continue;
    leaf = *held;
    if (!store.readText(leaf.bText, text)) return false;
    for (const PlacedItem& item : placeArguments(leaf.number, text)) {
      if (!store.readNode(item.node, argument)) return false;
      annotation.clear();
      if (argument.placeMark == '*' && !store.readText(argument.sText, annotation)) return false;
      if (!annotation.empty()) annotation += '/';
      if (!tagPlace(store, rules, item.tagNode, place)) return false;
      if (place.empty()) {
        place = leaf.word.view();
        place += '-';
        place += std::to_string(item.place);
      }
      annotation += place;
      annotation = std::string(CutText(annotation, kBuiltTextCapacity));
      if (!store.storeText('S', annotation, argument.sText)) return false;
      argument.placeMark = '*';
      if (!store.writeNode(argument)) return false;
    }
  }
  return true;
}

}  // namespace vin::treerules
