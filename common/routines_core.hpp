// The first layer of the common routines (the chain of layers is told in
// common/routines.hpp): the PC they stand on, the keys, the run's shared
// state, the cursor and the writing at it, the screen save and restore, and
// the computer's date.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/records/shared_state.hpp"
#include "platform/platform.hpp"

namespace common {

class RoutinesCore {
 public:
  explicit RoutinesCore(pc::Platform& platform);
  virtual ~RoutinesCore() = default;
  RoutinesCore(const RoutinesCore&) = delete;
  RoutinesCore& operator=(const RoutinesCore&) = delete;

  // Keys as the keyboard gives them to the programs. As a text: one
  // character, or NUL and the scan code for an extended key. From the first
  // field editor call of the run on, F8, F9 and F10 give the codes 1, 2, 3.
  pc::Key wait_pc_key();
  std::optional<pc::Key> poll_pc_key();
  std::string wait_key_text();
  std::string inkey();  // no wait; empty when no key was pressed
  static std::string key_text(const pc::Key& key);
  // The key as the keyboard gives it, F8 to F10 with their own scan codes
  // (the one-line field editor reads them so).
  pc::Key wait_raw_key();

  // ---- The run's shared state (handed from program to program) ----
  rec::SharedState shared;

  // ---- The cursor, where the field editors and the writing start ----
  double cursor_row = 1;
  double cursor_col = 1;
  // The cursor at cursor_row, cursor_col (rounded), shown.
  void move_cursor();

  // ---- Writing at the cursor (the screen output of the programs) ----
  // Text at cursor_row, cursor_col (move_cursor first), in the colour in force.
  void print_at(double row, double col, std::string_view text);
  void print_text(std::string_view text);  // at the cursor
  void print_line_end();
  // The cursor alone: placed (the shared cursor variables are left as they
  // are), shown or hidden, and its shape.
  void locate(int row, int col);
  void show_cursor(bool visible);
  void set_cursor_shape(pc::CursorShape shape);
  // Brings the display up to date now (a key wait does it by itself).
  void refresh_screen();
  // A text window over rows top to bottom (the query lists use 6 to 21): a
  // line end on its bottom row scrolls only the window. Without one the
  // screen never scrolls.
  void set_text_window(int top, int bottom);
  void reset_text_window();

  // ---- Screen save and restore ----
  pc::ScreenBuffer screen_buffer{};
  void save_screen(int& no_retrace_flag, pc::ScreenBuffer& buffer);
  void restore_screen(int& no_retrace_flag, pc::ScreenBuffer& buffer);

  // ---- The computer ----
  pc::Date today() const;

 private:
  // The PC: reached only by the layers of the common routines.
  friend class ScreenFrames;
  friend class FieldInput;
  friend class MessageLine;
  friend class Statements;
  friend class RecordHold;
  friend class CommonRoutines;
  pc::Platform& platform;
  pc::Console& screen() { return platform.console; }
  // Set by the first field editor call: F8 to F10 give 1 to 3 from then on.
  bool f8_f10_assigned_ = false;
};

}  // namespace common
