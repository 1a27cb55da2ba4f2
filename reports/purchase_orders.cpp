#include "reports/purchase_orders.hpp"

#include "common/records/sibling.hpp"
#include "kits/printing/iva.hpp"

namespace reports {

PurchaseOrders::PurchaseOrders(common::CommonRoutines& routines, OrderDialog& dialog, OrderForm form)
    : award(routines), page(routines, dialog, form), job(routines), group_index(routines), r_(routines),
      dialog_(dialog), suppliers_(routines) {}

// Type 0 or 1 (and a code that is no digit) the first rate, 2 and 3 the
// others, any other value no IVA.
float PurchaseOrders::iva_rate_of(std::string_view iva_type) const {
  const double type = common::numeric_value(iva_type);
  if (type == 0 || type == 1) return dialog_.iva_rate_1;
  if (type == 2) return dialog_.iva_rate_2;
  if (type == 3) return dialog_.iva_rate_3;
  return 0;
}

void PurchaseOrders::print_purchase_orders() {
  dialog_.supplier_limit = suppliers_.read_supplier_limit();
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
  supplier_limit = suppliers_.read_supplier_limit();
  award.tender_supplier_count = position_count;
  award.clear_award_values();

  const int first = dialog_.all_positions == 1 ? 1 : dialog_.selected_position;
  const int last = dialog_.all_positions == 1 ? position_count : dialog_.selected_position;
  for (int position = first; position <= last; ++position)
    if (!print_position(position, tender)) break;
  job.end_print_job();
}

bool PurchaseOrders::print_position(int position, const kits::TenderControl& tender) {
  if (job.cancelled_at_pause()) return false;
  if (dialog_.all_positions == 1 && !supplier_of_position(position, tender)) return true;
  const Order order = collect_order(position);
  // A supplier that wins nothing gets no order and no folio.
  if (order.items.empty()) return true;
  kits::FolioRegistration& folios = dialog_.folios;
  if (dialog_.register_folios == "1") {
    if (!folios.register_order(order_record(order))) {
      r_.show_no_space();
      return false;
    }
  } else {
    folios.advance_folio();
  }
  page.print_order(order, folios.folio_text);
  return true;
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

long PurchaseOrders::slot_of_entry(long n) {
  return dialog_.sort_by_name == "1" ? group_index.slot_of_entry(n) : n;
}

void PurchaseOrders::show_walk_progress(int position, long n) {
  r_.set_color_14_4();
  r_.show_progress(23, 68, "# ###.##%", position, n, dialog_.loop_last);
  r_.set_color_7_0();
  r_.set_bright_text();
}

Order PurchaseOrders::collect_order(int position) {
  Order order;
  // The files are read a block at a time, afresh for each position: in slot
  // order, or by name within the subgroup the index walk is in.
  if (dialog_.sort_by_name == "1")
    award.records.start_subgroup_walk();
  else
    award.records.start_slot_walk(dialog_.loop_last);
  for (long n = dialog_.loop_first; n <= dialog_.loop_last; ++n) {
    show_walk_progress(position, n);
    award.supply_slot = slot_of_entry(n);
    if (!award.pick_lowest_quote_for_order()) continue;
    if (award.best_position != position) continue;
    const auto& supply = award.records.supply;
    OrderItem item;
    item.quantity = r_.to_cents(award.requested_quantity);
    item.unit_price = award.position_price.at(static_cast<std::size_t>(position));
    item.line_total = r_.to_cents(item.quantity * item.unit_price);
    item.purchase_unit = supply.get(supply.purchase_unit);
    item.description = supply.get(supply.description);
    const auto& inventory = award.records.inventory();
    order.subtotal += item.line_total;
    order.iva += kits::iva_of_line(iva_rate_of(inventory.get(inventory.iva_type)), item.line_total);
    order.items.push_back(std::move(item));
  }
  award.records.end_slot_walk();
  order.iva = r_.to_cents(order.iva);
  order.total = r_.to_cents(order.subtotal + order.iva);
  return order;
}

rec::PurchaseOrderRecord PurchaseOrders::order_record(const Order& order) const {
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
