#include "queries/position_query.hpp"

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

namespace {
constexpr auto sobeki_header = "Cotización x proveedor"_cp;
constexpr auto position_help = " Posición del proveedor en concurso.  De 1 a 5.  ESC=terminar. "_cp;
constexpr std::string_view no_date = "      ";
}  // namespace

const PositionQueryKind quotation_by_supplier{sobeki_header, " TOTAL COTIZADO:", false};
const PositionQueryKind current_tender_awards{"Orden de compra", " TOTAL A ORDENAR:", true};

PositionQuery::PositionQuery(common::CommonRoutines& routines, const PositionQueryKind& kind)
    : control(routines),
      supplier_box(routines),
      header_cells(routines),
      award(routines),
      quotation(routines),
      suppliers(routines),
      r_(routines),
      kind_(kind) {}

void PositionQuery::run_position_query() {
  leave_flag = 0;
  while (leave_flag == 0) {
    paint_position_query_screen();
    position_dialog();
  }
}

void PositionQuery::paint_position_query_screen() {
  r_.set_text_window(1, 24);
  r_.paint_standard_screen(kind_.header_left_text);
  r_.set_color_7();
  header_cells.paint_quotation_header_labels();
  r_.normal_colours();
  header_cells.blank_quotation_header_cells();
}

// Esc at the position leaves; Esc or "C" at the question blanks the header
// and asks the position again; a list ends the dialog, so that the entry
// screen is painted afresh (or the program leaves, after "C" at a pause).
void PositionQuery::position_dialog() {
  for (;;) {
    if (!ask_tender_position()) {
      leave_flag = 1;
      return;
    }
    show_quotation_header();
    r_.ask_continue_cancel_or_back();
    if (r_.reply_key == common::key::esc || r_.reply_key == "C") {
      header_cells.blank_quotation_header_cells();
      continue;
    }
    if (!list_position_supplies()) leave_flag = 1;
    return;
  }
}

void PositionQuery::read_tender_values() {
  control.read_tender_control();
  tender_supplier_count = control.supplier_count;
  tender_number = control.record.get(control.record.tender_number);
  supplier_limit = suppliers.read_supplier_limit();
}

bool PositionQuery::ask_tender_position() {
  read_tender_values();
  for (;;) {
    supplier_box.ask_beside_box(kits::OrderHeaderCells::position_cell, position_help);
    if (r_.field_key == common::key::esc) return false;
    // The help names 1 to 5; the bound is the tender's count.
    const double typed = common::numeric_value(r_.field_text);
    if (!kits::TenderControl::position_in(typed, tender_supplier_count)) {
      r_.show_invalid();
      continue;
    }
    position = static_cast<int>(typed);
    supplier_number = control.supplier_at(position);
    if (suppliers.read_chosen_supplier(supplier_number, supplier_limit)) return true;
  }
}

void PositionQuery::show_quotation_header() {
  const rec::SupplierRecord& supplier = suppliers.supplier;
  r_.set_color_30_4();
  r_.print_at(7, 13, common::format_mask("#", position));
  r_.normal_colours();
  r_.set_color_14_1();
  r_.print_at(7, 15, common::format_mask("####", supplier_number));
  r_.normal_colours();
  r_.set_color_1_7();
  r_.print_at(7, 20, supplier.get(supplier.name));
  r_.normal_colours();
  kits::show_tender_label(r_, tender_number);
  r_.normal_colours();

  // Defaults shown only; nothing is written.
  const std::string today = common::aammdd(r_.today());
  std::string quotation_date = supplier.get(supplier.quotation_date);
  std::string delivery_date = supplier.get(supplier.delivery_date);
  if (quotation_date == no_date) quotation_date = today;
  if (delivery_date == no_date) delivery_date = today;
  std::string confirmation = supplier.get(supplier.confirmation);
  const double code = common::numeric_value(confirmation);
  if (code < 1 || code > 3) confirmation = "1";

  r_.set_color_1_7();
  r_.print_at(9, 13, "      ");
  r_.print_at(9, 13, supplier.get(supplier.quotation_number));
  r_.normal_colours();
  r_.set_color_1_7();
  r_.print_at(9, 35, quotation_date);
  r_.normal_colours();
  r_.set_color_1_7();
  r_.print_at(9, 63, delivery_date);
  r_.normal_colours();
  r_.set_color_1_7();
  r_.print_at(10, 13, common::format_mask("###", supplier.get(supplier.payment_days)));
  r_.normal_colours();
  r_.set_color_1_7();
  r_.print_at(10, 35, confirmation);
  r_.normal_colours();
}

bool PositionQuery::take_slot(long slot, double& price) {
  award.supply_slot = slot;
  if (kind_.won_supplies_only) {
    if (!award.pick_lowest_quote() || award.best_position != position) return false;
    price = award.position_price.at(static_cast<std::size_t>(position));
    return true;
  }
  if (!award.read_requested_quantity()) return false;
  award.records.read_supply(slot);
  const auto& line = award.records.tender_line;
  price = kits::price_as_read(line.get(line.quoted_price, position));
  return true;
}

bool PositionQuery::list_position_supplies() {
  quotation.start_quotation_list(kind_.header_left_text);
  quotation_total = 0;
  award.tender_supplier_count = tender_supplier_count;
  award.clear_award_values();
  const long lines = kits::tender_lines_held(r_);
  award.records.start_slot_walk(lines);
  for (long slot = 1; slot <= lines; ++slot) {
    double price = 0;
    if (!take_slot(slot, price)) continue;
    if (quotation.list_page_cancelled()) return false;
    ++quotation.line_number;
    quotation.line_listed = true;
    const double quantity = r_.to_cents(award.requested_quantity);
    price = r_.to_cents(price);
    quotation.print_quotation_line(award.records.supply, quantity, price);
    quotation_total += r_.to_cents(price * quantity);
  }
  award.records.end_slot_walk();
  if (quotation.line_listed && !quotation.print_quotation_end(kind_.total_label, quotation_total, tender_number))
    return false;
  quotation.list.wait_end_of_list();
  quotation.list.end_list();
  return true;
}

}  // namespace queries
