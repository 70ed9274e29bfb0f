// The texts the passes attach to nodes: argument lists such as +FA2-12;15, whose items are node
// numbers with place tags glued in front, and B texts that carry a head of conversion tags
// before a "%" (+SE2-+jai-%3;7). These are the ways to build and take them apart.
#ifndef VIN_TREERULES_LIST_TEXT_H_
#define VIN_TREERULES_LIST_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace vin::treerules {

// The sflag key of a node whose argument children are parts that fill the same places (the
// connected termsets), and the marks its S text puts in front of each part's first item: the
// place count is remembered at the first part and goes back there at every later one.
inline constexpr std::string_view kPartsKey = "parts";
inline constexpr std::string_view kGroupStartMark = "+set-";
inline constexpr std::string_view kPartStartMark = "+again-";

// The join rule: a piece goes straight after an empty text or a tag (a text ending in "-"),
// after a ";" otherwise. An empty piece leaves the text as it is. The result is kept to 80
// characters.
std::string joinPiece(std::string_view text, std::string_view piece);

struct HeadAndRest {
  std::string head;
  std::string rest;
};
// Splits at the first "%"; without one the head is empty and the rest is the whole text.
HeadAndRest splitHead(std::string_view text);

struct ListItem {
  bool done = false;
  std::string item;
  int32_t number = 0;
  std::string tags;
  size_t next = 0;
};
// Reads the item that begins at position `start` (1-based) of a list. Items run to the next ";".
// Inside an item "+" opens a tag and "-" closes it; tag characters go to `tags`, the others to
// the digits of `number` (0 when they are not a whole integer).
ListItem nextItem(std::string_view text, size_t start);

struct TagAndRest {
  std::string tag;
  std::string rest;
};
// The first tag of a tag list without its "+" and "-", and the list after it; both empty when
// the list holds no "-".
TagAndRest nextTag(std::string_view tags);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_LIST_TEXT_H_
