// The core of the common routines: the keys, writing at the cursor and the
// computer's date.
#include <cmath>

#include "common/routines_core.hpp"

namespace common {

RoutinesCore::RoutinesCore(pc::Platform& p) : platform(p) {
  // Every program starts with colour 7,0 and the cursor visible and underlined.
  p.console.set_color(7, 0);
  p.console.show_cursor(true);
  p.console.set_cursor_shape(pc::CursorShape::Underline);
}

// With the assignment on, the extended keys F8 to F10 turn into plain characters counted from 1,
// so F8 gives character 1 and a code one above it gives 2. Every other key, and every key while
// the assignment is off, passes through unchanged.
static pc::Key assign_function_keys(pc::Key k, bool assigned) {
  if (assigned && k.extended && k.code >= pc::scan::F8 && k.code <= pc::scan::F10)
    return pc::Key::ch(k.code - pc::scan::F8 + 1);
  return k;
}

pc::Key RoutinesCore::wait_pc_key() { return assign_function_keys(screen().wait_key(), f8_f10_assigned_); }

std::optional<pc::Key> RoutinesCore::poll_pc_key() {
  auto k = screen().poll_key();
  if (!k) return std::nullopt;
  return assign_function_keys(*k, f8_f10_assigned_);
}

std::string RoutinesCore::key_text(const pc::Key& key) {
  if (key.extended) return std::string{'\0', static_cast<char>(key.code)};
  return std::string(1, static_cast<char>(key.code));
}

std::string RoutinesCore::wait_key_text() { return key_text(wait_pc_key()); }

pc::Key RoutinesCore::wait_raw_key() { return screen().wait_key(); }

std::string RoutinesCore::inkey() {
  auto k = poll_pc_key();
  return k ? key_text(*k) : std::string{};
}

void RoutinesCore::print_at(double row, double col, std::string_view text) {
  cursor_row = row;
  cursor_col = col;
  move_cursor();
  screen().write(text);
}

void RoutinesCore::print_text(std::string_view text) { screen().write(text); }

void RoutinesCore::print_line_end() { screen().line_end(); }

void RoutinesCore::locate(int row, int col) { screen().locate(row, col); }
void RoutinesCore::show_cursor(bool visible) { screen().show_cursor(visible); }
void RoutinesCore::set_cursor_shape(pc::CursorShape shape) { screen().set_cursor_shape(shape); }
void RoutinesCore::refresh_screen() { screen().flush(); }
void RoutinesCore::set_text_window(int top, int bottom) { screen().set_text_window(top, bottom); }
void RoutinesCore::reset_text_window() { screen().reset_text_window(); }

pc::Date RoutinesCore::today() const { return platform.clock.today(); }

void RoutinesCore::move_cursor() {
  screen().locate(static_cast<int>(std::lround(cursor_row)), static_cast<int>(std::lround(cursor_col)));
  screen().show_cursor(true);
}

}  // namespace common
