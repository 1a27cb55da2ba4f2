// A small tender of company 007 on drive C: for the tests of the tender
// programs and their shared pieces: 12 group-1 slots (two subgroups of six),
// four of group 2 and three of group 3; eight supplier numbers (5 free in
// the list); five tender positions; three requested lines; twenty folios.
// Every byte of the tender lines that the programs must leave alone holds
// a value of its own, so a writer that touches more than its field shows.
#pragma once
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/records/channels.hpp"
#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "tests/programs/purchasing_fixture.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

namespace tender_fixture {

using testing_support::Outcome;
using testing_support::TestRig;

inline constexpr int c1 = 2, c2 = 6, c3 = 1, c4 = 4, c5 = 1, c6 = 3;
inline constexpr long group_one_slots = c1 * c2;
inline constexpr long catalogue_slots = c1 * c2 + c3 * c4 + c5 * c6;
inline constexpr int supplier_limit = 8;
inline constexpr int free_supplier = 5;
// Index p - 1 holds the supplier of position p. The free supplier 5 is left out.
inline constexpr int tender_suppliers[5] = {2, 3, 4, 6, 7};
// Requested lines: slot and quantity.
inline constexpr long requested_slots[3] = {2, 4, 9};
// Paired by index with requested_slots. At the last costs of the inventory the request is worth 10
// x 20.50 + 2.5 x 40.50 + 100 x 90.50 = 9356.25, so a change here moves the totals that tests
// expect.
inline constexpr double requested_quantities[3] = {10, 2.5, 100};
inline constexpr long last_folio = 12;
inline constexpr long max_folios = 20;
// Lies below last_folio, so the orders have a gap among the used folios as well as the empty ones
// from 13 to 20.
inline constexpr long deleted_folio = 5;

inline std::string code_of_slot(long slot) {
  char buf[48];
  if (slot <= group_one_slots) std::snprintf(buf, sizeof buf, "1%02ld%04ld", (slot - 1) / c2 + 1, (slot - 1) % c2 + 1);
  else if (slot <= group_one_slots + c3 * c4)
    std::snprintf(buf, sizeof buf, "2%02ld%04ld", (slot - group_one_slots - 1) / c4 + 1,
                  (slot - group_one_slots - 1) % c4 + 1);
  else
    std::snprintf(buf, sizeof buf, "3%02ld%04ld", (slot - group_one_slots - c3 * c4 - 1) / c6 + 1,
                  (slot - group_one_slots - c3 * c4 - 1) % c6 + 1);
  return buf;
}

inline std::string supplier_name(int n) { return "PROVEEDOR NUMERO " + std::to_string(n) + " DE LA LISTA DE PRUEBA"; }

// The stored header copy of position p of a line: "Q" + slot + p and so on.
inline std::string copy_text(char tag, long slot, int p) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%c%02ld%d", tag, slot, p);
  return buf;
}

// Depends on nothing but the slot: the constructor writes these records and the tests call it
// again for the expected bytes, so any change here reaches both sides.
inline rec::TenderLineRecord stored_line(long slot) {
  auto line = rec::TenderLineRecord::empty();
  for (int p = 1; p <= 5; ++p) {
    // Slot 4, position 2 gives 204.25. Slots stay below 100, so no two prices in the file are
    // equal, and the quarter is exact in binary.
    line.set(line.quoted_price, p, 100.0 * p + static_cast<double>(slot) + 0.25);
    line.set(line.line_quotation_number, p, copy_text('Q', slot, p));
    line.set(line.line_quotation_date, p, copy_text('D', slot, p));
    line.set(line.line_delivery_date, p, copy_text('E', slot, p));
    line.set(line.line_payment_days, p, static_cast<std::int16_t>(10 * p + slot));
    line.set(line.line_confirmation, p, std::string(1, static_cast<char>('a' + p)));
  }
  line.set(line.line_spare_text, "SPARE BYTES OF THE LINE " + std::to_string(slot));
  // Slots outside requested_slots keep the reference, date and quantity that empty() gives.
  for (int i = 0; i < 3; ++i)
    if (requested_slots[i] == slot) {
      line.set(line.tender_number, "T-0042");
      line.set(line.tender_date, "261201");
      line.set(line.requested_quantity, requested_quantities[i]);
    }
  return line;
}

