// Key scripts of the purchase order dialog, and the reading of what the
// order programs printed and wrote.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/records/purchasing.hpp"
#include "tests/programs/order_fixture.hpp"

namespace order_fixture {

// The polls of the print pause, one before each position, find no key.
inline std::string idles(int n = 6) { return testing_support::idle_polls(n); }

struct Job {
  std::string position;  // "" = Enter (every position), else the digit
  std::string sort = "0";
  std::string folio = "1";
  std::string message_1 = "ENTREGAR EN ALMACEN GENERAL";
  std::string message_2 = "HORARIO DE 9 A 14 HRS";
};

// One dialog answered up to the printer box's "1", and the polls of the job.
inline std::string keys_of(const Job& job) {
  return (job.position.empty() ? std::string("{Enter}") : job.position) + job.sort + job.folio + job.message_1 +
         "{Enter}" + job.message_2 + "{Enter}1" + idles();
}

// Jobs, then Esc at the position question: back to the menu.
inline std::string session(const std::vector<Job>& jobs) {
  std::string s;
  for (const Job& j : jobs) s += keys_of(j);
  return s + "{Esc}";
}

// The folio texts in the order headings printed, in order (plain paper:
// after "ORDEN DE COMPRA"; the form: after its ESC "!" 40).
inline std::vector<std::string> printed_folios(const std::string& bytes) {
  std::vector<std::string> out;
  const std::string plain = "ORDEN DE COMPRA      ";
  const std::string form = "\x1b!(";
  for (std::size_t at = 0; (at = bytes.find(plain, at)) != std::string::npos; at += plain.size())
    out.push_back(bytes.substr(at + plain.size(), 6));
  if (!out.empty()) return out;
  for (std::size_t at = 0; (at = bytes.find(form, at)) != std::string::npos; at += form.size())
    out.push_back(bytes.substr(at + form.size(), 6));
  return out;
}

// The registered order as the registration writes it, field by field.
struct Registered {
  std::string quotation_number, quotation_date, delivery_date;
  int supplier;
  double subtotal, iva;
  int payment_days;
  std::string confirmation;
};

inline rec::PurchaseOrderRecord record_of(const Registered& r) {
  auto o = rec::PurchaseOrderRecord::empty();
  o.set(o.status, 0);
  o.set(o.tender_number, "C00042");
  o.set(o.tender_date, "261201");
  o.set(o.reserved_amount, 0.0f);
  o.set(o.quotation_number, r.quotation_number);
  o.set(o.quotation_date, r.quotation_date);
  o.set(o.delivery_date, r.delivery_date);
  o.set(o.supplier_number, static_cast<std::int16_t>(r.supplier));
  o.set(o.exchange_rate, exchange_rate);
  o.set(o.subtotal, r.subtotal);
  o.set(o.iva_amount, r.iva);
  o.set(o.registered_mark, "1");
  o.set(o.payment_days, static_cast<std::int16_t>(r.payment_days));
  o.set(o.confirmation, r.confirmation);
  return o;
}

// The three orders of the fixture's tender printed for every position:
// positions 1, 4 and 5 (position 2 wins nothing, 3's supplier is deleted),
// each with its supplier's quotation header as stored.
inline std::vector<rec::PurchaseOrderRecord> all_position_orders() {
  return {record_of({"Q-0101", "261115", "261130", 2, 183416.34, 26203.13, 30, "1"}),
          record_of({"Q-0404", "      ", "261210", 4, 344.79, 10.04, 0, " "}),
          record_of({"Q-0505", "261120", "261205", 6, 33.30, 4.99, 45, "3"})};
}

// A stored order compared with the one expected: every byte, but the
// subtotal (a sum of the line totals in double) within a few units of
// its last place.
inline ::testing::AssertionResult same_order(const rec::PurchaseOrderRecord& got, rec::PurchaseOrderRecord want) {
  const double a = got.get(got.subtotal), b = want.get(want.subtotal);
  if (!(std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b))))
    return ::testing::AssertionFailure() << "subtotal " << a << ", expected " << b;
  want.set(want.subtotal, a);
  for (std::size_t i = 0; i < want.size; ++i)
    if (got.bytes[i] != want.bytes[i])
      return ::testing::AssertionFailure()
             << "byte " << i << " is " << int(got.bytes[i]) << ", expected " << int(want.bytes[i]);
  return ::testing::AssertionSuccess();
}

}  // namespace order_fixture
