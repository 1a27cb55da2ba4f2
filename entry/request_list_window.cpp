#include "entry/request_list_window.hpp"

#include "common/numbers.hpp"
#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "common/text.hpp"
#include "kits/tender/tender_control.hpp"

namespace entry {

namespace {
constexpr int first_list_row = 7;
// The bottom border's row, so the list itself fills rows 7 to 19.
constexpr int page_end_row = 20;
}  // namespace

const RequestListWindow::Table& RequestListWindow::table_of(Shows shows) {
  static const Table quantities{
      .amount_mask = "######.## ", .description_width = 27, .total_mask = "TOTAL: ###,###,###.##"};
  static const Table prices{
      .amount_mask = "###,###.## ", .description_width = 26, .total_mask = " TOTAL: ###,###,###.##"};
  return shows == Shows::Quantities ? quantities : prices;
}

RequestListWindow::RequestListWindow(common::CommonRoutines& routines, Shows shows)
    : r_(routines), shows_(shows), table_(table_of(shows)) {}

void RequestListWindow::blank_request_list_window() {
  for (int row = first_list_row; row < page_end_row; ++row) r_.print_at(row, 24, std::string(54, ' '));
  list_row = first_list_row;
}

// The wait comes only when a further row is needed. Twelve lines and their total fit one page;
// with thirteen, the total waits for a key and lands on row 7 of a blank page.
bool RequestListWindow::next_row() {
  ++list_row;
  if (list_row < page_end_row) return true;
  if (r_.wait_key_text() == "C") return false;
  blank_request_list_window();
  return true;
}

void RequestListWindow::wait_for_c() {
  std::string key;
  while (key != "C") {
    r_.ring_bell();
    r_.set_color_14_4();
    r_.print_at(23, 2, " Fin de archivo...  <C> para continuar");
    key = r_.wait_key_text();
  }
}

void RequestListWindow::list_supplies(int position) {
  r_.save_screen(no_retrace_flag_, r_.screen_buffer);
  r_.set_color_14_0();
  r_.draw_box(first_list_row - 1, 23, 54, page_end_row - first_list_row);
  r_.blank_row_23();
  r_.set_color_14_4();
  r_.print_at(23, 2, " <CR> para continuar   <C> para cancelar");

  line_count = 0;
  total = 0;
  list_row = first_list_row - 1;
  if (list_lines(position) && show_total()) {
    wait_for_c();
    r_.set_color_7_0();
    r_.blank_row_23();
  }
  r_.restore_screen(no_retrace_flag_, r_.screen_buffer);
}

bool RequestListWindow::list_lines(int position) {
  const long slots = kits::tender_lines_held(r_);
  for (long slot = 1; slot <= slots; ++slot) {
    rec::TenderLineRecord line;
    r_.get_record(rec::channel::tender_lines, slot, line);
    const double stored_quantity = line.get(line.requested_quantity);
    if (stored_quantity == 0) continue;
    rec::SupplyRecord supply;
    r_.get_record(rec::channel::catalogue, slot, supply);
    rec::InventoryRecord inventory;
    r_.get_record(rec::channel::inventory, slot, inventory);
    if (!next_row()) return false;
    ++line_count;
    const double quantity = r_.to_cents(stored_quantity);
    double amount = 0;
    if (shows_ == Shows::Quantities) {
      amount = quantity;
      total += r_.to_cents(r_.to_cents(kits::price_as_read(inventory.get(inventory.last_cost))) * quantity);
    } else {
      amount = r_.to_cents(kits::price_as_read(line.get(line.quoted_price, position)));
      total += r_.to_cents(amount * quantity);
    }
    r_.set_color_14_1();
    r_.print_at(list_row, 24, common::format_mask_in_cell("###", line_count));
    r_.set_color_14_4();
    std::string text = " " + supply.get(supply.supply_code) + " " +
                       common::format_mask_in_cell(table_.amount_mask, amount) + supply.get(supply.purchase_unit) +
                       " " + supply.get(supply.description).substr(0, table_.description_width);
    r_.print_text(text);
  }
  return true;
}

bool RequestListWindow::show_total() {
  if (line_count == 0) return true;
  if (!next_row()) return false;
  r_.set_color_1_7();
  r_.print_at(list_row, 24, common::format_mask_in_cell(table_.total_mask, total));
  r_.set_color_7_0();
  r_.blank_row_23();
  return true;
}

}  // namespace entry
