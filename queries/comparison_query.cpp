#include "queries/comparison_query.hpp"

#include <string>

#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

namespace {
constexpr common::Colour line_colour{14, 0}, winner_colour{14, 4}, total_colour{14, 1};
}  // namespace

ComparisonQuery::ComparisonQuery(pc::Platform& machine, const ComparisonKind& kind)
    : CatalogueQuery(machine), comparison(*this, kind), kind_(kind) {}

void ComparisonQuery::comparison_query() {
  leave_flag = 1;
  if (!comparison.ask_for_comparison()) return;
  if (!list_comparison()) return;
  comparison.wait_final_key();
}

bool ComparisonQuery::list_comparison() {
  comparison.start_comparison_list();
  totals.clear();
  if (!comparison.list_supplies([this] {
        print_comparison_line();
        totals.add_supply(comparison.award, kind_.winners_only);
      }))
    return false;
  if (!comparison.line_listed) return true;
  return list_end_lines();
}

// The tender result shows only the winner's price, in every cell up to
// five; the comparison every position's price up to the tender's count.
void ComparisonQuery::print_comparison_line() {
  const auto& award = comparison.award;
  set_color(line_colour);
  comparison.print_supply_columns();
  for (int p = 1; p <= rec::tender_positions; ++p) {
    if (kind_.winners_only ? p != award.best_position : p > comparison.tender_supplier_count) {
      comparison.print_empty_price_cell();
      continue;
    }
    comparison.print_price_cell(award.position_price.at(static_cast<std::size_t>(p)),
                                p == award.best_position ? winner_colour : line_colour);
  }
  comparison.print_winner_column(award.best_position);
}

// Each end line comes after a page pause, and so does the pick of the
// lowest total, which prints nothing. After the pause that follows the
// positions line, the comparison (whose positions line ended itself)
// pauses once more without examining the key, so even a "C" there goes
// on; the tender result ends its positions line there. Then an empty row.
bool ComparisonQuery::list_end_lines() {
  auto& award = comparison.award;
  if (!comparison.print_comparison_border()) return false;
  lowest_total = award.pick_lowest_total(kind_.winners_only ? award.all_quotation_totals : totals.positions);
  if (comparison.list_page_cancelled()) return false;
  print_positions_line();
  if (comparison.list_page_cancelled()) return false;
  if (kind_.winners_only) print_line_end();
  else comparison.list.pause_list_page();
  print_line_end();
  for (const EndTotalLine& line : kind_.end_totals) {
    if (comparison.list_page_cancelled()) return false;
    print_end_total_line(line);
  }
  return true;
}

// The comparison: the totals up to the tender's count, the lowest marked;
// the tender result: all five won totals, whatever the count. Then the
// position of the lowest total at column 79.
void ComparisonQuery::print_positions_line() {
  const auto& shown = kind_.winners_only ? totals.won : totals.positions;
  comparison.print_end_label(kind_.positions_label, total_colour, end_lines::normal);
  set_color(line_colour);
  print_text("│"_cp);
  for (int p = 1; p <= rec::tender_positions; ++p) {
    if (!kind_.winners_only && p > comparison.tender_supplier_count) {
      comparison.print_empty_price_cell();
      continue;
    }
    const bool marked = kind_.winners_only || p == lowest_total.position;
    comparison.print_price_cell(shown.at(static_cast<std::size_t>(p)), marked ? winner_colour : total_colour);
  }
  if (kind_.winners_only) {
    comparison.print_winner_cell(lowest_total.position);
    normal_colours();
  } else {
    comparison.print_winner_column(lowest_total.position);
  }
}

double ComparisonQuery::end_total(EndTotal which) const {
  switch (which) {
    case EndTotal::previous_cost:
      return totals.previous_cost;
    case EndTotal::best_option:
      return totals.best_option;
    case EndTotal::lowest_supplier:
      return lowest_total.total;
  }
  return 0;
}

void ComparisonQuery::print_end_total_line(const EndTotalLine& line) {
  comparison.print_end_label(line.label, line.colour, line.blank_colour);
  comparison.print_end_total(end_total(line.total), line.colour);
  if (line.trailing_blanks > 0) {
    set_color(line.blank_colour);
    print_text(std::string(static_cast<std::size_t>(line.trailing_blanks), ' '));
  }
  print_line_end();
  normal_colours();
}

}  // namespace queries
