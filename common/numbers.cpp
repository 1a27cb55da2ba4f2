// Numbers as the programs read and write them: the leading-number reading
// of a text, numbers as the screen output writes them, and the masks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/numbers.hpp"

namespace common {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double numeric_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  if (!digits) return 0;
  // strtod reads exactly these characters (no exponent can follow), correctly rounded.
  return std::strtod(number.c_str(), nullptr);
}

std::string number_text(double value) {
  std::string digits;
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    digits = std::to_string(static_cast<long long>(value));
  } else {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", value);
    digits = buf;
    if (digits.find('.') != std::string::npos && digits.find('E') == std::string::npos) {
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
      if (!digits.empty() && digits.back() == '.') digits.pop_back();
    }
    // The screen output writes no zero before the point: .5, -.25
    if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
    else if (digits.rfind("-0.", 0) == 0) digits.erase(1, 1);
  }
  std::string out = value < 0 ? "" : " ";
  out += digits;
  out += ' ';
  return out;
}

// ---- Masks ----

namespace {

enum class Fit { whole, in_cell };

struct Field {
  int integer_places = 0;  // "#" and "," before the point
  bool grouped = false;
  bool point = false;
  int decimals = 0;
  int width() const { return integer_places + (point ? 1 : 0) + decimals; }
};

// The field that starts at mask[at], if one does: "#" or ".#" begins it;
// "," counts among the integer places only between "#" or before the point.
std::size_t parse_field(std::string_view mask, std::size_t at, Field& f) {
  std::size_t i = at;
  if (mask[i] == '#') {
    std::size_t last_hash = i;
    while (i < mask.size() && (mask[i] == '#' || mask[i] == ',')) {
      if (mask[i] == '#') last_hash = i;
      ++i;
    }
    // A trailing comma is the mask's own text unless the point follows it.
    if (!(i < mask.size() && mask[i] == '.')) i = last_hash + 1;
    for (std::size_t k = at; k < i; ++k) {
      ++f.integer_places;
      if (mask[k] == ',') f.grouped = true;
    }
    if (i < mask.size() && mask[i] == '.') {
      f.point = true;
      ++i;
    }
  } else if (mask[i] == '.' && i + 1 < mask.size() && mask[i + 1] == '#') {
    f.point = true;
    ++i;
  } else {
    return at;
  }
  if (f.point)
    while (i < mask.size() && mask[i] == '#') {
      ++f.decimals;
      ++i;
    }
  return i;
}

// The same rounding in integers, for the values masks mostly meet: the
// stored value is M / 2^shift exactly (M the 53-bit mantissa), so scaled by
// 10^decimals its quotient and remainder are exact in 128 bits. A loop that
// shows its progress for every record formats tens of thousands of values.
bool rounded_digits_exact_integers(double magnitude, int decimals, std::string& integer, std::string& fraction) {
  if (decimals > 9 || !(magnitude < 1e15)) return false;
  int e = 0;
  const double m = std::frexp(magnitude, &e);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
  const int shift = 53 - e;  // at least 3 below 1e15
  std::uint64_t power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * power;  // below 2^83
  // The quotient keeps all 128 bits: 2e14 with five decimals is already
  // past 64.
  unsigned __int128 q = 0;
  if (shift < 120) {
    const unsigned __int128 one = 1;
    q = scaled >> shift;
    if ((scaled & ((one << shift) - 1)) >= (one << (shift - 1))) ++q;
  }
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(q % 10)));
    q /= 10;
  } while (q != 0);
  if (digits.size() < static_cast<std::size_t>(decimals) + 1)
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  integer = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  return true;
}

// The digits of |value| rounded half away from zero to `decimals`, from the
// exact binary value: integer digits and decimal digits.
void rounded_digits(double magnitude, int decimals, std::string& integer, std::string& fraction) {
  if (rounded_digits_exact_integers(magnitude, decimals, integer, fraction)) return;
  // Every fractional digit of a double is exact with 53 - e decimals, where
  // magnitude = m * 2^e, 0.5 <= m < 1; glibc prints the exact expansion.
  int e = 0;
  std::frexp(magnitude, &e);
  const int precision = std::max(decimals + 1, std::min(53 - e, 1100));
  std::vector<char> buf(static_cast<std::size_t>(precision) + 330);
  std::snprintf(buf.data(), buf.size(), "%.*f", precision, magnitude);
  const std::string exact(buf.data());
  const std::size_t dot = exact.find('.');
  integer = exact.substr(0, dot);
  fraction = exact.substr(dot + 1, static_cast<std::size_t>(decimals));
  if (exact[dot + 1 + static_cast<std::size_t>(decimals)] < '5') return;
  // Carry the half up through the decimals and the integer digits.
  std::string all = integer + fraction;
  std::size_t k = all.size();
  while (k > 0) {
    --k;
    if (all[k] == '9') {
      all[k] = '0';
    } else {
      ++all[k];
      break;
    }
  }
  if (k == 0 && all[0] == '0') all.insert(all.begin(), '1');
  integer = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
  fraction = all.substr(all.size() - static_cast<std::size_t>(decimals));
}

std::string grouped_digits(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// What a figure too wide for its field shows: its mark and the whole
// figure, or, in a cell, as much of them as the field has places.
std::string too_wide(const std::string& figure, std::size_t width, Fit fit) {
  std::string out = "%" + figure;
  if (fit == Fit::in_cell) out.resize(width, ' ');
  return out;
}

std::string format_field(const Field& f, double value, Fit fit) {
  const auto width = static_cast<std::size_t>(f.width());
  if (!std::isfinite(value)) return too_wide(std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF"), width, fit);
  std::string integer, fraction;
  rounded_digits(std::fabs(value), f.decimals, integer, fraction);
  const bool zero =
      integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
  // A value that rounds to zero shows no sign.
  const std::string sign = value < 0 && !zero ? "-" : "";
  const std::string tail = f.point ? "." + fraction : std::string{};
  std::string full = sign;
  full += f.grouped ? grouped_digits(integer) : integer;
  full += tail;
  // Without the zero before the point, where there are decimals to show.
  std::string shortened;
  if (integer == "0" && f.decimals > 0) shortened = sign + tail;

  std::string figure = full;
  if (!shortened.empty() && (f.integer_places == 0 || full.size() > width)) figure = shortened;
  if (figure.size() > width) return too_wide(figure, width, fit);
  return std::string(width - figure.size(), ' ') + figure;
}

std::string format_fields(std::string_view mask, std::initializer_list<double> values, Fit fit) {
  std::string out;
  auto next = values.begin();
  bool any_field = false;
  // Like PRINT USING: the mask is used again while values remain.
  do {
    for (std::size_t i = 0; i < mask.size();) {
      Field f;
      const std::size_t end = parse_field(mask, i, f);
      if (end == i) {
        out += mask[i++];
        continue;
      }
      any_field = true;
      if (next == values.end()) return out;
      out += format_field(f, *next++, fit);
      i = end;
    }
  } while (any_field && next != values.end());
  return out;
}

}  // namespace

std::string format_mask(std::string_view mask, std::initializer_list<double> values) {
  return format_fields(mask, values, Fit::whole);
}

std::string format_mask(std::string_view mask, double value) { return format_mask(mask, {value}); }

std::string format_mask_in_cell(std::string_view mask, std::initializer_list<double> values) {
  return format_fields(mask, values, Fit::in_cell);
}

std::string format_mask_in_cell(std::string_view mask, double value) { return format_mask_in_cell(mask, {value}); }

}  // namespace common
