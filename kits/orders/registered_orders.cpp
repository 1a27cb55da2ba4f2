#include "kits/orders/registered_orders.hpp"

#include <algorithm>

#include "kits/orders/order_header_cells.hpp"

namespace kits {

namespace {
constexpr long block_records = 512;
// Not a number is outside every guard.
bool within(double value, double limit) { return value >= -limit && value <= limit; }
}  // namespace

const RegisteredOrders::Table& RegisteredOrders::table_of(OrderReader reader) {
  static const Table order_list{9999, 9999999.99, 999999999.99, false};
  static const Table order_query{999, 0, 99999999.99, true};
  return reader == OrderReader::order_list ? order_list : order_query;
}

RegisteredOrders::RegisteredOrders(common::CommonRoutines& routines, OrderReader reader)
    : r_(routines), table_(table_of(reader)), suppliers_(routines) {}

void RegisteredOrders::read_walk_limits() {
  rec::TenderControlRecord control;
  r_.get_record(rec::channel::tender_control, 1, control);
  last_folio = control.get(control.last_folio);
  supplier_limit = suppliers_.read_supplier_limit();
}

long RegisteredOrders::folio_bound() {
  records_ = r_.records_in_file(rec::channel::orders);
  block_first_ = 0;
  listed_ = r_.records_in_file(rec::channel::supplier_list);
  // Names are read anew in every walk: another clerk may have changed them.
  for (NameBlock& kept : name_blocks_) kept.first = 0;
  const double last = last_folio > 0 ? static_cast<double>(last_folio) : 0;
  return static_cast<long>(std::min(last, static_cast<double>(records_)));
}

const rec::PurchaseOrderRecord& RegisteredOrders::record_at(long folio) {
  if (block_first_ == 0 || folio < block_first_ || folio >= block_first_ + static_cast<long>(block_.size())) {
    block_first_ = folio;
    block_.resize(static_cast<std::size_t>(std::clamp(records_ - folio + 1, 1L, block_records)));
    r_.get_records(rec::channel::orders, folio, block_);
  }
  return block_[static_cast<std::size_t>(folio - block_first_)];
}

// A free number's name is 40 blanks, and so is a number past the end of the
// supplier list: a read there gives zero bytes, which would pass for status 0.
const std::string& RegisteredOrders::supplier_name(int number) {
  constexpr std::size_t width = rec::SupplierRecord::name.length;
  const long block = (number - 1) / names_a_block;
  const long first = block * names_a_block + 1;
  NameBlock& kept = name_blocks_[static_cast<std::size_t>(block) % name_blocks_.size()];
  if (kept.first != first) {
    const auto count = static_cast<std::size_t>(std::min<long>(names_a_block, supplier_limit - first + 1));
    list_.resize(count);
    data_.resize(count);
    r_.get_records(rec::channel::supplier_list, first, list_);
    r_.get_records(rec::channel::suppliers, first, data_);
    kept.names.assign(count * width, ' ');
    for (std::size_t k = 0; k < count; ++k) {
      const bool free = first + static_cast<long>(k) > listed_ ||
                        list_[k].get(list_[k].status) == rec::SupplierStatusRecord::free_status;
      if (!free) kept.names.replace(k * width, width, data_[k].get(data_[k].name).substr(0, width));
    }
    kept.first = first;
  }
  name_.assign(kept.names, static_cast<std::size_t>(number - first) * width, width);
  name_.resize(width, ' ');
  return name_;
}

bool RegisteredOrders::read_order(long folio) {
  const rec::PurchaseOrderRecord& o = record_at(folio);
  if (o.get(o.status) == 255) return false;
  const Table& t = table_;
  // Into the same values every time: a walk over a hundred thousand orders
  // allocates nothing per order.
  OrderValues& v = order;
  v.folio_text = kits::format_folio(static_cast<double>(folio));
  v.tender_number = o.get(o.tender_number);
  v.tender_date = o.get(o.tender_date);
  v.quotation_number = o.get(o.quotation_number);
  v.delivery_date = o.get(o.delivery_date);
  const std::uint8_t code = o.bytes[rec::PurchaseOrderRecord::confirmation.offset];
  v.confirmation_letter.assign(1, code == '1' ? 'T' : code == '2' ? 'P' : 'O');
  v.payment_days = o.get(o.payment_days);
  if (!within(v.payment_days, t.payment_days_limit)) v.payment_days = 0;
  v.supplier_number = o.get(o.supplier_number);
  if (v.supplier_number < 1 || v.supplier_number > supplier_limit) {
    v.supplier_number = 0;
    v.supplier_name.assign(40, ' ');
  } else {
    v.supplier_name = supplier_name(v.supplier_number);
  }
  const double subtotal = o.get(o.subtotal), iva = o.get(o.iva_amount);
  if (t.amount_limit > 0) {
    v.subtotal = within(subtotal, t.amount_limit) ? r_.to_cents(subtotal) : 0;
    v.iva = within(iva, t.amount_limit) ? r_.to_cents(iva) : 0;
  } else {
    v.subtotal = subtotal;
    v.iva = iva;
  }
  const double total = t.total_of_stored_amounts ? subtotal + iva : v.subtotal + v.iva;
  v.total = within(total, t.total_limit) ? r_.to_cents(total) : 0;
  return true;
}

}  // namespace kits
