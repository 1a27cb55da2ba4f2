// The computer's date, in local time; fixable in tests.
#pragma once
#include <optional>

namespace pc {

struct Date {
  int year = 2000;  // four digits
  int month = 1;
  int day = 1;
};

class Clock {
 public:
  Date today() const;
  void fix(Date d) { fixed_ = d; }
  void unfix() { fixed_.reset(); }

 private:
  std::optional<Date> fixed_;
};

}  // namespace pc
