#include "reports/purchase_orders.hpp"

#include <algorithm>

#include "common/numbers.hpp"
#include "common/records/sibling.hpp"
#include "kits/printing/iva.hpp"

namespace reports {

PurchaseOrders::PurchaseOrders(common::CommonRoutines& routines, OrderDialog& dialog, OrderForm form)
    : award(routines),
      page(routines, dialog, form),
      job(routines),
      group_index(routines),
      r_(routines),
      dialog_(dialog),
      suppliers_(routines) {}

namespace {
// An entry of the award: the winner in the low bits, the IVA class above.
constexpr std::uint8_t winner_bits = 0x07;
constexpr int iva_class_shift = 3;
}  // namespace

// Type 0 or 1 (and a code that is no digit) the first rate, 2 and 3 the
// others, any other value no IVA (class 0).
int PurchaseOrders::iva_class_of(std::string_view iva_type) const {
  const double type = common::numeric_value(iva_type);
  if (type == 0 || type == 1) return 1;
  if (type == 2) return 2;
  if (type == 3) return 3;
  return 0;
}

float PurchaseOrders::rate_of_class(int iva_class) const {
  switch (iva_class) {
    case 1:
      return dialog_.iva_rate_1;
    case 2:
      return dialog_.iva_rate_2;
    case 3:
      return dialog_.iva_rate_3;
    default:
      return 0;
  }
}

double PurchaseOrders::line_total_of(double quantity, double price) { return r_.to_cents(quantity * price); }

void PurchaseOrders::add_line(OrderSums& sums, double line_total, int iva_class) const {
  sums.subtotal += line_total;
  sums.iva += kits::iva_of_line(rate_of_class(iva_class), line_total);
}

void PurchaseOrders::close_sums(OrderSums& sums) {
  sums.iva = r_.to_cents(sums.iva);
  sums.total = r_.to_cents(sums.subtotal + sums.iva);
}

void PurchaseOrders::print_purchase_orders() {
  // Read before the index is built, so a damaged company file ends the
  // program before anything is written or printed.
  supplier_limit = suppliers_.read_supplier_limit();
  if (dialog_.sort_by_name == "1") {
    // A catalogue too large for the index is told on row 23; nothing prints.
    if (!group_index.build_supply_group_index()) return;
    dialog_.loop_first = 1;
    dialog_.loop_last = group_index.group_index_count;
  }
  r_.notice_printing();
  // A registered order goes to the printer line by line, so a job stopped
  // part way leaves on paper the orders the file holds; a test print
  // registers nothing and goes a block at a time, as the reports do.
  if (dialog_.register_folios != "1") job.print_in_blocks();

  page.load_company_block();
  kits::TenderControl tender{r_};
  tender.read_tender_control();
  position_count = tender.supplier_count;
  award.tender_supplier_count = position_count;
  award.clear_award_values();
  award_supplies();

  const int first = dialog_.all_positions == 1 ? 1 : dialog_.selected_position;
  const int last = dialog_.all_positions == 1 ? position_count : dialog_.selected_position;
  for (int position = first; position <= last; ++position)
    if (!print_position(position, tender)) break;
  job.end_print_job();
}

// One walk over the supplies for the whole job: the inventory record, the
// largest of a supply's records, is read once however many orders print,
// and no order needs its supplies held to know its sums before it prints.
void PurchaseOrders::award_supplies() {
  const long first = dialog_.loop_first;
  awards_.assign(static_cast<std::size_t>(std::max(dialog_.loop_last - first + 1, 0L)), 0);
  awarded_sums = {};
  start_walk();
  for (long n = first; n <= dialog_.loop_last; ++n) {
    award.supply_slot = slot_of_entry(n);
    if (!award.pick_lowest_quote_for_order() || award.best_position == 0) continue;
    const int p = award.best_position;
    const auto& inventory = award.records.inventory();
    const int iva_class = iva_class_of(inventory.get(inventory.iva_type));
    const double quantity = r_.to_cents(award.requested_quantity);
    const double price = award.position_price.at(static_cast<std::size_t>(p));
    add_line(awarded_sums.at(static_cast<std::size_t>(p)), line_total_of(quantity, price), iva_class);
    awards_[static_cast<std::size_t>(n - first)] = static_cast<std::uint8_t>(p | iva_class << iva_class_shift);
  }
  award.records.end_slot_walk();
  for (OrderSums& sums : awarded_sums) close_sums(sums);
}

bool PurchaseOrders::print_position(int position, const kits::TenderControl& tender) {
  if (job.cancelled_at_pause()) return false;
  if (dialog_.all_positions == 1 && !supplier_of_position(position, tender)) return true;
  return print_order_of(position);
}

// The walk again for one order: the supplies the position won, each read
// once more, printed as read. The order's folio is taken at its first
// supply; a supplier that wins nothing gets no order and no folio.
bool PurchaseOrders::print_order_of(int position) {
  const OrderSums& awarded = awarded_sums.at(static_cast<std::size_t>(position));
  const long first = dialog_.loop_first;
  OrderSums printed;
  bool opened = false;
  start_walk();
  for (long n = first; n <= dialog_.loop_last; ++n) {
    show_walk_progress(position, n);
    const std::uint8_t entry = awards_[static_cast<std::size_t>(n - first)];
    if ((entry & winner_bits) != position) continue;
    if (!opened && !open_order(awarded)) {
      award.records.end_slot_walk();
      return false;
    }
    opened = true;
    const OrderItem item = item_of(slot_of_entry(n), position);
    add_line(printed, item.line_total, entry >> iva_class_shift);
    page.print_item(item);
  }
  award.records.end_slot_walk();
  if (!opened) return true;
  close_sums(printed);
  // A quotation changed by another clerk since the award: the order file
  // gets the sums the paper is about to show.
  const auto record = order_record(printed);
  if (dialog_.register_folios == "1" && record.bytes != order_record(awarded).bytes)
    dialog_.folios.rewrite_order(record);
  page.close_order(printed);
  return true;
}

// The order's folio, before its first line: registered under it, or in a
// test print advanced in memory. false when the order file is full.
bool PurchaseOrders::open_order(const OrderSums& sums) {
  kits::FolioRegistration& folios = dialog_.folios;
  if (dialog_.register_folios == "1") {
    if (!folios.register_order(order_record(sums))) {
      r_.show_no_space();
      return false;
    }
  } else {
    folios.advance_folio();
  }
  page.start_order(folios.folio_text);
  return true;
}

OrderItem PurchaseOrders::item_of(long slot, int position) {
  award.supply_slot = slot;
  award.read_requested_quantity();
  award.records.read_supply(slot);
  const auto& supply = award.records.supply;
  OrderItem item;
  item.quantity = r_.to_cents(award.requested_quantity);
  item.unit_price = award.quoted_price(position);
  item.line_total = line_total_of(item.quantity, item.unit_price);
  item.purchase_unit = supply.get(supply.purchase_unit);
  item.description = supply.get(supply.description);
  return item;
}

// Printing every position: the position's own supplier and its quotation
// header as stored; an invalid or deleted one is passed over.
bool PurchaseOrders::supplier_of_position(int position, const kits::TenderControl& tender) {
  const int number = tender.supplier_at(position);
  if (!suppliers_.in_use(number, supplier_limit)) return false;
  suppliers_.read_supplier(number);
  dialog_.load_supplier_block(suppliers_.supplier);
  dialog_.order_supplier_number = number;
  return true;
}

// The files are read a block at a time, afresh for each walk: in slot
// order, or by name within the subgroup the index walk is in.
void PurchaseOrders::start_walk() {
  if (dialog_.sort_by_name == "1") award.records.start_subgroup_walk();
  else award.records.start_slot_walk(dialog_.loop_last);
}

long PurchaseOrders::slot_of_entry(long n) { return dialog_.sort_by_name == "1" ? group_index.slot_of_entry(n) : n; }

void PurchaseOrders::show_walk_progress(int position, long n) {
  job.show_listing_progress(position, n, dialog_.loop_last);
}

rec::PurchaseOrderRecord PurchaseOrders::order_record(const OrderSums& order) const {
  const OrderDialog& d = dialog_;
  auto o = rec::PurchaseOrderRecord::empty();
  o.set(o.status, 0);
  o.set(o.tender_number, d.tender_number);
  o.set(o.tender_date, d.tender_date);
  o.set(o.reserved_amount, 0.0f);
  o.set(o.quotation_number, d.order_quotation_number);
  o.set(o.quotation_date, d.order_quotation_date);
  o.set(o.delivery_date, d.order_delivery_date);
  o.set(o.supplier_number, static_cast<std::int16_t>(d.order_supplier_number));
  o.set(o.exchange_rate, d.order_exchange_rate);
  o.set(o.subtotal, order.subtotal);
  o.set(o.iva_amount, order.iva);
  o.set(o.registered_mark, "1");
  o.set(o.payment_days, static_cast<std::int16_t>(d.order_payment_days));
  o.set(o.confirmation, d.order_confirmation);
  return o;
}

}  // namespace reports
