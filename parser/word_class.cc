// Names of the word classes as they appear in the node table and in error messages.
#include "parser/word_class.h"

namespace vin::parser {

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
