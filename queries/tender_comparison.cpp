#include "queries/tender_comparison.hpp"

#include <string>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

namespace {

constexpr auto bar = "│"_cp;
constexpr std::string_view price_mask = "######.##";
constexpr std::string_view end_total_mask = "#######.##";
constexpr common::Colour line_colour{14, 0};

constexpr int comparison_bars[] = {5, 13, 23, 28, 38, 48, 58, 68, 78};
constexpr kits::ListHead comparison_heads[] = {
    {2, "No."},        {6, " INSUMO"},    {14, " CANTIDAD"}, {24, "UNID"},      {29, "COSTO PV1"},
    {39, "COSTO PV2"}, {49, "COSTO PV3"}, {59, "COSTO PV4"}, {69, "COSTO PV5"}, {79, "B"}};

}  // namespace

TenderComparison::TenderComparison(common::CommonRoutines& routines, const ComparisonKind& kind)
    : control(routines),
      award(routines),
      list(routines),
      r_(routines),
      kind_(kind),
      screen_(routines, {comparison_bars, comparison_heads}) {}

long TenderComparison::tender_lines() const { return kits::tender_lines_held(r_); }

void TenderComparison::paint_entry_screen() {
  r_.paint_standard_screen(kind_.header_left_text);
  r_.set_color_7();
  control.read_tender_control();
  tender_supplier_count = control.supplier_count;
  tender_number = control.record.get(control.record.tender_number);
  tender_date = control.record.get(control.record.tender_date);
  if (tender_date == "      ") tender_date = common::aammdd(r_.today());

  r_.set_color_14_4();
  r_.print_at(7, 10, kind_.title);
  r_.normal_colours();
  r_.set_color_14_1();
  r_.print_at(9, 2, "CONCURSO  ");
  r_.print_at(9, 25, "FECHA    ");
  r_.normal_colours();
  kits::show_tender_label(r_, tender_number);
  r_.normal_colours();
  r_.set_color_1_7();
  r_.print_at(9, 13, tender_number);
  r_.print_at(9, 35, tender_date);
  r_.normal_colours();
}

bool TenderComparison::ask_for_comparison() {
  r_.set_text_window(1, 24);
  paint_entry_screen();
  r_.ask_continue_cancel_or_back();
  return r_.reply_key != common::key::esc && r_.reply_key != "C";
}

void TenderComparison::start_comparison_list() {
  screen_.paint_list_screen(kind_.header_left_text);
  line_number = 0;
  line_listed = false;
  list.start_list();
  // The count goes in before the clearing, which covers positions 1 to that count.
  award.tender_supplier_count = tender_supplier_count;
  award.clear_award_values();
  award.records.start_slot_walk(tender_lines());
}

bool TenderComparison::list_page_cancelled() { return list.list_page_cancelled(); }

bool TenderComparison::list_supplies(const std::function<void()>& list_line) {
  const long lines = tender_lines();
  for (long slot = 1; slot <= lines; ++slot) {
    award.supply_slot = slot;
    // A supply turned down here is neither listed nor counted, and under winners_only its quotes
    // stay out of the totals too.
    if (!award.pick_lowest_quote()) continue;
    if (kind_.winners_only) {
      // Every requested supply, winner or not, at the quantity as stored.
      award.add_quotes_to_supplier_totals();
      if (award.best_position == 0) continue;
    }
    // The pause comes before the counters move, so after a cancel they cover only supplies already
    // handed to list_line.
    if (list_page_cancelled()) return false;
    ++line_number;
    line_listed = true;
    list_line();
  }
  award.records.end_slot_walk();
  return true;
}

void TenderComparison::print_supply_columns() {
  const auto& supply = award.records.supply;
  r_.set_color(line_colour);
  std::string text{bar};
  text += common::format_mask_in_cell("###", line_number);
  text += bar;
  text += supply.get(supply.supply_code);
  text += bar;
  text += common::format_mask_in_cell(price_mask, r_.to_cents(award.requested_quantity));
  text += bar;
  text += supply.get(supply.purchase_unit);
  text += bar;
  r_.print_text(text);
}

void TenderComparison::print_price_cell(double price, common::Colour colour) {
  r_.set_color(colour);
  r_.print_text(common::format_mask_in_cell(price_mask, price));
  r_.set_color(line_colour);
  r_.print_text(bar);
}

// Fills the same ten columns as a priced cell, so the positions after it stay under their heads.
void TenderComparison::print_empty_price_cell() {
  r_.set_color(line_colour);
  r_.print_text(std::string(9, ' '));
  r_.print_text(bar);
}

void TenderComparison::print_winner_cell(int position) {
  r_.set_color_14_4();
  r_.print_text(common::format_mask_in_cell("#", position));
  r_.set_color(line_colour);
  r_.print_text(bar);
}

void TenderComparison::print_winner_column(int position) {
  print_winner_cell(position);
  r_.print_line_end();
  r_.normal_colours();
}

bool TenderComparison::print_comparison_border() { return screen_.print_paused_border(list); }

// The label is printed as given, without padding: it must be 23 columns wide for the blanks to end
// at column 27 and the total to start at 28.
void TenderComparison::print_end_label(std::string_view label, common::Colour label_colour,
                                       common::Colour blank_colour) {
  r_.set_color(label_colour);
  r_.print_text(label);
  r_.set_color(blank_colour);
  r_.print_text("    ");
}

void TenderComparison::print_end_total(double total, common::Colour colour) {
  r_.set_color(colour);
  r_.print_text(common::format_mask_in_cell(end_total_mask, total));
}

void TenderComparison::wait_final_key() {
  list.wait_end_of_list();
  list.end_list();
}

}  // namespace queries
