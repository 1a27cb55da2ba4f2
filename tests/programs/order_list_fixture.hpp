// Registered orders for the order list and the order query: ten records
// with what the guards of each reader meet - a deleted order, a supplier
// deleted since, a supplier number out of range, amounts and payment days
// beyond the guards, every confirmation code - and a last folio of 12 over
// an order file of 10 records.
#pragma once
#include <vector>

#include "tests/programs/order_fixture.hpp"

namespace order_fixture {

inline rec::PurchaseOrderRecord listed_order(int supplier, const std::string& confirmation, int days, double subtotal,
                                             double iva, const std::string& quotation) {
  auto o = rec::PurchaseOrderRecord::empty();
  o.set(o.status, 0);
  o.set(o.tender_number, "C00041");
  o.set(o.tender_date, "261015");
  o.set(o.quotation_number, quotation);
  o.set(o.quotation_date, "261020");
  o.set(o.delivery_date, "261105");
  o.set(o.supplier_number, static_cast<std::int16_t>(supplier));
  o.set(o.exchange_rate, 3.1);
  o.set(o.subtotal, subtotal);
  o.set(o.iva_amount, iva);
  o.set(o.registered_mark, "1");
  o.set(o.payment_days, static_cast<std::int16_t>(days));
  o.set(o.confirmation, confirmation);
  return o;
}

inline std::vector<rec::PurchaseOrderRecord> listed_orders() {
  return {
      listed_order(2, "1", 30, 1000.50, 150.08, "Q-0001"),
      rec::PurchaseOrderRecord::empty(),                         // deleted
      listed_order(4, "2", 10000, 250.00, 25.00, "Q-0003"),      // days beyond the list's guard
      listed_order(5, "3", 15, 80.00, 12.00, "Q-0004"),          // supplier deleted since
      listed_order(99, " ", 0, 10.00, 1.50, "Q-0005"),           // supplier number out of range
      listed_order(6, "1", 60, 12000000.00, 1800.00, "Q-0006"),  // subtotal beyond the list's guard
      listed_order(3, "2", 45, 90000000.00, 13500000.00, "Q-0007"),
      listed_order(2, "1", 1000, 500.00, -5.50, "Q-0008"),  // days beyond the query's guard
      listed_order(4, "X", 30, 1234.565, 185.18, "Q-0009"),
      listed_order(2, "3", 15, 99.99, 15.00, "Q-0010"),
  };
}

// The fixture's folder with these orders and a last folio of 12.
inline void write_listed_orders(OrderFixture& f) {
  f.data.orders(listed_orders());
  f.set_last_folio(12);
}

}  // namespace order_fixture
