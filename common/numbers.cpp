// Numbers as the programs read and write them.
#include <cmath>
#include <cstdio>
#include <string>

#include "common/routines.hpp"

namespace common {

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
  return (value < 0 ? "" : " ") + digits + " ";
}

}  // namespace common
