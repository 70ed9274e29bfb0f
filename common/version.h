// The system's version, the one every program's --version shows as "NAME (vindrer) VERSION".
#ifndef VIN_COMMON_VERSION_H_
#define VIN_COMMON_VERSION_H_

#include <string>
#include <string_view>

namespace vin {

inline constexpr std::string_view kSystemVersion = "1.0";

// The line --version writes for the program `name`, without its line end.
inline std::string VersionLine(std::string_view name) {
  return std::string(name) + " (vindrer) " + std::string(kSystemVersion);
}

}  // namespace vin

#endif  // VIN_COMMON_VERSION_H_
