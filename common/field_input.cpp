// Field input: the two field editors and the prompt cells.
#include <algorithm>
#include <cmath>

#include "common/field_input.hpp"

namespace common {

void FieldInput::input_field_auto() { read_field(true); }

void FieldInput::input_field() { read_field(false); }

void FieldInput::ask_cell(const Cell& cell) {
  set_color(cell.colour);
  cursor_row = cell.row;
  cursor_col = cell.col;
  field_width = cell.width;
  field_type = cell.type;
  input_field_auto();
}

void FieldInput::paint_cell(const Cell& cell) { paint_cell(cell, {}); }

void FieldInput::paint_cell(const Cell& cell, std::string_view text) {
  std::string shown(text.substr(0, static_cast<std::size_t>(std::max(cell.width, 0))));
  shown.resize(static_cast<std::size_t>(std::max(cell.width, 0)), ' ');
  set_color(cell.colour);
  print_at(cell.row, cell.col, shown);
}

namespace {

// Control codes that have no role in a field; letting them in would carry
// them into names and addresses that later reach the printer.
bool refused_control(int code) {
  return code == 0 || (code >= 4 && code <= 7) || (code >= 9 && code <= 12) || (code >= 14 && code <= 26) ||
         (code >= 28 && code <= 31) || code == 127;
}

bool passes_type_check(int type, int code) {
  if (type == 3) return true;
  if (code == '-') return true;
  if (type == 2 && code == '.') return true;
  return code >= '0' && code <= '9';
}

}  // namespace

void FieldInput::read_field(bool auto_exit) {
  f8_f10_assigned_ = true;
  field_text = empty_text;
  field_len = 0;
  move_cursor();
  const int type = static_cast<int>(std::lround(field_type));
  const int row = static_cast<int>(std::lround(cursor_row));
  const int col = static_cast<int>(std::lround(cursor_col));
  for (;;) {
    const pc::Key key = wait_pc_key();
    // An extended key never ends the field nor reaches its text.
    field_key = std::string(1, key.extended ? '\0' : static_cast<char>(key.code));
    const int code = key.extended ? -1 : key.code;
    if (code >= 1 && code <= 3) return;
    if (code == pc::ascii::Enter) {
      if (!auto_exit) screen().line_end();
      return;
    }
    if (code == pc::ascii::Esc) return;
    if (code == pc::ascii::Backspace) {
      if (field_len == 0) {
        field_text = empty_text;
        continue;
      }
      screen().locate(row, col + field_len - 1);
      screen().write(" ");
      screen().locate(row, col + field_len - 1);
      --field_len;
      field_text.resize(static_cast<std::size_t>(field_len));
      continue;
    }
    if (key.extended || refused_control(code) || field_len >= field_width || !passes_type_check(type, code)) {
      screen().write("\x07");
      continue;
    }
    ++field_len;
    field_text += static_cast<char>(code);
    screen().write_char(static_cast<std::uint8_t>(code));
    if (auto_exit && field_len >= field_width) return;
  }
}

}  // namespace common
