// Money rounding and the "aammdd" date routines.
#include <cmath>
#include <string>
#include <string_view>

#include "common/dates.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"

namespace common {

namespace {

// Text comparison in character-code order (char_traits<char> compares as
// unsigned char); a shorter text that begins a longer one sorts before it.
bool outside(std::string_view part, std::string_view low, std::string_view high) { return part < low || high < part; }

// The constants are 0.5 less a few units of 2^-28: an exact half goes toward
// zero. The arithmetic stays in double, multiply then add, as it always was.
double round_scaled(double value, double scale, double half) {
  const double scaled = value * scale;
  return value > 0 ? std::trunc(scaled + half) : std::trunc(scaled - half);
}

}  // namespace

void RoundingAndDates::round_to_hundredths() { round_value = round_scaled(round_value, 100.0, 0.4999999888241291); }

double RoundingAndDates::to_cents(double amount) {
  round_value = amount;
  round_to_hundredths();
  return round_value / 100;
}

void RoundingAndDates::round_to_ten_thousandths() {
  round_value = round_scaled(round_value, 10000.0, 0.4999999873689376);
}

void RoundingAndDates::month_name_of_date() {
  month_name = mid(date_text, 3, 2);
  month_number = numeric_value(month_name);
  month_table = "EneFebMarAbrMayJunJulAgoSepOctNovDic";
  // validate_date lets through months such as "0A" (value 0); such a date
  // is taken as invalid, and its caller shows blanks.
  if (!(month_number >= 1 && month_number <= 12) || month_number != std::trunc(month_number)) {
    month_name = "   ";
    entry_error = 1;
    return;
  }
  month_offset = 3 * month_number - 2;
  month_name = mid(month_table, static_cast<std::size_t>(month_offset), 3);
}

void RoundingAndDates::validate_date() {
  date_year_part = mid(date_text, 1, 2);
  month_name = mid(date_text, 3, 2);
  date_day_part = mid(date_text, 5, 2);
  if (outside(date_year_part, "00", "99") || outside(month_name, "01", "12") || outside(date_day_part, "01", "31")) {
    entry_error = 1;
    return;
  }
  entry_error = 0;
}

std::string RoundingAndDates::date_in_words() {
  validate_date();
  if (entry_error == 0) month_name_of_date();
  if (entry_error != 0) return {};
  return mid(date_text, 5, 2) + "-" + month_name + "-" + mid(date_text, 1, 2);
}

void RoundingAndDates::years_between_dates() {
  years_reference_value = static_cast<float>(numeric_value(shared.work_date));
  years_date_value = static_cast<float>(numeric_value(date_text));
  years_difference = years_reference_value - years_date_value;
  years_between = std::floor(years_difference / 10000.0f);
}

namespace {

// The day number of an "aammdd" date in the 4-byte reals of the routine;
// `century` is 1900 or 2000 and `base` the constant of its scale.
void day_number(RoundingAndDates& c, float century, float base) {
  c.daynum_day = static_cast<float>(numeric_value(mid(c.daynum_date, 5, 2)));
  c.daynum_month = static_cast<float>(numeric_value(mid(c.daynum_date, 3, 2)));
  c.daynum_year = static_cast<float>(numeric_value(mid(c.daynum_date, 1, 2))) + century;
  c.daynum_after_february = c.daynum_month > 2 ? 1.0f : 0.0f;
  c.daynum_year_mod4 = std::fmod(c.daynum_year, 4.0f);
  c.daynum_leap = (c.daynum_month > 2 && c.daynum_year_mod4 == 0) ? 1.0f : 0.0f;
  const float year_days = std::floor(365.25f * c.daynum_year - base);
  // Days before the month. The table is the closed form floor(30.55 m -
  // 29.95) - 2a in exact decimals; in binary reals September comes out one
  // short, so the twelve months come from the table.
  static constexpr float before_month[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const float m = c.daynum_month;
  const float month_days = (m >= 1 && m <= 12 && m == std::trunc(m))
                               ? before_month[static_cast<int>(m) - 1]
                               : std::floor(30.55f * m - 29.95f) - 2 * c.daynum_after_february;
  c.daynum_result = static_cast<double>(year_days) + month_days + c.daynum_day + c.daynum_leap;
}

}  // namespace

void RoundingAndDates::day_number_1900() { day_number(*this, 1900.0f, 720272.25f); }

void RoundingAndDates::day_number_2000() { day_number(*this, 2000.0f, 730499.25f); }

}  // namespace common
