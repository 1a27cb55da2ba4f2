// A key as the PC keyboard gave it: a character code, or an extended key
// with its scan code.
#pragma once
#include <cstdint>

#include "platform/cp437.hpp"

namespace pc {

struct Key {
  bool extended = false;
  int code = 0;  // character code 0-255, or the scan code of an extended key

  static constexpr Key ch(int c) { return Key{false, c & 0xFF}; }
  static constexpr Key ext(int scan) { return Key{true, scan}; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

// Scan codes of the extended keys the system reads.
namespace scan {
inline constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
inline constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82,
                     Del = 83;
constexpr int function_key(int n) { return F1 + n - 1; }  // n = 1..10
// A typed character that the code page has no cell for: a key of its own,
// which a field refuses with the bell and never stores.
inline constexpr int Unmapped = 0;
}  // namespace scan

// The key a typed character gives: its code page 437 code, or the Unmapped
// key for a character the code page lacks (Á, €, an emoji) and for a glyph
// of the control range, which would otherwise type a control key.
constexpr Key key_of_character(char32_t cp) {
  if (cp < 0x80) return Key::ch(static_cast<int>(cp));
  const int b = unicode_to_cp437(cp);
  return b >= 0x80 ? Key::ch(b) : Key::ext(scan::Unmapped);
}

namespace ascii {
inline constexpr int Bell = 7, Backspace = 8, Enter = 13, Esc = 27;
}

}  // namespace pc
