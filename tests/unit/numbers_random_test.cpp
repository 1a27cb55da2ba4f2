// Numbers from outside, at random from fixed seeds: masks of every shape
// with values of every kind (halves, the bounds of a double, not numbers)
// against a reference that rounds with the C library, and typed keys
// through the number fields and their reading. A failure names its seed
// and round, so it can be run again alone.
#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/numbers.hpp"
#include "common/routines.hpp"
#include "tests/support/harness.hpp"

namespace {

constexpr std::uint64_t seeds[] = {20261226, 7, 424242};

// ---- Masks ----

struct FieldShape {
  int hashes = 0;  // "#" before the point
  int commas = 0;  // "," among them
  bool point = false;
  int decimals = 0;
  int width() const { return hashes + commas + (point ? 1 : 0) + decimals; }
};

struct MaskShape {
  std::vector<std::string> texts;  // the literal text before each field, and after the last
  std::vector<FieldShape> fields;
  std::string mask() const {
    std::string m;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      m += texts[i];
      const FieldShape& f = fields[i];
      // Commas only between two "#": a comma after the last is text.
      std::string places(static_cast<std::size_t>(f.hashes), '#');
      for (int c = 0, at = 1; c < f.commas; ++c, at += 2) places.insert(static_cast<std::size_t>(at), ",");
      m += places;
      if (f.point) m += '.' + std::string(static_cast<std::size_t>(f.decimals), '#');
    }
    return m + texts.back();
  }
};

using Rng = std::mt19937_64;

