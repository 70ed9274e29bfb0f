// The structure words of the language and their classes (selma'o), compiled in from
// data/cmavo-classes.tsv.
#pragma once

#include <string_view>

#include "word_class.h"

// The class of a structure word given in lower case without commas; false when the word is not
// a known structure word.
bool lookupCmavo(std::string_view word, WordClass* cls);
