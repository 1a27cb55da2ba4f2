// The F8 search pop-up: lists, from a name index, the entries whose name
// holds a typed text within its first characters, a page of 14 at a time in
// a box over the caller's screen, which comes back whole afterwards. It only
// shows the list: the user then types the code or number, and the caller
// closes the index channel. The pop-ups differ only in their row of the table
// in search_popup.cpp and in how a listed line reads.
//
//   SearchPopup search{routines, index, SearchKind::supply};
//   search.search_by_name_at(9, 25);  // where the text is typed; closes the index
#pragma once
#include <string>
#include <string_view>

#include "common/routines.hpp"
#include "kits/catalogue/name_index.hpp"

namespace kits {

enum class SearchKind {
  supply,    // supplies by description, over index "102"
  supplier,  // suppliers by short name, over index "090"
};

class SearchPopup {
 public:
  SearchPopup(common::CommonRoutines& routines, NameIndex& index, SearchKind kind);

  // ---- Shared variables ----
  double search_row = 0;  // where the caller wants the search text typed
  double search_col = 0;
  std::string search_text;
  int search_found = 0;
  int list_row = 0;

  // The pop-up: the text asked, the index built and sorted at its first use
  // in the run, the matching entries listed, the screen restored.
  void search_by_name();
  // As every caller uses it: the text typed at `row`, `col`, the pop-up,
  // then the index channel closed.
  void search_by_name_at(int row, int col);
  // list_row back to 7 and the list window's rows 7 to 20 blank, in the
  // colour in force.
  void blank_list_window();

  // True when the name matches search_text: every name for a text of only
  // blanks as wide as the field, else the text, exactly, within the name's
  // first characters (as many as the field is wide).
  bool name_matches(std::string_view name) const;

 private:
  struct Table {
    std::string_view help_text;
    int text_width;  // the search field, and the part of a name searched
    int list_width;  // the lines of the list, inside the box
  };
  static const Table& table_of(SearchKind kind);

  bool ask_search_text();
  void prepare_index();
  void draw_list_box();
  // False when the user ended the list at a page wait.
  bool list_matches();
  void wait_end_of_list();
  std::string list_line() const;

  common::CommonRoutines& r_;
  NameIndex& index_;
  SearchKind kind_;
  const Table& table_;
  pc::ScreenBuffer saved_screen_{};
  int no_retrace_flag_ = 1;
};

}  // namespace kits
