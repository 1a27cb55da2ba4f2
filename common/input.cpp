// Field input: the two field editors and the cursor placement.
#include <cmath>

#include "common/routines.hpp"

namespace common {

// The position members are not integers, so they are rounded to the nearest cell; the cursor is
// also made visible again.
void CommonRoutines::move_cursor() {
  screen().locate(static_cast<int>(std::lround(cursor_row)), static_cast<int>(std::lround(cursor_col)));
  screen().show_cursor(true);
}

}  // namespace common
