// The menu's drawing procedures: a box, the items of a pull-down, the moving
// highlight, a coloured print, the bar of eight function-key boxes and the
// key loop of a pull-down. Unlike the common routines they take their inputs
// as arguments; they share only the item list.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/routines.hpp"

namespace startup {

class MenuDrawing {
 public:
  explicit MenuDrawing(common::CommonRoutines& routines) : r_(routines) {}

  // Entries 1..count; entry 0 is unused. run_pulldown pads them in place.
  std::vector<std::string> menu_items = std::vector<std::string>(1);
  // Puts the texts into entries 1..n (the caller fills them before every run).
  void set_menu_items(std::initializer_list<std::string_view> texts);

  void draw_menu_box(int top, int left, int bottom, int right, int style);
  void draw_menu_items(int top, int left, int count);
  void print_in_menu_colour(int row, int col, std::string_view text, int mode);
  // row is the screen row of the highlighted item less 1; both are updated.
  void menu_highlight_down(int& row, int left, int first_row, int count, int& selection);
  void menu_highlight_up(int& row, int left, int first_row, int count, int& selection);
  void draw_function_key_bar(int row, std::string_view label1, std::string_view label2, std::string_view label3,
                             std::string_view label4, std::string_view label5, std::string_view label6,
                             std::string_view label7, std::string_view label8);
  // Shows the pull-down and waits for a choice: key 27 after Esc, else 0;
  // pulldown_selection the item (1..count) or 101..108 for F1..F8.
  void run_pulldown(int top, int left, int bottom, int right, int count, int style, int& pulldown_selection,
                    int& pulldown_drawn, int& key);

 private:
  void print_entry(int row, int left, int selection);
  void print_label_line(int row, int first_col, std::string_view text);
  common::CommonRoutines& r_;
};

}  // namespace startup
