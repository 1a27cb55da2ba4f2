/*
 * Returns the fixed date if set, otherwise the system's local date.
 */
#include "platform/clock.hpp"

#include <ctime>

namespace pc {

Date Clock::today() const {
  if (fixed_) return *fixed_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace pc