// Supplier 5 gets a full record with status 0 like the others; it is free only in the supplier
// list, which the constructor builds.
inline rec::SupplierRecord stored_supplier(int n) {
  auto s = rec::SupplierRecord::empty();
  s.set(s.status, 0);
  s.set(s.name, supplier_name(n));
  s.set(s.contact, "CONTACTO " + std::to_string(n));
  s.set(s.address, "CALLE " + std::to_string(n));
  s.set(s.quotation_number, "C00" + std::to_string(n));
  s.set(s.quotation_date, "261110");
  s.set(s.delivery_date, "261130");
  s.set(s.payment_days, static_cast<std::int16_t>(n * 15));
  s.set(s.confirmation, "2");
  s.set(s.supplier_spare_text, "SPARE OF SUPPLIER " + std::to_string(n));
  return s;
}

inline rec::TenderControlRecord stored_control() {
  auto c = rec::TenderControlRecord::at_creation();
  for (int p = 1; p <= 5; ++p) c.set(c.tender_supplier, p, static_cast<std::int16_t>(tender_suppliers[p - 1]));
  c.set(c.tender_supplier_count, 5);
  c.set(c.max_folios, static_cast<float>(max_folios));
  c.set(c.last_folio, static_cast<float>(last_folio));
  // A fraction, unlike the whole folio numbers beside it, so a folio written here by mistake would
  // show.
  c.set(c.reserved_folio_value, 7.5f);
  c.set(c.tender_number, "T-0042");
  // Same reference and date as in the requested lines, so a test can tell whether a program
  // changed the control record, the lines or both.
  c.set(c.tender_date, "261201");
  c.set(c.control_spare_text, "SPARE OF THE CONTROL RECORD");
  return c;
}

// The used orders carry T-0041, not the T-0042 of the current tender, so they stand for an earlier
// one.
inline rec::PurchaseOrderRecord stored_order(long folio) {
  auto o = rec::PurchaseOrderRecord::empty();
  if (folio > last_folio || folio == deleted_folio) return o;
  o.set(o.status, 0);
  o.set(o.tender_number, "T-0041");
  o.set(o.tender_date, "261015");
  o.set(o.quotation_number, "Q" + std::to_string(folio));
  o.set(o.quotation_date, "261020");
  o.set(o.delivery_date, "261105");
  // Runs through 2 to 5: folio 4 gives 2, folio 3 gives 5, the supplier that is free in the list.
  o.set(o.supplier_number, static_cast<std::int16_t>(folio % 4 + 2));
  o.set(o.exchange_rate, 3.1);
  // The eighth is exact in binary and finer than a cent, so an amount rounded to cents on the way
  // no longer matches.
  o.set(o.subtotal, 1000.0 * static_cast<double>(folio) + 0.125);
  o.set(o.iva_amount, 150.0 * static_cast<double>(folio) + 0.125);
  o.set(o.registered_mark, "1");
  o.set(o.payment_days, 30);
  o.set(o.confirmation, "1");
  return o;
}

class TenderFixture {
 public:
  TestRig rig;
  fixture::DataFolder data{rig.dir.path(), purchasing_fixture::names_007()};
  rec::CompanyRecord company = purchasing_fixture::patterned_company(supplier_limit);

