// The pop-up box "PROVEEDORES EN CONCURSO": the five tender positions with
// the supplier at each, as the data files hold them at the moment it is
// shown. Programs that ask for a tender position or a tender supplier show
// it just before the input and hide it right after, before they examine the
// answer. The stand-alone build (ZEPALU) draws the box's other layout with
// no file behind it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"

namespace kits {

class TenderSupplierBox {
 public:
  enum class Layout { Standard, Standalone };

  explicit TenderSupplierBox(common::CommonRoutines& routines, Layout layout = Layout::Standard);

  // Saves the whole screen into the program's screen buffer, reads the
  // company record and record 1 of the tender control file, and draws the
  // box over rows 12 to 20, columns 40 to 78. Writes nothing.
  void show_tender_supplier_box();
  // Restores the screen saved by show_tender_supplier_box.
  void hide_tender_supplier_box();
  // The help line with `help`, then `cell` asked with the box shown; the
  // box hidden again before the answer is examined, and the normal colours.
  void ask_beside_box(const common::Cell& cell, std::string_view help);

  // The stand-alone layout with nothing read: every position empty.
  void draw_standalone_box();

  // What a position shows: the supplier number, or 0 with a blank name
  // when the number is outside 1..supplier_limit or free in the
  // supplier list; else the first 30 characters of its name.
  struct Entry {
    int number = 0;
    std::string name = std::string(30, ' ');
  };
  Entry entry_of(int supplier_number, int supplier_limit);

 private:
  struct Table {
    int top_row;
    std::string_view title;         // none, or a title row and a rule under the top rule
    std::string_view position_row;  // a position's row, before its entry is written in
    bool row_colours;               // the position, number and name in their own colours
  };
  static const Table& table_of(Layout layout);

  void draw(const std::array<std::int16_t, rec::tender_positions>& suppliers, int supplier_limit);

  common::CommonRoutines& r_;
  const Table& table_;
  int no_retrace_flag_ = 0;
};

}  // namespace kits
