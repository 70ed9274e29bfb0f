// Little-endian integers and length-prefixed strings at fixed offsets of a record buffer, the
// way every binary file of the system lays its fields out. Reading a length byte larger than the
// field clamps it to the field, so a damaged file can never make a reader run past a record.
#ifndef VIN_COMMON_BINARY_FIELD_H_
#define VIN_COMMON_BINARY_FIELD_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/text.h"

namespace vin {

inline int32_t GetInt32(const unsigned char* at) {
  uint32_t v = static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
               (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
  return static_cast<int32_t>(v);
}

inline int16_t GetInt16(const unsigned char* at) {
  return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
}

inline void PutInt32(unsigned char* at, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
  at[2] = static_cast<unsigned char>(v >> 16);
  at[3] = static_cast<unsigned char>(v >> 24);
}

inline void PutInt16(unsigned char* at, int16_t value) {
  uint16_t v = static_cast<uint16_t>(value);
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}

// A string field of `capacity` characters occupies capacity + 1 bytes.
inline std::string GetString(const unsigned char* at, size_t capacity) {
  size_t length = at[0];
  if (length > capacity) length = capacity;
  return std::string(reinterpret_cast<const char*>(at + 1), length);
}

// The same field where it lies, for lookups in a mapped file.
inline std::string_view StringAt(const unsigned char* at, size_t capacity) {
  size_t length = at[0];
  if (length > capacity) length = capacity;
  return std::string_view(reinterpret_cast<const char*>(at + 1), length);
}

// Writes the length byte and the (cut) text; the rest of the field becomes zeros.
inline void PutString(unsigned char* at, size_t capacity, std::string_view text) {
  std::string_view kept = CutText(text, capacity);
  at[0] = static_cast<unsigned char>(kept.size());
  std::memcpy(at + 1, kept.data(), kept.size());
  std::memset(at + 1 + kept.size(), 0, capacity - kept.size());
}

}  // namespace vin

#endif  // VIN_COMMON_BINARY_FIELD_H_
