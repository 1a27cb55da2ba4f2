#include "queries/mipose.hpp"

#include "common/numbers.hpp"
#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

namespace {
constexpr common::Colour line_colour{14, 0}, winner_colour{14, 4}, label_colour{14, 1};
constexpr common::Colour normal{7, 0}, bright{15, 0}, previous_colour{1, 7};
}  // namespace

void Mipose::run() {
  install_error_handler();
  leave_flag = 0;
  catalogue.open_supplies_file();
  files.open_purchasing_files();
  while (leave_flag != 1) tender_query();
  set_text_window(1, 24);
  files.end_program();
}

void Mipose::tender_query() {
  // Every way out of one query leaves the program.
  leave_flag = 1;
  if (!comparison.ask_for_comparison()) return;
  if (!list_tender_result()) return;
  comparison.wait_final_key();
}

bool Mipose::list_tender_result() {
  comparison.start_comparison_list();
  previous_cost_total = 0;
  best_option_total = 0;
  for (int p = 1; p <= comparison.tender_supplier_count; ++p) won_totals.at(static_cast<std::size_t>(p)) = 0;
  if (!comparison.list_supplies([this] {
        print_result_line();
        add_line_to_totals();
      }))
    return false;
  // An empty list has no totals to print, yet true still brings the wait for the final key.
  if (!comparison.line_listed) return true;
  return list_end_lines();
}

void Mipose::print_result_line() {
  const auto& award = comparison.award;
  set_color(line_colour);
  comparison.print_supply_columns();
  for (int p = 1; p <= rec::tender_positions; ++p) {
    // The other positions are printed as empty cells to hold their columns. With best_position 0,
    // no winner, all cells are empty.
    if (p == award.best_position)
      comparison.print_price_cell(award.position_price.at(static_cast<std::size_t>(p)), winner_colour);
    else
      comparison.print_empty_price_cell();
  }
  comparison.print_winner_column(award.best_position);
}

// The winner's amount goes to its own total and to the best option alike. A quantity of 10 won by
// position 2 at 5.20 adds 52.00 to both, and a previous cost of 5.50 adds 55.00 to its total.
// Without a winner the index is 0, where the price is 0, so only the previous cost counts.
void Mipose::add_line_to_totals() {
  auto& award = comparison.award;
  const auto winner = static_cast<std::size_t>(award.best_position);
  const double quantity = to_cents(award.requested_quantity);
  const double previous_cost = to_cents(award.previous_cost);
  const double amount = to_cents(award.position_price.at(winner) * quantity);
  won_totals.at(winner) += amount;
  previous_cost_total += to_cents(previous_cost * quantity);
  best_option_total += amount;
}

bool Mipose::list_end_lines() {
  if (comparison.list_page_cancelled()) return false;
  comparison.print_comparison_border();
  if (comparison.list_page_cancelled()) return false;
  // Taken from the totals of all quotations, not from won_totals, so the lowest supplier need not
  // be the one with the largest purchases. print_purchases_line and print_lowest_supplier_line
  // both use it, so it must be set before them.
  lowest_total = comparison.award.pick_lowest_total(comparison.award.all_quotation_totals);
  if (comparison.list_page_cancelled()) return false;
  print_purchases_line();
  // The purchases line filled its row: its end and one empty row.
  if (comparison.list_page_cancelled()) return false;
  print_line_end();
  print_line_end();
  if (comparison.list_page_cancelled()) return false;
  print_best_option_line();
  if (comparison.list_page_cancelled()) return false;
  print_previous_cost_line();
  if (comparison.list_page_cancelled()) return false;
  print_lowest_supplier_line();
  return true;
}

// All five won totals, whatever the count; the position of the lowest
// all-quotation total at column 79. The line is ended by the next step.
void Mipose::print_purchases_line() {
  comparison.print_end_label(" COMPRAS POR PROVEEDOR:", label_colour, normal);
  set_color(line_colour);
  print_text("│"_cp);
  for (int p = 1; p <= rec::tender_positions; ++p)
    comparison.print_price_cell(won_totals.at(static_cast<std::size_t>(p)), winner_colour);
  set_color(winner_colour);
  print_text(common::format_mask_in_cell("#", lowest_total.position));
  set_color(line_colour);
  print_text("│"_cp);
  normal_colours();
}

void Mipose::print_best_option_line() {
  comparison.print_end_label(" TOTAL MEJOR OPCION   :", winner_colour, bright);
  comparison.print_end_total(best_option_total, winner_colour);
  print_line_end();
  normal_colours();
}

void Mipose::print_previous_cost_line() {
  comparison.print_end_label(" TOTAL PRECIO ANTERIOR:", previous_colour, normal);
  comparison.print_end_total(previous_cost_total, previous_colour);
  set_color(normal);
  print_text(std::string(43, ' '));
  print_line_end();
  normal_colours();
}

void Mipose::print_lowest_supplier_line() {
  comparison.print_end_label(" PROVEEDOR MAS BAJO   :", previous_colour, bright);
  comparison.print_end_total(lowest_total.total, previous_colour);
  set_color(bright);
  print_text(std::string(41, ' '));
  print_line_end();
  normal_colours();
}

}  // namespace queries
