// The string operations the programs keep needing, counted as the system
// counts: positions from 1, texts as CP437 bytes.
#pragma once
#include <string>
#include <string_view>

#include "platform/clock.hpp"

namespace common {

// MID$: up to `count` characters from the 1-based position `from`; fewer,
// or none, where the text is shorter or `from` lies outside it.
inline std::string mid(std::string_view text, std::size_t from, std::size_t count) {
  if (from < 1 || from > text.size()) return {};
  return std::string(text.substr(from - 1, count));
}

// `piece` written `times` times (none for 0 or less); a piece may be a
// multi-byte glyph run.
inline std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The text without its trailing blanks.
inline std::string trim_right(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The last two digits of a number, with a leading zero: 7 -> "07", 2026 -> "26".
inline std::string two_digits(int n) {
  const int v = ((n % 100) + 100) % 100;
  return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

// A date as the system stores it: "aammdd".
inline std::string aammdd(const pc::Date& d) { return two_digits(d.year) + two_digits(d.month) + two_digits(d.day); }

}  // namespace common
