// The order and quotation header form shared by the quotation capture, the
// order deletion, the purchase-order programs, the quotation report and
// queries: its answer cells, the routines that blank them before a new
// supplier or order is shown, the position cell, and the four cells on the
// right of the one-line supply table of the request and the capture.
// Every routine ends in colours 7,0 and then 15, so the caller finds the
// normal colours again.
#pragma once
#include <string>
#include <string_view>

#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "common/routines.hpp"

namespace kits {

class OrderHeaderCells {
 public:
  explicit OrderHeaderCells(common::CommonRoutines& routines) : r_(routines) {}

  // ---- Answer cells of the header form (rows 7 to 10) ----
  static constexpr common::Cell position_cell{7, 13, 1, {14, 4}, common::whole_number_field};
  static constexpr common::Cell quotation_number_cell{9, 13, 6, {1, 7}, common::any_character_field};
  static constexpr common::Cell quotation_date_cell{9, 35, 6, {1, 7}, common::whole_number_field};
  static constexpr common::Cell delivery_date_cell{9, 63, 6, {1, 7}, common::whole_number_field};
  static constexpr common::Cell payment_days_cell{10, 13, 3, {1, 7}, common::whole_number_field};
  static constexpr common::Cell confirmation_cell{10, 35, 1, {1, 7}, common::any_character_field};
  // Where the day-month-year text of each date goes, on row 9.
  static constexpr int quotation_date_words_col = 42;
  static constexpr int delivery_date_words_col = 70;

  // `width` blanks at row, col in `colour`: a cell of the form before its
  // value is shown.
  void blank_cell(int row, int col, int width, common::Colour colour);

  // ---- Header cells ----
  void blank_order_quotation_cell();          // 6 blanks at 9,13 in 1,7
  void blank_order_quotation_date_cell_35();  // "aammdd" at 9,35, 9 shades at 9,42
  void blank_order_delivery_date_cell();      // "aammdd" at 9,63, 9 shades at 9,70
  void blank_order_payment_terms_cell();      // 3 blanks at 10,13
  void blank_order_confirmation_cell_35();    // 1 blank at 10,35
  // The forms of the order deletion, whose date and confirmation labels
  // stand two columns right: "aammdd" at 9,37 (the shades still from
  // 9,42, over the hint's last letter) and the blank at 10,37.
  void blank_order_quotation_date_cell();
  void blank_order_confirmation_cell();

  // ---- The position cell at 7,13 ----
  // One blank at 7,13 in 14,4 and 62 shades from 7,15 where the supplier
  // number and name go (the order programs and the queries).
  void paint_position_cell();
  // The quotation capture's form: 55 shades from 7,15.
  void paint_capture_position_cell();
  // The position cell and the five header cells, in that order.
  void blank_quotation_header_cells();
  // The labels of the position and of the five header cells: "PROVEEDOR "
  // in 14,4, the others in 14,1, which is left in force for the labels a
  // screen adds below them.
  void paint_quotation_header_labels();

  // ---- Cells on the right of the one-line supply table (row 15) ----
  void blank_line_unit_cell();         // 4 blanks at 15,23 in 14,4
  void blank_line_cost_cell();         // 10 blanks at 15,28
  void blank_line_date_cell();         // 6 blanks at 15,39
  void blank_line_description_cell();  // 32 blanks at 15,46
  static constexpr common::Cell line_unit_cell{15, 23, 4, {1, 7}};
  static constexpr common::Cell line_cost_cell{15, 28, 10, {1, 7}};
  static constexpr common::Cell line_date_cell{15, 39, 6, {1, 7}};
  static constexpr common::Cell line_description_cell{15, 46, 32, {1, 7}};
  // The four cells blanked, in that order.
  void blank_line_cells();
  // The supply's purchase unit, the last cost of its inventory record (0
  // when out of range) and its date, and the first 32 characters of its
  // description, in the four cells.
  void show_line_cells(const rec::SupplyRecord& supply, const rec::InventoryRecord& inventory);

  // The answer to a date cell just asked: the text typed becomes the date;
  // with none, a blank date becomes the computer's date. True when it is a
  // date, then shown in its cell in 1,7 with its words at words_col;
  // false, after "Invalido...", when it is none.
  bool take_date_answer(const common::Cell& cell, int words_col, std::string& date);

  // A date cell before its answer: "aammdd" at row, hint_col in 1,7 and
  // `shades` shades from shade_col in 7,0, where the date's words go.
  void date_hint(int row, int hint_col, int shade_col, int shades);

  // A date "aammdd" as the header shows it beside its cell: two-digit day,
  // "-", month abbreviation, "-", two-digit year ("18-Dic-26").
  std::string date_words(std::string_view date);

 private:
  common::CommonRoutines& r_;
  void position_cell_with(int shades);
};

// A folio as every program shows and prints it: six digits with leading
// zeros, the first six of seven or more (5 -> "000005", 1234567 -> "123456").
std::string format_folio(double folio_number);

}  // namespace kits
