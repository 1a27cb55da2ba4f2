// Records are byte-exact: each is its bytes as stored, with typed accessors
// at fixed offsets. A record type lists its fields in a table that is
// checked at compile time: the fields follow one another without gap or
// overlap and fill the record exactly.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codec.hpp"

namespace rec {

struct FieldSpec {
  std::size_t offset;
  std::size_t width;
};

// True when the fields, in order, tile [0, size) exactly.
template <std::size_t N>
consteval bool tiles(const std::array<FieldSpec, N>& fields, std::size_t size) {
  std::size_t at = 0;
  for (const auto& f : fields) {
    if (f.offset != at || f.width == 0) return false;
    at += f.width;
  }
  return at == size;
}

template <std::size_t Size>
struct RecordBytes {
  static constexpr std::size_t size = Size;
  std::array<std::uint8_t, Size> bytes{};

  std::uint8_t* data() { return bytes.data(); }
  const std::uint8_t* data() const { return bytes.data(); }

  std::string text(FieldSpec f) const { return pc::get_text(bytes.data() + f.offset, f.width); }
  void set_text(FieldSpec f, std::string_view v) { pc::put_text(bytes.data() + f.offset, f.width, v); }
  std::int16_t i16(FieldSpec f) const { return pc::get_i16(bytes.data() + f.offset); }
  void set_i16(FieldSpec f, std::int16_t v) { pc::put_i16(bytes.data() + f.offset, v); }
  float real4(FieldSpec f) const { return pc::get_real4(bytes.data() + f.offset); }
  void set_real4(FieldSpec f, float v) { pc::put_real4(bytes.data() + f.offset, v); }
  double real8(FieldSpec f) const { return pc::get_real8(bytes.data() + f.offset); }
  void set_real8(FieldSpec f, double v) { pc::put_real8(bytes.data() + f.offset, v); }
  std::uint8_t byte(FieldSpec f) const { return bytes[f.offset]; }
  void set_byte(FieldSpec f, std::uint8_t v) { bytes[f.offset] = v; }

  // Element p (1-5) of a per-position array of element width w.
  static constexpr FieldSpec element(FieldSpec array, std::size_t w, int p) {
    return FieldSpec{array.offset + static_cast<std::size_t>(p - 1) * w, w};
  }
};

}  // namespace rec
