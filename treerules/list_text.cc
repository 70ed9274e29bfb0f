// Building and reading argument lists and tag heads.
#include "treerules/list_text.h"

#include "common/text.h"
#include "treerules/capacity.h"
#include "treerules/decimal.h"

namespace vin::treerules {

// Builds lists by appending pieces and takes them apart again by position, each call returning
// fresh strings and keeping no state. A caller walks a list by passing the `next` of one item as
// the `start` of the following one, then peels that item's `tags` with nextTag.
std::string joinPiece(std::string_view text, std::string_view piece) {
  std::string joined(text);
  if (!piece.empty()) {
    if (!joined.empty() && joined.back() != '-') joined += ';';
    joined += piece;
  }
  return std::string(CutText(joined, kBuiltTextCapacity));
}

HeadAndRest splitHead(std::string_view text) {
  size_t percent = text.find('%');
  if (percent == std::string_view::npos) return {"", std::string(text)};
  return {std::string(text.substr(0, percent)), std::string(text.substr(percent + 1))};
}

ListItem nextItem(std::string_view text, size_t start) {
  ListItem result;
  // A trailing ";" gives no empty item: for "3;" the first `next` is 3, already past the end.
  if (start < 1 || start > text.size()) {
    result.done = true;
    return result;
  }
  std::string_view from = text.substr(start - 1);
  std::string_view item = from.substr(0, from.find(';'));
  result.item = item;
  result.next = start + item.size() + 1;
  std::string digits;
  bool inTag = false;
  for (char c : item) {
    if (c == '+') inTag = true;
    if (inTag || c == '-') {
      result.tags += c;
    } else if (digits.size() < kItemDigitCapacity) {
      digits += c;
    }
    if (c == '-') inTag = false;
  }
  result.number = IntegerOrZero(digits);
  return result;
}

TagAndRest nextTag(std::string_view tags) {
  size_t dash = tags.find('-');
  if (dash == std::string_view::npos) return {};
  TagAndRest result;
  // With the dash at 0, dash - 1 would wrap round and take the rest of the text.
  if (dash > 1) result.tag = tags.substr(1, dash - 1);
  result.rest = tags.substr(dash + 1);
  return result;
}

}  // namespace vin::treerules
