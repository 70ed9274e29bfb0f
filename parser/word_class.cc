// Names of the word classes as they appear in the node table and in error messages.
#include "parser/word_class.h"

#include <array>

namespace vin::parser {

namespace {

constexpr std::array<std::string_view, kWordClassCount> kClassNames = {
#define VIN_NAME_ITEM(name) #name,
    VIN_SELMAHO_LIST(VIN_NAME_ITEM)
#undef VIN_NAME_ITEM
        "BRIVLA",
    "CMENE",
    "any-word",
    "anything",
    "CMAVO",
    "unlexable",
    "end of text",
};

}  // namespace

std::string_view className(WordClass cls) { return kClassNames[static_cast<int>(cls)]; }

bool classFromName(std::string_view name, WordClass* cls) {
  for (int i = 0; i < static_cast<int>(WordClass::BRIVLA); ++i) {
    if (kClassNames[i] == name) {
      *cls = static_cast<WordClass>(i);
      return true;
    }
  }
  return false;
}

}  // namespace vin::parser
