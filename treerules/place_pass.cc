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
    if (next.tag.starts_with("SE")) {
      other = IntegerOrZero(std::string_view(next.tag).substr(2));
    } else if (next.tag != "jai") {
      continue;  // the B pass puts only SE and jai tags into a head
    }
    for (PlacedItem& item : items) {
      if (item.place == 1) {
        item.place = other;
      } else if (item.place == other) {
        item.place = 1;
      }
    }
  }
}

}  // namespace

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

bool placePass(NodeStore& store, int32_t nodeCount) {
  NodeRecord leaf;
  NodeRecord argument;
  std::string text;
  std::string annotation;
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
      annotation += leaf.word.view();
      annotation += '-';
      annotation += std::to_string(item.place);
      annotation = std::string(CutText(annotation, kBuiltTextCapacity));
      if (!store.storeText('S', annotation, argument.sText)) return false;
      argument.placeMark = '*';
      if (!store.writeNode(argument)) return false;
    }
  }
  return true;
}

}  // namespace vin::treerules
