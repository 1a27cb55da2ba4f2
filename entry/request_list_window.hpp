// The pop-up list of the requested supplies (F9 of the tender request) and
// of one position's quotation (F9 of the quotation capture): one window,
// the differences between the two in a small table. 13 lines a page, "C"
// (upper case, read raw) ends it, and the total at the end.
#pragma once
#include <string_view>

#include "common/routines.hpp"

namespace entry {

class RequestListWindow {
 public:
  enum class Shows { Quantities, Prices };

  RequestListWindow(common::CommonRoutines& routines, Shows shows);

  // list_requested_supplies, or list_quoted_supplies of `position` (1..5).
  // Saves the screen and restores it at the end.
  void list_supplies(int position = 1);
  // 54 blanks at column 24 on rows 7 to 19; the list row back to 7.
  void blank_request_list_window();

  int list_row = 0;
  int line_count = 0;
  double total = 0;

 private:
  struct Table {
    std::string_view amount_mask;
    std::size_t description_width;
    std::string_view total_mask;
  };
  static const Table& table_of(Shows shows);

  // One more row; false when the user ended the list at a page end.
  bool next_row();
  // The requested lines, and the total after them (none for an empty
  // list); each false when the user ended the list at a page end.
  bool list_lines(int position);
  bool show_total();
  void wait_for_c();

  common::CommonRoutines& r_;
  Shows shows_;
  const Table& table_;
  int no_retrace_flag_ = 0;
};

}  // namespace entry
