// The query list window: the lists of the query programs scroll in a text
// window over rows 6 to 21, under column heads that stay on rows 1 to 5 and
// above the prompt on row 23, and stop for a key a page at a time. Each line
// is written at the cursor, piece by piece in its colours, and ended with
// print_line_end: a line that fills column 80 moves down exactly one row.
//
//   kits::ListWindow list{*this};
//   list.start_list();
//   for (each item) {
//     if (list.list_page_cancelled()) break;   // the pause, then "C"
//     ... print_text(the line's pieces); print_line_end();
//   }
//   if (!list.list_cancelled()) list.wait_end_of_list();
//   list.end_list();
#pragma once
#include <string>
#include <string_view>

#include "common/routines.hpp"

namespace kits {

// How a list's end-of-list wait goes: the one difference between the lists.
struct EndOfList {
  // Shown at 23,2 in 14,4.
  std::string_view text;
  // The supplies catalogue: the text stands on row 23 before the first
  // key, a wrong key rings the bell only, and "C" clears the row. The other
  // lists keep the list's prompt until a wrong key, which gets "Invalido..."
  // (and its key) before the text.
  bool shown_before_the_key;
};

inline constexpr EndOfList query_end_of_list{" Fin de archivo...   <C> para cancelar. ", false};
inline constexpr EndOfList catalogue_end_of_list{"Fin de archivo...  <C> para continuar ", true};

class ListWindow {
 public:
  explicit ListWindow(common::CommonRoutines& routines, const EndOfList& end = query_end_of_list)
      : r_(routines), end_(end) {}

  static constexpr int first_row = 6;
  static constexpr int last_row = 21;
  // Lines between two waits: the first wait comes before line 15, then
  // before every 15th line.
  static constexpr int page_lines = 15;

  // Lines written since the last wait (1 at the start of a list).
  int page_line_count = 1;
  // The key of the last wait; " " when the last pause did not wait.
  std::string page_reply = " ";

  // The prompt on row 23, the text window over rows 6 to 21, the count at
  // 1, and the cursor at row 6, column 1 for the first line.
  void start_list();
  // Before each line: counts it, or waits for one key at the page's end.
  void pause_list_page();
  // A capital "C" at the last pause: the list ends at once.
  bool list_cancelled() const { return page_reply == "C"; }
  // The pause before a line or a closing line: true when a capital "C" at
  // it ends the list.
  bool list_page_cancelled() {
    pause_list_page();
    return list_cancelled();
  }
  // After the last line and the closing lines: waits until a capital "C".
  void wait_end_of_list();
  // The text window back to rows 1 to 24, before the next screen.
  void end_list();

 private:
  void show_end_text();
  void wait_until_capital_c();
  void show_end_text_at_each_key();
  common::CommonRoutines& r_;
  EndOfList end_;
};

}  // namespace kits
