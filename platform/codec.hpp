// Byte forms of the fields of the record files: 2-byte little-endian signed
// integers, 4- and 8-byte IEEE-754 little-endian reals, blank-padded texts.
// Every codec works at compile time too, so the empty forms of the records
// are built and checked there with the same code that runs.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace pc {

namespace codec_detail {
template <typename U>
constexpr U get_le(const std::uint8_t* p) {
  U u = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i) u |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
  return u;
}
template <typename U>
constexpr void put_le(std::uint8_t* p, U u) {
  for (std::size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
}  // namespace codec_detail

constexpr std::int16_t get_i16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(codec_detail::get_le<std::uint16_t>(p));
}
constexpr void put_i16(std::uint8_t* p, std::int16_t v) { codec_detail::put_le(p, static_cast<std::uint16_t>(v)); }

constexpr float get_real4(const std::uint8_t* p) {
  return std::bit_cast<float>(codec_detail::get_le<std::uint32_t>(p));
}
constexpr void put_real4(std::uint8_t* p, float v) { codec_detail::put_le(p, std::bit_cast<std::uint32_t>(v)); }

constexpr double get_real8(const std::uint8_t* p) {
  return std::bit_cast<double>(codec_detail::get_le<std::uint64_t>(p));
}
constexpr void put_real8(std::uint8_t* p, double v) { codec_detail::put_le(p, std::bit_cast<std::uint64_t>(v)); }

// A text field as stored: all its bytes, blanks included.
constexpr std::string get_text(const std::uint8_t* p, std::size_t width) {
  if (std::is_constant_evaluated()) {
    std::string s(width, ' ');
    for (std::size_t i = 0; i < width; ++i) s[i] = static_cast<char>(p[i]);
    return s;
  }
  return std::string(reinterpret_cast<const char*>(p), width);
}
// Stores a text blank-padded on the right, cut to the field's width.
constexpr void put_text(std::uint8_t* p, std::size_t width, std::string_view s) {
  const std::size_t n = std::min(width, s.size());
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(s[i]);
  for (std::size_t i = n; i < width; ++i) p[i] = ' ';
}

}  // namespace pc
