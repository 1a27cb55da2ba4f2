// The PC text screen: 80 x 25 cells of character byte + attribute byte (the
// layout of the PC text page), the colour in force, the cursor, and the
// keyboard. The cell buffer is the single truth; a back end (terminal or
// headless) shows it and delivers keys.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.hpp"

namespace pc {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;
inline constexpr std::size_t screen_bytes = screen_rows * screen_cols * 2;

using ScreenBuffer = std::array<std::uint8_t, screen_bytes>;

enum class CursorShape : std::uint8_t { Underline = 0, Block = 1 };

// Attribute byte of a colour pair: foreground 0-15 in the low nibble, 16-31
// blink (bit 7), background 0-7 in bits 4-6.
constexpr std::uint8_t attribute_of(int fg, int bg) {
  return static_cast<std::uint8_t>(((bg & 7) << 4) | (fg & 15) | ((fg & 16) ? 0x80 : 0));
}

struct Screen {
  ScreenBuffer cells{};  // cell (r, c), 1-based: byte 2*((r-1)*80+(c-1)) is the character, +1 the attribute
  int cursor_row = 1;
  int cursor_col = 1;
  bool cursor_visible = true;
  CursorShape cursor_shape = CursorShape::Underline;

  std::uint8_t char_at(int row, int col) const { return cells[index(row, col)]; }
  std::uint8_t attr_at(int row, int col) const { return cells[index(row, col) + 1]; }
  static std::size_t index(int row, int col) {
    return static_cast<std::size_t>(((row - 1) * screen_cols + (col - 1)) * 2);
  }
};

// What a console needs from whatever shows it.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Bring the display up to date with the screen (only what changed).
  virtual void present(const Screen& screen) = 0;
  // A key, waiting at most timeout_ms (negative: without limit; 0: no wait).
  // Returns nothing when none came in time.
  virtual std::optional<Key> read_key(int timeout_ms) = 0;
  virtual void bell() = 0;
  // Wait for a time without reading keys.
  virtual void sleep_ms(int ms) = 0;
};

class Console {
 public:
  explicit Console(ConsoleBackend& backend);

  // Colour in force: foreground 0-31 (16-31 blink), background 0-7.
  void set_color(int fg, int bg);
  void set_foreground(int fg);
  void set_background(int bg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  // Cursor, 1-based. Values outside the screen are brought inside it.
  void locate(int row, int col);
  int row() const { return screen_.cursor_row; }
  int col() const { return screen_.cursor_col; }
  void show_cursor(bool visible);
  void set_cursor_shape(CursorShape shape);

  // Writes CP437 bytes at the cursor in the colour in force. The cursor
  // advances and wraps to the next row after column 80; the screen never
  // scrolls but inside a text window. Byte 7 rings the bell and is not stored.
  void write(std::string_view bytes);
  void write_char(std::uint8_t byte);
  // The line end: column 1 of the next row (the last row stays the last).
  // Straight after a wrap (the last byte written filled column 80) it adds
  // no row: the wrap was the line's advance, so a line that fills the row
  // and ends moves down exactly one row, as the PC's PRINT did.
  void line_end();
  // A text window over rows top to bottom: from then on a line end, or a
  // wrap after column 80, on the window's bottom row scrolls the window's
  // rows up by one and blanks its bottom row in the colour in force; the
  // rows outside it never move. A range outside 1 <= top <= bottom <= 25
  // leaves the window as it was. Without a window (the start) the screen
  // never scrolls.
  void set_text_window(int top, int bottom);
  void reset_text_window();
  // Every cell blank in the colour in force (background), cursor to 1,1.
  void clear();

  // Copies of all 4000 bytes; cursor and colour are left as they are.
  void save(ScreenBuffer& buffer) const { buffer = screen_.cells; }
  void restore(const ScreenBuffer& buffer) { screen_.cells = buffer; }

  // Keys. Every read first brings the display up to date.
  Key wait_key();
  std::optional<Key> poll_key();                    // no wait
  std::optional<Key> wait_key_for(int timeout_ms);  // sleeps until a key or the time is up
  void pause_ms(int ms);                            // shows the screen, then sleeps
  void flush();

  int bell_count() const { return bells_; }
  const Screen& screen() const { return screen_; }
  Screen& screen() { return screen_; }
  ConsoleBackend& backend() { return backend_; }

 private:
  void advance();
  void next_row();
  void scroll_window();
  ConsoleBackend& backend_;
  bool wrapped_ = false;  // the last byte written wrapped after column 80
  int window_top_ = 0;    // 0: no window
  int window_bottom_ = 0;
  Screen screen_;
  int fg_ = 7;
  int bg_ = 0;
  int bells_ = 0;
};

}  // namespace pc