int pick(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
bool chance(Rng& rng, double p) { return std::bernoulli_distribution(p)(rng); }

std::string random_text(Rng& rng) {
  static const std::string letters = "ABC xyz:%$-*()";
  std::string t;
  for (int n = pick(rng, 0, 4); n > 0; --n) t += letters[static_cast<std::size_t>(pick(rng, 0, 13))];
  return t;
}

MaskShape random_mask(Rng& rng) {
  MaskShape m;
  const int fields = pick(rng, 1, 3);
  for (int i = 0; i < fields; ++i) {
    std::string text = random_text(rng);
    // Two fields need text between them, or they would be read as one.
    if (i > 0 && text.empty()) text = " ";
    m.texts.push_back(text);
    FieldShape f;
    f.hashes = pick(rng, 0, 16);
    f.commas = f.hashes >= 2 && chance(rng, 0.4) ? pick(rng, 1, f.hashes - 1) : 0;
    f.point = f.hashes == 0 || chance(rng, 0.6);
    f.decimals = f.point ? pick(rng, f.hashes == 0 ? 1 : 0, chance(rng, 0.1) ? 40 : 12) : 0;
    m.fields.push_back(f);
  }
  m.texts.push_back(random_text(rng));
  return m;
}

double random_value(Rng& rng) {
  switch (pick(rng, 0, 6)) {
    case 0: {  // an amount as programs keep them: whole cents, or not quite
      const double v = static_cast<double>(std::uniform_int_distribution<long long>(-(1LL << 53), 1LL << 53)(rng));
      return v / std::pow(10.0, pick(rng, 0, 8));
    }
    case 1: {  // any bits at all
      const std::uint64_t bits = rng();
      double v;
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    case 2: {  // exact binary halves of a decimal place
      const double odd = static_cast<double>(2 * std::uniform_int_distribution<long long>(0, 1LL << 40)(rng) + 1);
      return (chance(rng, 0.5) ? -1 : 1) * std::ldexp(odd, -pick(rng, 1, 12));
    }
    case 3: {  // around a power of ten
      const double p = std::pow(10.0, pick(rng, -10, 20));
      return (chance(rng, 0.5) ? -1 : 1) * std::nextafter(p, chance(rng, 0.5) ? 0.0 : HUGE_VAL);
    }
    case 4: {
      const double specials[] = {0.0,
                                 -0.0,
                                 std::numeric_limits<double>::denorm_min(),
                                 -std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::max(),
                                 HUGE_VAL,
                                 -HUGE_VAL,
                                 std::numeric_limits<double>::quiet_NaN(),
                                 2e14,
                                 999999.99,
                                 -999999.99,
                                 0.125,
                                 1e15};
      return specials[pick(rng, 0, 12)];
    }
    default:  // a spread of sizes
      return (chance(rng, 0.5) ? -1 : 1) * std::pow(10.0, std::uniform_real_distribution<double>(-12, 25)(rng));
  }
}

// The reference digits of |v| at `decimals` places, half away from zero on
// the value as stored: the C library rounds the exact value to nearest,
// half to even, so an exact half is printed rounding upward instead.
void reference_digits(double magnitude, int decimals, std::string& integer, std::string& fraction) {
  std::vector<char> buf(1500);
  std::snprintf(buf.data(), buf.size(), "%.1100f", magnitude);
  const std::string exact(buf.data());
  const std::string after = exact.substr(exact.find('.') + 1 + static_cast<std::size_t>(decimals));
  const bool half = after[0] == '5' && after.find_first_not_of('0', 1) == std::string::npos;
  if (half) std::fesetround(FE_UPWARD);
  std::snprintf(buf.data(), buf.size(), "%.*f", decimals, magnitude);
  std::fesetround(FE_TONEAREST);
  const std::string r(buf.data());
  const std::size_t p = r.find('.');
  integer = r.substr(0, p);
  fraction = p == std::string::npos ? "" : r.substr(p + 1);
}

// What a field shows, by the rules of the masks: the figure, and whether
// it fits.
std::string reference_field(const FieldShape& f, double v, bool in_cell) {
  const auto width = static_cast<std::size_t>(f.width());
  std::string figure;
  bool fits = false;
  if (std::isnan(v)) {
    figure = "NAN";
  } else if (std::isinf(v)) {
    figure = v < 0 ? "-INF" : "INF";
  } else {
    std::string integer, fraction;
    reference_digits(std::fabs(v), f.decimals, integer, fraction);
    const bool zero =
        integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    const std::string sign = v < 0 && !zero ? "-" : "";
    std::string grouped;
    for (std::size_t i = 0; i < integer.size(); ++i) {
      if (f.commas > 0 && i > 0 && (integer.size() - i) % 3 == 0) grouped += ',';
      grouped += integer[i];
    }
    const std::string tail = f.point ? "." + fraction : "";
    figure = sign + grouped + tail;
    // No zero before the point where the field has no integer places or
    // the zero would not fit.
    if (integer == "0" && f.decimals > 0 && (f.hashes + f.commas == 0 || figure.size() > width)) figure = sign + tail;
    fits = figure.size() <= width;
  }
  if (fits) return std::string(width - figure.size(), ' ') + figure;
  std::string shown = "%" + figure;
  if (in_cell) shown.resize(width, ' ');
  return shown;
}

TEST(NumbersAtRandom, MasksAgainstTheReference) {
  for (const std::uint64_t seed : seeds) {
    Rng rng(seed);
    for (int round = 0; round < 4000; ++round) {
      const MaskShape shape = random_mask(rng);
      const std::string mask = shape.mask();
      std::vector<double> v;
      for (std::size_t i = 0; i < shape.fields.size(); ++i) v.push_back(random_value(rng));
      std::string whole_want, cell_want;
      for (std::size_t i = 0; i < shape.fields.size(); ++i) {
        whole_want += shape.texts[i] + reference_field(shape.fields[i], v[i], false);
        cell_want += shape.texts[i] + reference_field(shape.fields[i], v[i], true);
      }
      whole_want += shape.texts.back();
      cell_want += shape.texts.back();
      std::string whole, cell;
      switch (v.size()) {
        case 1:
          whole = common::format_mask(mask, v[0]);
          cell = common::format_mask_in_cell(mask, v[0]);
          break;
        case 2:
          whole = common::format_mask(mask, {v[0], v[1]});
          cell = common::format_mask_in_cell(mask, {v[0], v[1]});
          break;
        default:
          whole = common::format_mask(mask, {v[0], v[1], v[2]});
          cell = common::format_mask_in_cell(mask, {v[0], v[1], v[2]});
      }
      const auto trace = [&] {
        std::string t = "seed " + std::to_string(seed) + " round " + std::to_string(round) + " mask \"" + mask + "\"";
        char buf[40];
        for (double x : v) {
          std::snprintf(buf, sizeof buf, " %.17g", x);
          t += buf;
        }
        return t;
      };
      ASSERT_EQ(whole, whole_want) << trace();
      ASSERT_EQ(cell, cell_want) << trace();
      ASSERT_EQ(cell.size(), mask.size()) << trace();
    }
  }
}

// ---- Typed keys in the number fields ----

// One key of the script, and what the field editor does with it.
struct TypedKey {
  std::string script;
  enum class Does { takes, erases, ends, refuses } does;
  char code = 0;
};

TypedKey random_key(Rng& rng, int type) {
  static const char* refused_extended[] = {"{Up}", "{Home}", "{F1}", "{Del}", "{Left}", "{PgDn}"};
  static const char* ending[] = {"{Enter}", "{Esc}", "{F8}", "{F9}", "{F10}", "{#1}", "{#2}", "{#3}"};
  const int kind = pick(rng, 0, 99);
  if (kind < 70) {  // what a number field takes, mostly
    static const std::string number_keys = "0123456789-.";
    const char c = number_keys[static_cast<std::size_t>(pick(rng, 0, 11))];
    const bool taken = c != '.' || type == 2;
    return {"{#" + std::to_string(static_cast<unsigned char>(c)) + "}",
            taken ? TypedKey::Does::takes : TypedKey::Does::refuses, c};
  }
  if (kind < 78) return {"{Bksp}", TypedKey::Does::erases};
  if (kind < 82) return {ending[pick(rng, 0, 7)], TypedKey::Does::ends};
  if (kind < 86) return {refused_extended[pick(rng, 0, 5)], TypedKey::Does::refuses};
  // Any other code: letters, blanks, control codes, the upper half.
  int code = 0;
  do code = pick(rng, 0, 255);
  while ((code >= '0' && code <= '9') || code == '-' || code == '.' || (code >= 1 && code <= 3) || code == 8 ||
         code == 13 || code == 27);
  return {"{#" + std::to_string(code) + "}", TypedKey::Does::refuses};
}

// The leading number of a number field's text, read by the library.
double reference_value(const std::string& text) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  return r.ec == std::errc() ? v : 0;
}

// Any text, as a file or a field holds it: leading blanks and a sign, then
// the library's reading of what follows.
TEST(NumbersAtRandom, TheLeadingNumberOfAnyText) {
  static const std::string chars = "0123456789.-+ XYZ";
  for (const std::uint64_t seed : seeds) {
    Rng rng(seed);
    for (int round = 0; round < 4000; ++round) {
      std::string text;
      for (int n = pick(rng, 0, 40); n > 0; --n) text += chars[static_cast<std::size_t>(pick(rng, 0, 16))];
      std::size_t at = text.find_first_not_of(' ');
      std::string rest = at == std::string::npos ? "" : text.substr(at);
      // A "+" is read as no sign; the library takes only "-".
      if (!rest.empty() && rest[0] == '+') rest = rest.size() > 1 && rest[1] == '-' ? "" : rest.substr(1);
      const double value = common::numeric_value(text);
      ASSERT_TRUE(std::isfinite(value)) << '"' << text << '"';
      ASSERT_EQ(value, reference_value(rest)) << "seed " << seed << " round " << round << " \"" << text << '"';
    }
  }
}

TEST(NumbersAtRandom, TypedKeysInNumberFields) {
  testing_support::TestRig rig;
  common::CommonRoutines r{rig.platform};
  for (const std::uint64_t seed : seeds) {
    Rng rng(seed);
    for (int round = 0; round < 2000; ++round) {
      const int type = pick(rng, 1, 2);
      const int width = pick(rng, 1, 14);
      // The keys up to where the editor returns: the end key, or the key
      // that fills the field.
      std::string script, want;
      int bells = 0;
      for (bool done = false; !done;) {
        const TypedKey k = random_key(rng, type);
        script += k.script;
        switch (k.does) {
          case TypedKey::Does::takes:
            if (static_cast<int>(want.size()) < width) {
              want += k.code;
              done = static_cast<int>(want.size()) == width;
            } else {
              ++bells;
            }
            break;
          case TypedKey::Does::erases:
            if (!want.empty()) want.pop_back();
            break;
          case TypedKey::Does::ends:
            done = true;
            break;
          case TypedKey::Does::refuses:
            ++bells;
            break;
        }
      }
      SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + " type " +
                   std::to_string(type) + " width " + std::to_string(width) + " keys " + script);
      r.cursor_row = 10;
      r.cursor_col = 20;
      r.field_width = width;
      r.field_type = type;
      const int bells_before = rig.keys.bells();
      ASSERT_EQ(rig.run([&] { r.input_field_auto(); }, script).kind, testing_support::Outcome::Kind::Returned);
      ASSERT_EQ(rig.keys.keys_left(), 0u);
      ASSERT_EQ(r.field_text, want);
      ASSERT_EQ(r.field_len, static_cast<int>(want.size()));
      ASSERT_EQ(rig.keys.bells() - bells_before, bells);
      const double value = common::numeric_value(r.field_text);
      ASSERT_TRUE(std::isfinite(value));
      ASSERT_EQ(value, reference_value(r.field_text));
      // Shown again in a cell of the field's width, it stays in the cell.
      ASSERT_EQ(common::format_mask_in_cell(std::string(static_cast<std::size_t>(width), '#'), value).size(),
                static_cast<std::size_t>(width));
    }
  }
}

}  // namespace
