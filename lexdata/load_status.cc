// The over-capacity message of the data layer's loaders.
#include "lexdata/load_status.h"

namespace vin {

std::string overCapacityMessage(const LoadStatus& status) {
  return "\n" + status.fileName + " holds more than " + std::to_string(status.capacity) +
         " entries, the most the translator can keep\n\n";
}

}  // namespace vin
