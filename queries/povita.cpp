#include "queries/povita.hpp"

#include "common/records/channels.hpp"
#include "common/records/purchasing.hpp"
#include "kits/tender/tender_control.hpp"
#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

void Povita::list_requested_supplies() {
  quotation.start_quotation_list("Cotización solicitada"_cp);
  previous_price_total = 0;
  rec::TenderControlRecord control;
  get_record(rec::channel::tender_control, 1, control);
  tender_number = control.get(control.tender_number);
  // A cancelled list skips the final wait, but the list is still ended.
  if (list_lines()) quotation.list.wait_end_of_list();
  quotation.list.end_list();
  leave_flag = 1;
}

bool Povita::list_lines() {
  const long lines = kits::tender_lines_held(*this);
  records.start_slot_walk(lines);
  for (long slot = 1; slot <= lines; ++slot) {
    records.read_tender_line(slot);
    const double stored_quantity = records.tender_line.get(rec::TenderLineRecord::requested_quantity);
    if (stored_quantity == 0) continue;
    records.read_supply(slot);
    records.read_inventory(slot);
    const double cost = to_cents(kits::price_as_read(records.inventory().get(rec::InventoryRecord::last_cost)));
    if (quotation.list_page_cancelled()) return false;
    ++quotation.line_number;
    quotation.line_listed = true;
    const double quantity = to_cents(stored_quantity);
    quotation.print_quotation_line(records.supply, quantity, cost);
    previous_price_total += to_cents(cost * quantity);
  }
  records.end_slot_walk();
  if (!quotation.line_listed) return true;
  return quotation.print_quotation_end(" TOTAL A PRECIO ANTERIOR:", previous_price_total, tender_number);
}

}  // namespace queries
