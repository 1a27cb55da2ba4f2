// Money rounding and the "aammdd" date routines: the caller sets the
// shared variables, calls the routine and reads the result.
#pragma once
#include <string>

#include "common/routines_core.hpp"

namespace common {

class RoundingAndDates : public RoutinesCore {
 public:
  using RoutinesCore::RoutinesCore;

  double round_value = 0;
  std::string date_text;
  std::string month_name;
  double month_number = 0;
  double month_offset = 0;
  std::string month_table;
  std::string date_year_part;
  std::string date_day_part;
  int entry_error = 0;
  float years_reference_value = 0, years_date_value = 0, years_difference = 0, years_between = 0;
  std::string daynum_date;
  float daynum_day = 0, daynum_month = 0, daynum_year = 0, daynum_after_february = 0, daynum_year_mod4 = 0,
        daynum_leap = 0;
  double daynum_result = 0;

  void round_to_hundredths();
  // An amount brought to whole cents as every program writes it:
  // round_to_hundredths on round_value, then divided by 100 (an exact half
  // cent goes toward zero).
  double to_cents(double amount);
  void round_to_ten_thousandths();
  void month_name_of_date();
  void validate_date();
  // date_text ("aammdd") as "dd-Mmm-yy" from its own digits, or empty when
  // validate_date or month_name_of_date refuses it.
  std::string date_in_words();
  void years_between_dates();
  void day_number_1900();
  void day_number_2000();
};

}  // namespace common
