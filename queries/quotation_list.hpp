// The list of requested supplies with one amount each, as three queries
// show it: the quotation by supplier (SOBEKI: the price one position
// quoted), the current tender's awards (NUKEMI: the winning price of one
// position) and the requested quotation (POVITA: the previous cost). One
// list screen and one line layout - number, supply code, quantity, unit,
// the amount "###,###.##" and the first 40 characters of the description -
// the bottom border, and the total line with its label:
//
//   queries::QuotationList quotation{*this};
//   quotation.start_quotation_list("Cotización x proveedor"_cp);
//   for (each requested supply) {
//     if (quotation.list_page_cancelled()) ...;     // "C" at a pause
//     ++quotation.line_number; quotation.line_listed = true;
//     quotation.print_quotation_line(supply, quantity, price);   // both in cents
//   }
//   if (quotation.line_listed && !quotation.print_quotation_end(" TOTAL COTIZADO:", total, tender_number))
//     ...;                                           // "C" at a pause
//   quotation.list.wait_end_of_list(); quotation.list.end_list();
#pragma once
#include <string_view>

#include "common/records/supply.hpp"
#include "common/routines.hpp"
#include "kits/lists/list_screen.hpp"
#include "kits/lists/list_window.hpp"

namespace queries {

class QuotationList {
 public:
  explicit QuotationList(common::CommonRoutines& routines);

  kits::ListWindow list;
  // Supplies listed so far, and whether any was.
  int line_number = 0;
  bool line_listed = false;

  // The screen cleared and the list screen drawn with left_text in the
  // header; the counters at 0; the list prompt on row 23 and the window.
  void start_quotation_list(std::string_view left_text);
  // The page pause before a line, the border or the total: true when a
  // capital "C" ends the list.
  bool list_page_cancelled();
  // One line in 14,0 with line_number; quantity and amount as shown
  // (already in cents); then colour 7,0 and 15.
  void print_quotation_line(const rec::SupplyRecord& supply, double quantity, double amount);
  // The bottom border and the total line, each after its page pause:
  // false when a capital "C" at either ends the list.
  bool print_quotation_end(std::string_view label, double total, std::string_view tender_number);

 private:
  // The total line, not ended: `label` from column 1 in 14,1, the total at
  // column 26 "##,###,###.##" in 14,4, "CONCURSO" at 61 in 14,1, the tender
  // number at 70 in 30,4; colour 7,0 and 15 between the items.
  void print_quotation_total(std::string_view label, double total, std::string_view tender_number);
  // Blanks in the colour in force up to column `col` of the line.
  void move_to_column(int col);
  common::CommonRoutines& r_;
  kits::ListScreen screen_;
  int column_ = 1;  // where the total line stands
};

}  // namespace queries
