// Byte forms of the fields of the record files: 2-byte little-endian signed
// integers, 4- and 8-byte IEEE-754 little-endian reals, blank-padded texts.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace pc {

static_assert(std::endian::native == std::endian::little, "record codecs assume a little-endian host");

inline std::int16_t get_i16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
inline void put_i16(std::uint8_t* p, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(u & 0xFF);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}

inline float get_real4(const std::uint8_t* p) {
  std::uint32_t u;
  std::memcpy(&u, p, 4);
  return std::bit_cast<float>(u);
}
inline void put_real4(std::uint8_t* p, float v) {
  const auto u = std::bit_cast<std::uint32_t>(v);
  std::memcpy(p, &u, 4);
}

inline double get_real8(const std::uint8_t* p) {
  std::uint64_t u;
  std::memcpy(&u, p, 8);
  return std::bit_cast<double>(u);
}
inline void put_real8(std::uint8_t* p, double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  std::memcpy(p, &u, 8);
}

// A text field as stored: all its bytes, blanks included.
inline std::string get_text(const std::uint8_t* p, std::size_t width) {
  return std::string(reinterpret_cast<const char*>(p), width);
}
// Stores a text blank-padded on the right, cut to the field's width.
inline void put_text(std::uint8_t* p, std::size_t width, std::string_view s) {
  const std::size_t n = std::min(width, s.size());
  std::memcpy(p, s.data(), n);
  std::memset(p + n, ' ', width - n);
}

}  // namespace pc
