// Labels from class names.
#include "tools/datagen/label.h"

namespace vin::datagen {

// Both functions search the class name for marks; when labelFromClass finds none, npos makes
// substr keep everything.
std::string labelFromClass(std::string_view klass) {
  size_t end = klass.find_first_of("0123456789*");
  return std::string(klass.substr(0, end));
}

bool isCompoundClass(std::string_view klass) { return klass.find('*') != std::string_view::npos; }

}  // namespace vin::datagen
