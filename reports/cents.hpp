// An amount brought to whole cents as the reports and queries write it:
// round_to_hundredths on the program's round_value, then divided by 100
// (an exact half cent goes toward zero).
#pragma once
#include "common/routines.hpp"

namespace reports {

inline double to_cents(common::CommonRoutines& r, double amount) {
  r.round_value = amount;
  r.round_to_hundredths();
  return r.round_value / 100;
}

}  // namespace reports
