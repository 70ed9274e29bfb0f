// Reading "$word N" place references.
#include "tools/datagen/compound_places.h"

#include "tools/datagen/place_keyword.h"

namespace vin::datagen {
namespace {

// A single pass turns each "$word N" outside brackets into a word and a number, in the order
// written. References that are shared or malformed add nothing, so the next good one takes the
// next index.
bool isWordLetter(char c) { return (c >= 'a' && c <= 'z') || c == '\''; }

}  // namespace

std::vector<PlaceReference> compoundPlaces(std::string_view places) {
  std::vector<PlaceReference> refs;
  int depth = 0;
  for (size_t i = 0; i < places.size(); ++i) {
    char c = places[i];
    if (c == '(' || c == '[') ++depth;
    // Without the depth test a stray closing bracket would make the depth negative, and the next
    // remark would then be read as places.
    if ((c == ')' || c == ']') && depth > 0) --depth;
    if (c != '$' || depth > 0) continue;
    size_t at = i + 1;
    bool shared = at < places.size() && (places[at] == '=' || places[at] == '&');
    if (shared) ++at;
    size_t wordStart = at;
    while (at < places.size() && isWordLetter(places[at])) ++at;
    if (at == wordStart || at >= places.size()) continue;
    char digit = places[at];
    if (digit < '1' || digit > '0' + kMaxPlaces) continue;
    // A second digit drops the reference whole, so "$klama12" is not read as place 1.
    if (at + 1 < places.size() && places[at + 1] >= '0' && places[at + 1] <= '9') continue;
    if (!shared) {
      refs.push_back({std::string(places.substr(wordStart, at - wordStart)), digit - '0'});
    }
    i = at;
  }
  return refs;
}

}  // namespace vin::datagen
