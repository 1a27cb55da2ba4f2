// The one-line field editor: a cursor that moves within the text, insert
// and overtype, deletion keys and exit keys. Carried by the start-up program
// and the menu as a member; no screen of the system calls it.
#pragma once
#include <string>

#include "common/routines.hpp"

namespace startup {

class LineEdit {
 public:
  explicit LineEdit(common::CommonRoutines& routines) : r_(routines) {}

  // 3: the text is edited as it stands; else one leading blank is dropped.
  int edit_field_type = 0;
  // The 0-based cursor position at which the editor ends as if by Enter.
  int auto_exit_pos = 0;
  // The key that ended the editor: 27 Esc, 13 Enter, 72 Up, 80 Down, 59-68 F1-F10.
  int edit_key = 0;
  // 0 nothing typed or moved yet, 1 after an edit or a move, 2 after Enter.
  int edit_state = 0;

  // Edits text in place at row, col within width; exit_code = edit_key.
  void line_edit(int col, int row, int width, std::string& text, int& exit_code);

 private:
  void show_field(int col, int row, int width, const std::string& text);
  void take_extended_key(int scan, std::string& text);
  void take_character(int code, int width, std::string& text);
  common::CommonRoutines& r_;
  int pos_ = 0;
  bool insert_ = true;
};

}  // namespace startup
