// The skeleton of the two on-screen comparisons of the current tender, the
// comparative quotation query (JEKOTA) and the tender query (MIPOSE): the
// entry screen with the tender's number and date and its question, the list
// screen with a price column per tender position and the "B" column of the
// winner, the walk of the supplies under the award rule, the pieces of a
// list line, the bottom border, the end lines' labels and the final wait.
// The program of both (queries/comparison_query.hpp) prints its lines and
// end lines from these pieces; the texts and the differences are a row of
// the table below.
//
//   queries::TenderComparison comparison{*this, queries::comparative_prices};
//   if (!comparison.ask_for_comparison()) return;       // Esc or "C"
//   comparison.start_comparison_list();
//   if (!comparison.list_supplies([this] {             // false: "C" at a pause
//         comparison.print_supply_columns(); ... price cells ...; comparison.print_winner_column(p);
//         ... the program's totals ...
//       }))
//     return;
//   ... border and end lines, each after a pause ...
//   comparison.wait_final_key();
#pragma once
#include <functional>
#include <span>
#include <string_view>

#include "common/routines.hpp"
#include "kits/lists/list_screen.hpp"
#include "kits/lists/list_window.hpp"
#include "kits/tender/award_rule.hpp"
#include "kits/tender/tender_control.hpp"

namespace queries {

// A total line at the end of a comparison: its label (23 columns), four
// blanks, the total at column 28 and the blanks that fill the row after it
// (none for some lines). The label and the total share a colour, and so do
// all the blanks.
enum class EndTotal { previous_cost, best_option, lowest_supplier };
struct EndTotalLine {
  std::string_view label;
  common::Colour colour;
  common::Colour blank_colour;
  EndTotal total;
  int trailing_blanks;
};

// The total lines of each comparison, in their order.
namespace end_lines {
inline constexpr common::Colour normal{7, 0}, bright{15, 0}, previous{1, 7}, winner{14, 4};
inline constexpr EndTotalLine comparative[] = {{.label = " TOTAL PRECIO ANTERIOR:",
                                                .colour = previous,
                                                .blank_colour = bright,
                                                .total = EndTotal::previous_cost,
                                                .trailing_blanks = 0},
                                               {.label = " TOTAL MEJOR OPCION   :",
                                                .colour = winner,
                                                .blank_colour = bright,
                                                .total = EndTotal::best_option,
                                                .trailing_blanks = 43}};
inline constexpr EndTotalLine tender[] = {{.label = " TOTAL MEJOR OPCION   :",
                                           .colour = winner,
                                           .blank_colour = bright,
                                           .total = EndTotal::best_option,
                                           .trailing_blanks = 0},
                                          {.label = " TOTAL PRECIO ANTERIOR:",
                                           .colour = previous,
                                           .blank_colour = normal,
                                           .total = EndTotal::previous_cost,
                                           .trailing_blanks = 43},
                                          {.label = " PROVEEDOR MAS BAJO   :",
                                           .colour = previous,
                                           .blank_colour = bright,
                                           .total = EndTotal::lowest_supplier,
                                           .trailing_blanks = 41}};
}  // namespace end_lines

struct ComparisonKind {
  std::string_view header_left_text;  // row 3, column 3 of both screens
  std::string_view title;             // row 7, column 10 of the entry screen
  // The tender result: every requested supply adds its quotes to the
  // all-quotation totals, only the supplies with a winner are listed, each
  // with the winning price only, and the lowest supplier is the lowest of
  // the all-quotation totals.
  bool winners_only;
  // The first end line: a total per position under the price columns.
  std::string_view positions_label;
  // The total lines after it.
  std::span<const EndTotalLine> end_totals;
};

inline constexpr ComparisonKind comparative_prices{.header_left_text = "Comparativo precios",
                                                   .title = "COMPARATIVO DE PRECIOS",
                                                   .winners_only = false,
                                                   .positions_label = " TOTALES POR PROVEEDOR:",
                                                   .end_totals = end_lines::comparative};
inline constexpr ComparisonKind tender_suppliers{.header_left_text = "Concurso proveedores",
                                                 .title = "CONCURSO DE PROVEEDORES",
                                                 .winners_only = true,
                                                 .positions_label = " COMPRAS POR PROVEEDOR:",
                                                 .end_totals = end_lines::tender};

class TenderComparison {
 public:
  TenderComparison(common::CommonRoutines& routines, const ComparisonKind& kind);

  kits::TenderControl control;
  kits::AwardRule award;
  kits::ListWindow list;

  // The tender values, read when the entry screen is painted.
  int tender_supplier_count = 0;
  std::string tender_number;
  std::string tender_date;  // six blanks shown as the computer's date

  // Supplies listed so far, and whether any was.
  int line_number = 0;
  bool line_listed = false;

  // ---- Entry screen and question ----
  // Text window rows 1 to 24, the entry screen with the tender control
  // record read, and "<CR> continuar <C> cancelar <ESC> regresar": false
  // for Esc or a capital "C" (the user leaves), true for the list.
  bool ask_for_comparison();

  // ---- The list ----
  // The list screen, the counters at 0, the list prompt and window, the
  // award values of positions 1 to the count at 0, the walk started over
  // the group-1 slots.
  void start_comparison_list();
  // The group-1 slots: c1 x c2 of the shared state.
  long tender_lines() const;
  // The walk of the group-1 slots under the award rule: for each supply
  // listed, the page pause, the counters, then `list_line` (the program's
  // line and its totals, from the award state). False when a capital "C"
  // at a pause ends the query; after the last slot the walk's blocks are
  // dropped.
  bool list_supplies(const std::function<void()>& list_line);
  // The page pause before a line or an end line: true when a capital "C"
  // ends the query.
  bool list_page_cancelled();

  // Pieces of a list line, in 14,0 unless said: "│", line_number "###",
  // "│", the supply code, "│", the quantity (to cents) "######.##", "│",
  // the purchase unit, "│" at 28.
  void print_supply_columns();
  // A price cell of 9 columns in `colour` and its bar in 14,0.
  void print_price_cell(double price, common::Colour colour);
  // Nine blanks and the bar in 14,0.
  void print_empty_price_cell();
  // A position "#" at 79 in 14,4 and "│" at 80 in 14,0.
  void print_winner_cell(int position);
  // The winner cell, the line end; then colour 7,0 and 15.
  void print_winner_column(int position);
  // The bottom border after its page pause, then the pause of the line
  // under it: false when a capital "C" at either ends the query.
  bool print_comparison_border();
  // An end line's label (23 columns) in `label_colour`, four blanks in
  // `blank_colour`.
  void print_end_label(std::string_view label, common::Colour label_colour, common::Colour blank_colour);
  // An end line's total at column 28, "#######.##", in `colour`.
  void print_end_total(double total, common::Colour colour);

  // ---- The end ----
  // The final wait: a capital "C" ends it; any other key "Invalido..." and
  // " Fin de archivo...   <C> para cancelar. ". Then text window 1 to 24.
  void wait_final_key();

 private:
  void paint_entry_screen();
  common::CommonRoutines& r_;
  const ComparisonKind& kind_;
  kits::ListScreen screen_;
};

}  // namespace queries
