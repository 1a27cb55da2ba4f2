// A small tender of company 007 on drive C: for the tests of the tender
// queries: 20 group-1 slots (two subgroups of ten; slots 1 and 11, the
// subgroups' first items, are free in the catalogue), eight supplier
// numbers (5 free in the list), the five positions held by suppliers 2, 3,
// 4, 6 and 7, and the count as each test sets it. The requested lines are a
// table: the standard one holds a tie, a line nobody quoted, a price of
// 999999.99, prices outside the bounds and not numbers, a negative price and
// a negative quantity, a quantity that is not whole cents, a price quoted
// only above a count of 3 and a free catalogue record.
#pragma once
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "tests/programs/purchasing_fixture.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

namespace query_fixture {

using testing_support::Outcome;
using testing_support::TestRig;

inline constexpr std::array<int, 6> dimensions{2, 10, 1, 2, 1, 2};
inline constexpr long tender_lines = 20;
inline constexpr int supplier_limit = 8;
inline constexpr int free_supplier = 5;
inline constexpr int position_suppliers[5] = {2, 3, 4, 6, 7};

struct Line {
  double quantity;
  std::array<double, 5> prices;
  double last_cost;
};

inline const std::map<long, Line>& standard_lines() {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  static const std::map<long, Line> lines = {
      {2, {10, {12.5, 10.2, 11, 9, 30}, 11}},
      {3, {1.004, {0, 8, 9, 8, 8}, 7.5}},           // 2 and 4 tie
      {4, {2.5, {0, 0, 0, 0, 0}, 1}},               // nobody quoted
      {5, {0, {1, 1, 1, 1, 1}, 5}},                 // not requested
      {11, {4, {9.5, 7.25, 0, 0, 0}, 6}},           // a free catalogue record
      {12, {3, {-5, 20, 1000000, nan, 0.004}, 2}},  // a negative price wins
      {13, {0.01, {999999.99, 0, 999999.991, 0, 0}, 3}},
      {14, {-2, {3, 2, 1, 0.5, 0.25}, 1.25}},
      {15, {6, {50, 50, 50, 40, 60}, 1e9}},  // last cost outside the bounds
      {16, {1, {0, 0, 0, 1, 0}, 0}},         // quoted above a count of 3 only
  };
  return lines;
}

// `count` requested supplies from slot 2 on (slot 11 passed over), each
// quoted 1.50 by position 1 and 2.00 by the others.
inline std::map<long, Line> many_lines(int count) {
  std::map<long, Line> lines;
  for (long slot = 2; static_cast<int>(lines.size()) < count; ++slot)
    if (slot != 11) lines[slot] = {1, {1.5, 2, 2, 2, 2}, 1};
  return lines;
}

inline std::string supplier_name(int n) { return "PROVEEDOR NUMERO " + std::to_string(n) + " DE LA LISTA DE PRUEBA"; }

class QueryFixture {
 public:
  TestRig rig;
  fixture::DataFolder data{rig.dir.path(), purchasing_fixture::names_007()};

