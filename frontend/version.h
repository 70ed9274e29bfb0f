// The version that --version shows.
#ifndef VIN_FRONTEND_VERSION_H_
#define VIN_FRONTEND_VERSION_H_

namespace vin {

inline constexpr const char* kSystemVersion = "3.1";

}  // namespace vin

#endif  // VIN_FRONTEND_VERSION_H_