  TenderFixture() {
    std::vector<rec::SupplierStatusRecord> list;
    std::vector<rec::SupplierRecord> suppliers;
    for (int n = 1; n <= supplier_limit; ++n) {
      auto l = rec::SupplierStatusRecord::empty();
      if (n != free_supplier) l.set(l.status, 0);
      l.set(l.short_name, "CORTO " + std::to_string(n));
      list.push_back(l);
      suppliers.push_back(stored_supplier(n));
    }
    std::vector<rec::SupplyRecord> catalogue;
    std::vector<rec::InventoryRecord> inventory;
    for (long slot = 1; slot <= catalogue_slots; ++slot) {
      auto s = rec::SupplyRecord::free_slot(code_of_slot(slot));
      if ((slot - 1) % c2 != 0 || slot > group_one_slots) {
        s.set(s.status, 0);
        s.set(s.description, "INSUMO DE PRUEBA NUMERO " + std::to_string(slot) + " CON NOMBRE LARGO");
        s.set(s.purchase_unit, "PZA");
      }
      catalogue.push_back(s);
      rec::InventoryRecord inv;
      inv.set(inv.last_cost, 10.0 * static_cast<double>(slot) + 0.5);
      inv.set(inv.last_cost_date, "2611" + std::string(slot < 10 ? "0" : "") + std::to_string(slot));
      inventory.push_back(inv);
    }
    std::vector<rec::TenderLineRecord> lines;
    for (long slot = 1; slot <= group_one_slots; ++slot) lines.push_back(stored_line(slot));
    std::vector<rec::PurchaseOrderRecord> orders;
    for (long folio = 1; folio <= max_folios; ++folio) orders.push_back(stored_order(folio));
    data.company(company)
        .supplier_list(list)
        .suppliers(suppliers)
        .catalogue(catalogue)
        .inventory(inventory)
        .tender_lines(lines)
        .tender_control(stored_control())
        .orders(orders)
        .ioc();
    const int e = fixture::open_kept_files(rig.files, data.names());
    if (e != 0) throw std::runtime_error("tender fixture: kept files not opened");
  }

  // The shared state a program of this company finds.
  void set_state(common::CommonRoutines& program) const {
    fixture::start_state(
        program.shared,
        {.base_file_name = "C:BAS007.ZOT", .day = "26", .month = "Dic", .year = "26", .work_date = "261226"});
    program.shared.company_record_number = 1;
    program.shared.group_dimensions = {c1, c2, c3, c4, c5, c6};
  }

  // The program object is gone on return. A test that looks at its members afterwards creates it
  // itself, calls set_state and then rig.run.
  template <typename Program>
  Outcome run(std::string_view script) {
    Program program(rig.platform);
    set_state(program);
    return rig.run(program, script);
  }

  // ---- The files as they stand ----
  rec::TenderLineRecord line(long slot) { return data.read<rec::TenderLineRecord>("C:COC007.ZOT").at(slot - 1); }
  std::vector<rec::TenderLineRecord> lines() { return data.read<rec::TenderLineRecord>("C:COC007.ZOT"); }
  rec::TenderControlRecord control() { return data.read<rec::TenderControlRecord>("C:TOC007.ZOT").at(0); }
  rec::SupplierRecord supplier(int n) { return data.read<rec::SupplierRecord>("C:POC007.ZOT").at(n - 1); }
  rec::PurchaseOrderRecord order(long folio) {
    return data.read<rec::PurchaseOrderRecord>("C:AOC007.ZOT").at(folio - 1);
  }
  rec::CompanyRecord stored_company() { return data.read<rec::CompanyRecord>("C:EMP007.ZOT").at(0); }
  void write_control(const rec::TenderControlRecord& c) { data.tender_control(c); }
  // Another copy of the system writing record n of a file that this one
  // has open: in place, as its record files write.
  template <typename Record>
  void write_in_place(const std::string& host_name, long n, const Record& r) {
    std::fstream io(rig.path(host_name), std::ios::in | std::ios::out | std::ios::binary);
    io.seekp((n - 1) * static_cast<long>(Record::size));
    io.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(Record::size));
  }
  void write_line(long slot, const rec::TenderLineRecord& l) {
    auto all = lines();
    all.at(slot - 1) = l;
    data.tender_lines(all);
  }
};

// A run that ended back at the menu: the hand-over after the files were
// closed and "FAVOR DE ESPERAR..." shown.
inline void expect_back_at_menu(const TenderFixture& f, const Outcome& out, std::string_view why) {
  EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << why;
  EXPECT_EQ(out.target, "\\DUVANE\\BETUXA") << why;
  EXPECT_FALSE(f.rig.files.is_open(rec::channel::catalogue)) << why;
  EXPECT_FALSE(f.rig.files.is_open(rec::channel::tender_lines)) << why;
  EXPECT_EQ(f.rig.row(23, 2, 19), "FAVOR DE ESPERAR...") << why;
}

}  // namespace tender_fixture