  explicit QueryFixture(int count = 3, const std::map<long, Line>& lines = standard_lines(),
                        std::string_view tender_date = "261201") {
    std::vector<rec::SupplierStatusRecord> list;
    std::vector<rec::SupplierRecord> suppliers;
    for (int n = 1; n <= supplier_limit; ++n) {
      auto l = rec::SupplierStatusRecord::empty();
      if (n != free_supplier) l.set(l.status, 0);
      l.set(l.short_name, "CORTO " + std::to_string(n));
      list.push_back(l);
      auto s = rec::SupplierRecord::empty();
      s.set(s.status, 0);
      s.set(s.name, supplier_name(n));
      s.set(s.quotation_number, "C00" + std::to_string(n));
      s.set(s.quotation_date, "261110");
      s.set(s.delivery_date, "261130");
      s.set(s.payment_days, static_cast<std::int16_t>(n * 15));
      s.set(s.confirmation, "2");
      suppliers.push_back(s);
    }
    fixture::CatalogueSlots catalogue(dimensions);
    std::vector<rec::InventoryRecord> inventory(static_cast<std::size_t>(catalogue.total()));
    std::vector<rec::TenderLineRecord> tender(tender_lines, rec::TenderLineRecord::empty());
    for (long slot = 1; slot <= catalogue.total(); ++slot) {
      const auto code = catalogue.records()[static_cast<std::size_t>(slot - 1)].get(rec::SupplyRecord::supply_code);
      if (slot != 1 && slot != 11)
        catalogue.supply(code, "INSUMO DE PRUEBA NUMERO " + std::to_string(slot) + " CON NOMBRE LARGO", "PZA");
      inventory[static_cast<std::size_t>(slot - 1)].set(rec::InventoryRecord::last_cost,
                                                        10.0 * static_cast<double>(slot) + 0.5);
    }
    for (const auto& [slot, l] : lines) {
      auto& line = tender.at(static_cast<std::size_t>(slot - 1));
      line.set(line.tender_number, "T-0042");
      line.set(line.requested_quantity, l.quantity);
      for (int p = 1; p <= 5; ++p) line.set(line.quoted_price, p, l.prices[static_cast<std::size_t>(p - 1)]);
      inventory.at(static_cast<std::size_t>(slot - 1)).set(rec::InventoryRecord::last_cost, l.last_cost);
    }
    auto control = rec::TenderControlRecord::at_creation();
    for (int p = 1; p <= 5; ++p)
      control.set(control.tender_supplier, p, static_cast<std::int16_t>(position_suppliers[p - 1]));
    control.set(control.tender_supplier_count, static_cast<std::int16_t>(count));
    control.set(control.tender_number, "T-0042");
    control.set(control.tender_date, tender_date);
    data.company(purchasing_fixture::patterned_company(supplier_limit))
        .supplier_list(list)
        .suppliers(suppliers)
        .catalogue(catalogue.records())
        .inventory(inventory)
        .tender_lines(tender)
        .tender_control(control)
        .orders(std::vector<rec::PurchaseOrderRecord>(4, rec::PurchaseOrderRecord::empty()))
        .ioc();
    if (fixture::open_kept_files(rig.files, data.names()) != 0)
      throw std::runtime_error("query fixture: kept files not opened");
  }

  // The shared state a program of this company finds.
  void set_state(common::CommonRoutines& program) const {
    fixture::start_state(
        program.shared,
        {.base_file_name = "C:BAS007.ZOT", .day = "26", .month = "Dic", .year = "26", .work_date = "261226"});
    program.shared.company_record_number = 1;
    program.shared.group_dimensions = {dimensions[0], dimensions[1], dimensions[2],
                                       dimensions[3], dimensions[4], dimensions[5]};
  }

  template <typename Program>
  Outcome run(std::string_view script) {
    Program program(rig.platform);
    set_state(program);
    return rig.run(program, script);
  }

  void write_control(const rec::TenderControlRecord& c) { data.tender_control(c); }
  rec::TenderControlRecord control() { return data.read<rec::TenderControlRecord>("C:TOC007.ZOT").at(0); }
  void write_supplier(int n, const rec::SupplierRecord& s) {
    auto all = data.read<rec::SupplierRecord>("C:POC007.ZOT");
    all.at(static_cast<std::size_t>(n - 1)) = s;
    data.suppliers(all);
  }
  rec::SupplierRecord supplier(int n) {
    return data.read<rec::SupplierRecord>("C:POC007.ZOT").at(static_cast<std::size_t>(n - 1));
  }

  // Every file of the folder, for "nothing was written".
  std::map<std::string, std::vector<std::uint8_t>> files() const {
    std::map<std::string, std::vector<std::uint8_t>> out;
    for (const auto& e : std::filesystem::directory_iterator(rig.dir.path()))
      out[e.path().filename().string()] = rig.read_file(e.path().filename().string());
    return out;
  }
};

}  // namespace query_fixture
