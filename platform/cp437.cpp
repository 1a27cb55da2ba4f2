#include "platform/cp437.hpp"

namespace pc {

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void append_cp437_utf8(std::string& out, std::uint8_t byte) {
  // Blanks and NUL read as a blank; everything else as the PC shows it.
  append_utf8(out, byte == 0 ? U' ' : cp437_to_unicode(byte));
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) append_cp437_utf8(out, b);
  return out;
}

std::string utf8_to_cp437(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto cp = next_code_point(s, i);
    if (!cp) break;
    const int b = unicode_to_cp437(*cp);
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

}  // namespace pc
