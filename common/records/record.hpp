// Records are byte-exact: each is its bytes as stored. A field is declared
// once, as a static member of its record type that carries its offset and
// its type; one generic get and set read and write it through the codecs:
//
//   struct SupplierRecord : RecordBytes<384> {
//     static constexpr Byte status{0};
//     static constexpr Text name{1, 40};
//     ...
//     static_assert(tiles(size, status, name, ...));
//   };
//   supplier.set(supplier.name, "FERRETERIA");
//   line.get(line.quoted_price, p);   // per-position field, p from 1
//
// The tiling check proves at compile time that the fields follow one
// another without gap or overlap and fill the record exactly. A field that
// would lie outside the record, or a position outside its array, is a fault
// of the program: it throws std::out_of_range (a compile error where the
// record is built at compile time) and never touches a byte outside.
#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/codec.hpp"

namespace rec {

// ---- Field types ----

struct Text {
  std::size_t offset;
  std::size_t length;
};
struct Byte {
  std::size_t offset;
};
struct I16 {
  std::size_t offset;
};
struct Real4 {
  std::size_t offset;
};
struct Real8 {
  std::size_t offset;
};

// The value a field of each type is written from.
template <typename Field>
struct ValueOf;
template <>
struct ValueOf<Text> {
  using type = std::string_view;
};
template <>
struct ValueOf<Byte> {
  using type = std::uint8_t;
};
template <>
struct ValueOf<I16> {
  using type = std::int16_t;
};
template <>
struct ValueOf<Real4> {
  using type = float;
};
template <>
struct ValueOf<Real8> {
  using type = double;
};
template <typename Field>
using value_of = typename ValueOf<Field>::type;

// A value per position 1..count: element p lies at (p - 1) x the element
// width from the array's offset.
template <typename Element>
struct Array {
  Element first;  // the element of position 1
  int count;
};

constexpr std::size_t width_of(const Text& f) { return f.length; }
constexpr std::size_t width_of(const Byte&) { return 1; }
constexpr std::size_t width_of(const I16&) { return 2; }
constexpr std::size_t width_of(const Real4&) { return 4; }
constexpr std::size_t width_of(const Real8&) { return 8; }
template <typename E>
constexpr std::size_t width_of(const Array<E>& a) {
  return a.count > 0 ? width_of(a.first) * static_cast<std::size_t>(a.count) : 0;
}

template <typename F>
constexpr std::size_t offset_of(const F& f) {
  return f.offset;
}
template <typename E>
constexpr std::size_t offset_of(const Array<E>& a) {
  return a.first.offset;
}

// The element of position p.
template <typename E>
constexpr E element(const Array<E>& a, int p) {
  if (p < 1 || p > a.count) throw std::out_of_range("record field: position outside its array");
  E e = a.first;
  e.offset += static_cast<std::size_t>(p - 1) * width_of(a.first);
  return e;
}

// True when the fields, in order, tile [0, size) exactly.
template <typename... Fields>
consteval bool tiles(std::size_t size, const Fields&... fields) {
  std::size_t at = 0;
  bool ok = true;
  ((ok = ok && offset_of(fields) == at && width_of(fields) > 0, at += width_of(fields)), ...);
  return ok && at == size;
}

// ---- The record bytes ----

template <std::size_t Size>
struct RecordBytes {
  static constexpr std::size_t size = Size;
  std::array<std::uint8_t, Size> bytes{};

  constexpr std::uint8_t* data() { return bytes.data(); }
  constexpr const std::uint8_t* data() const { return bytes.data(); }

  constexpr std::string get(const Text& f) const { return pc::get_text(at(f), f.length); }
  constexpr std::uint8_t get(const Byte& f) const { return *at(f); }
  constexpr std::int16_t get(const I16& f) const { return pc::get_i16(at(f)); }
  constexpr float get(const Real4& f) const { return pc::get_real4(at(f)); }
  constexpr double get(const Real8& f) const { return pc::get_real8(at(f)); }
  template <typename E>
  constexpr auto get(const Array<E>& a, int p) const {
    return get(element(a, p));
  }

  // A text is stored blank-padded and cut to the field's length.
  constexpr void set(const Text& f, std::string_view v) { pc::put_text(at(f), f.length, v); }
  constexpr void set(const Byte& f, std::uint8_t v) { *at(f) = v; }
  constexpr void set(const I16& f, std::int16_t v) { pc::put_i16(at(f), v); }
  constexpr void set(const Real4& f, float v) { pc::put_real4(at(f), v); }
  constexpr void set(const Real8& f, double v) { pc::put_real8(at(f), v); }
  // The element's own value type: a narrowing shows at the caller.
  template <typename E>
  constexpr void set(const Array<E>& a, int p, value_of<E> v) {
    set(element(a, p), v);
  }
  // Every position of an array to one value.
  template <typename E>
  constexpr void fill(const Array<E>& a, value_of<E> v) {
    for (int p = 1; p <= a.count; ++p) set(element(a, p), v);
  }

 private:
  template <typename F>
  static constexpr void check(const F& f) {
    if (offset_of(f) + width_of(f) > Size) throw std::out_of_range("record field: outside its record");
  }
  template <typename F>
  constexpr const std::uint8_t* at(const F& f) const {
    check(f);
    return bytes.data() + offset_of(f);
  }
  template <typename F>
  constexpr std::uint8_t* at(const F& f) {
    check(f);
    return bytes.data() + offset_of(f);
  }
};

// A record type: its bytes and the size it knows.
template <typename R>
concept Record = requires(R r, const R c) {
  { R::size } -> std::convertible_to<std::size_t>;
  { r.data() } -> std::same_as<std::uint8_t*>;
  { c.data() } -> std::same_as<const std::uint8_t*>;
}
&&sizeof(R) == R::size;

}  // namespace rec
