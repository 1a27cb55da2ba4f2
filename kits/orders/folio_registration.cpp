#include "kits/orders/folio_registration.hpp"

#include "kits/orders/order_header_cells.hpp"

namespace kits {

namespace {
// A next folio of a damaged record (negative, not a number) fits nowhere,
// and no folio passes a damaged limit (not a number, infinite, past six
// digits): the folio becomes a record number only within a sound one.
bool within(double folio, double max_folios) {
  if (!(max_folios <= static_cast<double>(rec::TenderControlRecord::highest_folio))) return false;
  return folio >= 1 && folio <= max_folios;
}
}  // namespace

void FolioRegistration::set_folio(float folio) {
  current_folio = folio;
  folio_text = kits::format_folio(folio);
}

void FolioRegistration::read_last_folio() {
  rec::TenderControlRecord control;
  r_.get_required_record(rec::channel::tender_control, 1, control);
  set_folio(control.get(control.last_folio));
  max_folios = control.get(control.max_folios);
}

bool FolioRegistration::folio_available() const { return within(static_cast<double>(current_folio) + 1, max_folios); }

void FolioRegistration::advance_folio() { set_folio(current_folio + 1); }

bool FolioRegistration::register_order(const rec::PurchaseOrderRecord& order) {
  const common::RecordHold hold{r_, rec::channel::tender_control, 1};
  rec::TenderControlRecord control;
  r_.get_required_record(rec::channel::tender_control, 1, control);
  max_folios = control.get(control.max_folios);
  const float next = control.get(control.last_folio) + 1;
  if (!within(next, max_folios)) return false;
  set_folio(next);
  // The order first, on the disk, and only then the folio that names it: a
  // failure in between ends the program with the control record still
  // naming the orders before this one.
  r_.put_record(rec::channel::orders, static_cast<long>(next), order);
  r_.sync_file(rec::channel::orders);
  control.set(control.last_folio, next);
  r_.put_record(rec::channel::tender_control, 1, control);
  r_.sync_file(rec::channel::tender_control);
  return true;
}

void FolioRegistration::rewrite_order(const rec::PurchaseOrderRecord& order) {
  r_.put_record(rec::channel::orders, static_cast<long>(current_folio), order);
  r_.sync_file(rec::channel::orders);
}

}  // namespace kits
