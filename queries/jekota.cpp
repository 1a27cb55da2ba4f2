#include "queries/jekota.hpp"

#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

namespace {
constexpr common::Colour line_colour{14, 0}, winner_colour{14, 4}, total_colour{14, 1};
constexpr common::Colour normal{7, 0}, bright{15, 0}, previous_colour{1, 7};
}  // namespace

void Jekota::run() {
  install_error_handler();
  leave_flag = 0;
  catalogue.open_supplies_file();
  files.open_purchasing_files();
  while (leave_flag != 1) comparative_quotation_query();
  // The query can return from a cancelled list, so the window is set to rows 1 to 24 here,
  // whichever way it ended.
  set_text_window(1, 24);
  files.end_program();
}

void Jekota::comparative_quotation_query() {
  // Every way out of one comparison leaves the program.
  leave_flag = 1;
  if (!comparison.ask_for_comparison()) return;
  if (!list_comparison()) return;
  comparison.wait_final_key();
}

bool Jekota::list_comparison() {
  comparison.start_comparison_list();
  previous_cost_total = 0;
  best_option_total = 0;
  for (int p = 1; p <= comparison.tender_supplier_count; ++p) position_totals.at(static_cast<std::size_t>(p)) = 0;
  if (!comparison.list_supplies([this] {
        print_comparison_line();
        add_line_to_totals();
      }))
    return false;
  // With no line listed there is nothing to total: the end lines are skipped, but true still leads
  // to the final key.
  if (!comparison.line_listed) return true;
  return list_end_lines();
}

void Jekota::print_comparison_line() {
  const auto& award = comparison.award;
  set_color(line_colour);
  comparison.print_supply_columns();
  // All positions get a cell, so the winner column stays in place; those above the supplier count
  // are empty. Without a winner best_position is 0, which no p equals, so no price is marked.
  for (int p = 1; p <= rec::tender_positions; ++p) {
    if (p > comparison.tender_supplier_count) {
      comparison.print_empty_price_cell();
      continue;
    }
    comparison.print_price_cell(award.position_price.at(static_cast<std::size_t>(p)),
                                p == award.best_position ? winner_colour : line_colour);
  }
  comparison.print_winner_column(award.best_position);
}

// The quantity is rounded first and then each product, so a total is a sum of rounded amounts. A
// quantity of 3.333 at 12.40 counts as 3.33 and adds 41.29, not 41.33.
void Jekota::add_line_to_totals() {
  auto& award = comparison.award;
  const double quantity = to_cents(award.requested_quantity);
  const double previous_cost = to_cents(award.previous_cost);
  for (int p = 1; p <= comparison.tender_supplier_count; ++p) {
    const auto at = static_cast<std::size_t>(p);
    position_totals.at(at) += to_cents(award.position_price.at(at) * quantity);
  }
  previous_cost_total += to_cents(previous_cost * quantity);
  // The price of position 0 is 0: a supply without a winner adds nothing.
  best_option_total +=
      to_cents(award.position_price.at(static_cast<std::size_t>(award.best_position)) * quantity);
}

// Each end line comes after a page pause, and so do two pauses that print
// nothing: the second of those is not examined, so even a "C" there goes on.
bool Jekota::list_end_lines() {
  if (comparison.list_page_cancelled()) return false;
  comparison.print_comparison_border();
  if (comparison.list_page_cancelled()) return false;
  // Picked only after all lines are added; print_totals_line needs the position for its marked
  // cell and the winner column.
  lowest_total = comparison.award.pick_lowest_total(position_totals);
  if (comparison.list_page_cancelled()) return false;
  print_totals_line();
  if (comparison.list_page_cancelled()) return false;
  comparison.list.pause_list_page();
  print_line_end();
  if (comparison.list_page_cancelled()) return false;
  print_previous_cost_line();
  if (comparison.list_page_cancelled()) return false;
  print_best_option_line();
  return true;
}

void Jekota::print_totals_line() {
  comparison.print_end_label(" TOTALES POR PROVEEDOR:", total_colour, normal);
  set_color(line_colour);
  print_text("│"_cp);
  for (int p = 1; p <= rec::tender_positions; ++p) {
    if (p > comparison.tender_supplier_count) {
      comparison.print_empty_price_cell();
      continue;
    }
    comparison.print_price_cell(position_totals.at(static_cast<std::size_t>(p)),
                                p == lowest_total.position ? winner_colour : total_colour);
  }
  comparison.print_winner_column(lowest_total.position);
}

void Jekota::print_previous_cost_line() {
  comparison.print_end_label(" TOTAL PRECIO ANTERIOR:", previous_colour, bright);
  comparison.print_end_total(previous_cost_total, previous_colour);
  print_line_end();
  normal_colours();
}

void Jekota::print_best_option_line() {
  comparison.print_end_label(" TOTAL MEJOR OPCION   :", winner_colour, bright);
  comparison.print_end_total(best_option_total, winner_colour);
  set_color(bright);
  print_text(std::string(43, ' '));
  print_line_end();
  normal_colours();
}

}  // namespace queries
