// The grammatical label a structure word shows under its translation: its class name without
// the subclass that the word lists add after it ("PA1" -> "PA", "KOhA4" -> "KOhA",
// "UI3a" -> "UI"), so that the translator's tests for "PA", "I", "NIhO" and "ZOI" hold.
#ifndef VIN_TOOLS_DATAGEN_LABEL_H_
#define VIN_TOOLS_DATAGEN_LABEL_H_

#include <string>
#include <string_view>

namespace vin::datagen {

// The class cut before its first digit or "*"; a class without either comes back whole.
std::string labelFromClass(std::string_view klass);

// A "*" in the class marks an entry that is a compound of structure words.
bool isCompoundClass(std::string_view klass);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_LABEL_H_
