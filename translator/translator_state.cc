// The shared references of the translator's records.
#include "translator/translator_state.h"

namespace vin {

bool SortsAboveBlanks(std::string_view text) {
  return CompareText(text, BlankLine().substr(0, kRowCapacity)) > 0;
}

bool IsBlankLabel(std::string_view label) { return CompareText(label, BlankLine()) <= 0; }

}  // namespace vin
