// The list screen of the query programs: the box of rows 1 to 4 with the
// header band, the column bars and heads of row 5, the line of row 22, and
// the bottom border that closes a list in the window between them. The
// lists differ only in their columns, which each gives as a table:
//
//   constexpr int bars[] = {5, 13, 23, 28, 39};
//   constexpr kits::ListHead heads[] = {{2, "No."}, {6, " INSUMO"}, ...};
//   kits::ListScreen screen{*this, {bars, heads}};
//   screen.paint_list_screen("Cotización x proveedor"_cp);
//   ... the list ...
//   if (!screen.print_paused_border(list)) return;   // "C" at a pause
//   ... the closing line ...
#pragma once
#include <span>
#include <string_view>

#include "common/routines.hpp"
#include "kits/lists/list_window.hpp"

namespace kits {

struct ListHead {
  int col;
  std::string_view text;
};

struct ListColumns {
  // The bars between the columns, each between 2 and 79, ascending.
  std::span<const int> bars;
  std::span<const ListHead> heads;
};

class ListScreen {
 public:
  ListScreen(common::CommonRoutines& routines, const ListColumns& columns) : r_(routines), columns_(columns) {}

  // The screen cleared; in 14,0 the box of rows 1 to 4 ("┬" over each bar on
  // row 4), the bars of row 5 and 80 "─" on row 22; the band of rows 2 and 3
  // in 1,1 under the header (title "SISTEMA ORDENES DE COMPRA" and
  // left_text); the heads in 14,1; then colour 7,0 and 15.
  void paint_list_screen(std::string_view left_text);
  // At the cursor, one line in 14,0: "└", "─" with "┴" under each bar, "┘"
  // at column 80; then colour 7,0 and 15.
  void print_bottom_border();
  // The bottom border after its page pause, then the pause of the closing
  // line under it: false when a capital "C" at either ends the list.
  bool print_paused_border(ListWindow& list);

 private:
  // Column 1, `fill` up to column 79 with `tee` at each bar, `right` at 80.
  std::string ruled_line(std::string_view left, std::string_view fill, std::string_view tee,
                         std::string_view right) const;
  common::CommonRoutines& r_;
  ListColumns columns_;
};

}  // namespace kits
