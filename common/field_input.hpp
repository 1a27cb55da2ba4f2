// Field input: the two field editors, and the prompt cells they are asked
// and painted in.
#pragma once
#include <string>
#include <string_view>

#include "common/screen_frames.hpp"

namespace common {

// The field types of the field editor.
enum FieldType : int { whole_number_field = 1, decimal_field = 2, any_character_field = 3 };

// A prompt cell: where a field stands, its width, the colour it is painted
// and typed in, and what it takes.
struct Cell {
  int row;
  int col;
  int width;
  Colour colour;
  FieldType type = any_character_field;
};

// The texts that field_key, reply_key and poll_key hold for the keys that
// end a field (F8, F9 and F10 once the field editor has assigned them).
namespace key {
inline constexpr std::string_view esc{"\x1b", 1};
inline constexpr std::string_view enter{"\r", 1};
inline constexpr std::string_view f8{"\x01", 1};
inline constexpr std::string_view f9{"\x02", 1};
inline constexpr std::string_view f10{"\x03", 1};
}  // namespace key

class FieldInput : public ScreenFrames {
 public:
  using ScreenFrames::ScreenFrames;

  int field_width = 0;
  double field_type = 1;
  std::string field_text;
  std::string field_key;  // one character: 1, 2, 3 for F8, F9, F10; 13 Enter; 27 Esc; else the character
  int field_len = 0;
  const std::string empty_text;

  void input_field_auto();
  void input_field();

  // The calling pattern of every field: the cell's colour, cursor_row,
  // cursor_col, field_width and field_type set, then input_field_auto.
  void ask_cell(const Cell& cell);
  // The cell in its colour: blanks, or a text padded with blanks to the
  // cell's width and cut to it (a cell never writes outside itself).
  void paint_cell(const Cell& cell);
  void paint_cell(const Cell& cell, std::string_view text);

 private:
  void read_field(bool auto_exit);
};

}  // namespace common
