// The structure words of the language and their classes (selma'o), compiled in from
// data/cmavo-classes.tsv.
#ifndef VIN_PARSER_CMAVO_TABLE_H_
#define VIN_PARSER_CMAVO_TABLE_H_

#include <string_view>

#include "parser/word_class.h"

namespace vin::parser {

// The class of a structure word given in lower case without commas; false when the word is not
// a known structure word.
bool lookupCmavo(std::string_view word, WordClass* cls);

}  // namespace vin::parser

#endif  // VIN_PARSER_CMAVO_TABLE_H_
