#include "platform/console.hpp"

#include <algorithm>

namespace pc {

Console::Console(ConsoleBackend& backend) : backend_(backend) {
  for (std::size_t i = 0; i < screen_bytes; i += 2) {
    screen_.cells[i] = ' ';
    screen_.cells[i + 1] = attribute_of(7, 0);
  }
}

void Console::set_color(int fg, int bg) {
  // Masked, not clamped: foreground 32 becomes 0, and so does background 8 below.
  fg_ = fg & 31;
  bg_ = bg & 7;
}
void Console::set_foreground(int fg) { fg_ = fg & 31; }
void Console::set_background(int bg) { bg_ = bg & 7; }

void Console::locate(int row, int col) {
  // An explicit move cancels a pending wrap, so the next line_end does go down a row.
  wrapped_ = false;
  screen_.cursor_row = std::clamp(row, 1, screen_rows);
  screen_.cursor_col = std::clamp(col, 1, screen_cols);
}

void Console::show_cursor(bool visible) { screen_.cursor_visible = visible; }
void Console::set_cursor_shape(CursorShape shape) { screen_.cursor_shape = shape; }

void Console::advance() {
  wrapped_ = screen_.cursor_col == screen_cols;
  if (!wrapped_) {
    ++screen_.cursor_col;
  } else {
    screen_.cursor_col = 1;
    next_row();
  }
}

void Console::next_row() {
  // The cursor stays on the bottom row while the text moves up beneath it.
  if (window_top_ > 0 && screen_.cursor_row == window_bottom_) {
    scroll_window();
    return;
  }
  if (screen_.cursor_row < screen_rows) ++screen_.cursor_row;
}

void Console::scroll_window() {
  const std::size_t row_bytes = screen_cols * 2;
  const auto first = Screen::index(window_top_, 1);
  const auto last = Screen::index(window_bottom_, 1);
  std::copy(screen_.cells.begin() + static_cast<long>(first + row_bytes),
            screen_.cells.begin() + static_cast<long>(last + row_bytes),
            screen_.cells.begin() + static_cast<long>(first));
  const auto attr = attribute_of(fg_, bg_);
  for (std::size_t i = last; i < last + row_bytes; i += 2) {
    screen_.cells[i] = ' ';
    screen_.cells[i + 1] = attr;
  }
}

void Console::set_text_window(int top, int bottom) {
  if (top < 1 || bottom < top || bottom > screen_rows) return;
  window_top_ = top;
  window_bottom_ = bottom;
}

void Console::reset_text_window() {
  window_top_ = 0;
  window_bottom_ = 0;
}

void Console::write_char(std::uint8_t byte) {
  // Returns before touching wrapped_, so a bell after column 80 still lets line_end absorb the
  // wrap.
  if (byte == ascii::Bell) {
    ++bells_;
    backend_.bell();
    return;
  }
  const auto i = Screen::index(screen_.cursor_row, screen_.cursor_col);
  screen_.cells[i] = byte;
  screen_.cells[i + 1] = attribute_of(fg_, bg_);
  advance();
}

void Console::write(std::string_view bytes) {
  for (char c : bytes) write_char(static_cast<std::uint8_t>(c));
}

void Console::line_end() {
  if (wrapped_) {
    // The wrap after column 80 already took the line to the next row.
    wrapped_ = false;
    return;
  }
  screen_.cursor_col = 1;
  next_row();
}

void Console::clear() {
  const auto attr = attribute_of(fg_, bg_);
  for (std::size_t i = 0; i < screen_bytes; i += 2) {
    screen_.cells[i] = ' ';
    screen_.cells[i + 1] = attr;
  }
  screen_.cursor_row = 1;
  screen_.cursor_col = 1;
  wrapped_ = false;
}

Key Console::wait_key() {
  backend_.present(screen_);
  for (;;) {
    if (auto k = backend_.read_key(-1)) return *k;
  }
}

std::optional<Key> Console::poll_key() {
  backend_.present(screen_);
  return backend_.read_key(0);
}

std::optional<Key> Console::wait_key_for(int timeout_ms) {
  backend_.present(screen_);
  // A negative time would mean no limit to the back end, so it becomes a plain poll.
  return backend_.read_key(timeout_ms < 0 ? 0 : timeout_ms);
}

void Console::pause_ms(int ms) {
  backend_.present(screen_);
  if (ms > 0) backend_.sleep_ms(ms);
}

void Console::flush() { backend_.present(screen_); }

}  // namespace pc
