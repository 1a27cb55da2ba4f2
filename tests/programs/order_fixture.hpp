// A small tender of company 007 on drive C: for the purchase order
// programs, the order list and the order query, built with the fixture
// builder:
//   - 25 items in each of two group-1 subgroups (item 0001 the title), a
//     few supplies in groups 2 and 3; slot 40 free in the catalogue;
//   - suppliers 1 (the buying company), 2, 3, 4 and 6 in use, 5 and 7 free;
//   - tender C00042 with positions 1 to 5 on suppliers 2, 3, 5, 4 and 6:
//     position 1 wins 36 supplies (an order of two pages), position 2
//     none, position 3's supplier is deleted (its supplies on no order),
//     position 4 five supplies of mixed IVA (its quotation date blank),
//     position 5 one line of 33.30 at 15 %;
//   - the last folio 41 of 50, folios 1 to 41 registered earlier.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "tests/programs/purchasing_fixture.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

namespace order_fixture {

using testing_support::Outcome;
using testing_support::TestRig;

inline constexpr std::array<int, 6> dims = {2, 25, 1, 3, 1, 2};
inline constexpr long tender_lines = 50;
inline constexpr long catalogue_slots = 55;
inline constexpr int supplier_limit = 7;
inline constexpr int tender_suppliers[5] = {2, 3, 5, 4, 6};
inline constexpr float last_folio = 41;
inline constexpr float max_folios = 50;
inline constexpr double exchange_rate = 3.25;

inline fixture::Supplier buying_company() {
  return {1,
          "COMPRAS DE PRUEBA SA",
          "DEPTO DE COMPRAS",
          "AV. CONSTITUCION 2050                   COL. OBISPADO",
          "MONTERREY, N.L.",
          "(81) 8333-4500",
          "(81) 8333-4501",
          "CPR-900101-AAA",
          0};
}

inline std::vector<fixture::Supplier> suppliers_in_use() {
  return {buying_company(),
          {2, "FERRETERIA LA PALMA SA DE CV", "ING. RAMON", "AV. REVOLUCION 1450                     COL. CENTRO",
           "MONTERREY, N.L.", "(81) 8342-1190", "(81) 8342-1191", "FPA-870312-KJ4", 30},
          {3, "PAPELERIA DEL CENTRO SA", "SRA. GOMEZ", "CALLE MADERO 27", "MEXICO, D.F.", "(55) 5512-3344", "",
           "PCE-910701-AB2", 15},
          {4, "QUIMICOS DEL BAJIO SA", "QUIM. LEON", "BLVD. LOPEZ MATEOS 2210                 PARQUE INDUSTRIAL",
           "LEON, GTO.", "(477) 713-0808", "(477) 713-0809", "QBA-850115-QQ1", 45},
          {6, "LIMPIEZA TOTAL DE MEXICO SA", "LIC. ORTIZ", "INSURGENTES SUR 1602 PISO 3", "MEXICO, D.F.",
           "(55) 5662-4411", "(55) 5662-4412", "LTM-940420-XY7", 60}};
}

// The prices of one supply at positions 1 to 5 (0 = no quote).
struct Line {
  long slot;
  double quantity;
  std::array<double, 5> prices;
  char iva_type;
};

inline std::vector<Line> tender_contents() {
  std::vector<Line> lines;
  // Position 1 wins slots 2 to 25 and 27 to 37, and 43 on a tie with 4.
  for (long slot = 2; slot <= 25; ++slot) {
    const auto price = static_cast<double>(slot);
    lines.push_back({slot,
                     static_cast<double>(slot % 7 + 1) * 2.5,
                     {10.0 + price, 0, 0, 20.0 + price, 0},
                     slot % 3 == 0 ? '2' : '1'});
  }
  for (long slot = 27; slot <= 37; ++slot) lines.push_back({slot, 3, {5.25, 9, 0, 7, 0}, '1'});
  lines[3].quantity = 12345678.5;  // slot 5
  lines[3].prices = {0.01, 0, 0, 0, 0};
  lines[4].quantity = 1234567.25;  // slot 6
  lines[4].prices = {0.02, 0, 0, 0, 0};
  lines[5].quantity = 999999;  // slot 7
  lines[5].prices = {0.03, 0, 0, 0, 0};
  lines.push_back({43, 4, {12.5, 0, 0, 12.5, 0}, '1'});
  // Position 4: two lines of 33.30 at 15 % (IVA 9.99 summed, not 9.98),
  // a line of 1.5 x 0.33 = 0.49 at 10 %, one of type 4 (no IVA), one of
  // type 3 (0 %); position 2 quotes there too, always dearer or 0.
  lines.push_back({38, 1, {0, 40, 0, 33.30, 0}, '1'});
  lines.push_back({39, 1, {0, 0, 0, 33.30, 0}, '0'});
  lines.push_back({41, 1.5, {0, 0.50, 0, 0.33, 0}, '2'});
  lines.push_back({42, 2, {0, 0, 0, 100, 0}, '4'});
  lines.push_back({46, 10, {0, 0, 0, 7.77, 0}, '3'});
  // Position 5: one line of 33.30 at 15 %.
  lines.push_back({49, 1, {0, 0, 0, 0, 33.30}, ' '});
  // On no order: a free catalogue slot, a price of 999999.99, prices of 0,
  // a supply not requested, the deleted supplier's cheapest price.
  lines.push_back({40, 5, {1, 0, 0, 0, 0}, '1'});
  lines.push_back({44, 5, {999999.99, 0, 0, 0, 0}, '1'});
  lines.push_back({45, 5, {0, 0, 0, 0, 0}, '1'});
  lines.push_back({47, 0, {3, 0, 0, 0, 0}, '1'});
  lines.push_back({48, 6, {9, 0, 2, 0, 0}, '1'});
  return lines;
}

inline std::string description_of(long slot) {
  static const char* words[] = {"TORNILLO", "TUERCA", "RONDANA", "CLAVO", "TAQUETE", "BISAGRA", "CANDADO"};
  return std::string(words[slot % 7]) + " DE ACERO INOXIDABLE MEDIDA " + std::to_string(slot) + " PULGADAS";
}

// A registered order of an earlier tender.
inline rec::PurchaseOrderRecord earlier_order(long folio) {
  auto o = rec::PurchaseOrderRecord::empty();
  o.set(o.status, 0);
  o.set(o.tender_number, "C00041");
  o.set(o.tender_date, "261015");
  o.set(o.quotation_number, "E" + std::to_string(folio));
  o.set(o.quotation_date, "261020");
  o.set(o.delivery_date, "261105");
  o.set(o.supplier_number, static_cast<std::int16_t>(folio % 2 == 0 ? 2 : 4));
  o.set(o.exchange_rate, 3.1);
  o.set(o.subtotal, 100.0 * static_cast<double>(folio));
  o.set(o.iva_amount, 15.0 * static_cast<double>(folio));
  o.set(o.registered_mark, "1");
  o.set(o.payment_days, 30);
  o.set(o.confirmation, "1");
  return o;
}

inline rec::CompanyRecord company() {
  auto c = purchasing_fixture::patterned_company(supplier_limit);
  c.set(c.iva_rates, 1, 15.0f);
  c.set(c.iva_rates, 2, 10.0f);
  c.set(c.iva_rates, 3, 0.0f);
  c.set(c.exchange_rate, exchange_rate);
  return c;
}

class OrderFixture {
 public:
  TestRig rig;
  fixture::DataFolder data{rig.dir.path(), purchasing_fixture::names_007()};

  OrderFixture() {
    fixture::CatalogueSlots catalogue(dims);
    std::vector<rec::InventoryRecord> inventory(catalogue_slots);
    catalogue.title(1, 1, "FERRETERIA");
    catalogue.title(1, 2, "QUIMICOS");
    for (long slot = 2; slot <= tender_lines; ++slot) {
      if (slot == 26 || slot == 40) continue;
      const std::string code =
          catalogue.code_of(1, slot <= 25 ? 1 : 2, static_cast<int>(slot <= 25 ? slot : slot - 25));
      catalogue.supply(code, description_of(slot), slot % 2 == 0 ? "PZA" : "CAJA", 10);
    }
    catalogue.supply("2010001", "ESCRITORIO SECRETARIAL", "PZA", 2890);
    catalogue.supply("3010002", "FLETE LOCAL", "SERV", 420);
    fixture::Tender tender;
    tender.number = "C00042";
    tender.date = "261201";
    tender.suppliers.assign(std::begin(tender_suppliers), std::end(tender_suppliers));
    tender.lines = tender_lines;
    tender.max_folios = max_folios;
    tender.last_folio = last_folio;
    const fixture::Quotation headers[5] = {
        {1, "Q-0101", "261115", "261130", "1", 30, {}}, {2, "Q-0202", "261116", "261201", "2", 15, {}},
        {3, "Q-0303", "261117", "261202", "1", 10, {}}, {4, "Q-0404", "", "261210", "", 0, {}},
        {5, "Q-0505", "261120", "261205", "3", 45, {}},
    };
    for (const auto& h : headers) tender.quotations.push_back(h);
    for (const Line& l : tender_contents()) {
      tender.quantities.push_back({l.slot, l.quantity});
      for (int p = 1; p <= 5; ++p)
        if (l.prices[static_cast<std::size_t>(p - 1)] != 0)
          tender.quotations[static_cast<std::size_t>(p - 1)].prices.push_back(
              {l.slot, l.prices[static_cast<std::size_t>(p - 1)]});
      inventory[static_cast<std::size_t>(l.slot - 1)].set(rec::InventoryRecord::iva_type, std::string(1, l.iva_type));
    }
    std::vector<rec::PurchaseOrderRecord> orders(static_cast<std::size_t>(max_folios),
                                                 rec::PurchaseOrderRecord::empty());
    for (long folio = 1; folio <= static_cast<long>(last_folio); ++folio)
      orders[static_cast<std::size_t>(folio - 1)] = earlier_order(folio);
    data.file_lists()
        .company(company())
        .supplier_set(suppliers_in_use(), supplier_limit)
        .catalogue(catalogue.records())
        .inventory(inventory)
        .further_files()
        .tender(tender)
        .orders(orders)
        .ioc();
    if (fixture::open_kept_files(rig.files, data.names()) != 0) throw std::runtime_error("order fixture: kept files");
    rig.clock.fix(pc::Date{2026, 12, 26});
  }

  static void set_state(common::CommonRoutines& program) {
    fixture::start_state(program.shared, {.base_file_name = "C:BAS007.ZOT",
                                          .company_name = "COMPRAS DE PRUEBA SA",
                                          .day = "26",
                                          .month = "Dic",
                                          .year = "26",
                                          .work_date = "261226"});
    program.shared.company_record_number = 1;
    program.shared.group_dimensions = {dims[0], dims[1], dims[2], dims[3], dims[4], dims[5]};
  }

  template <typename Program>
  Outcome run(std::string_view script) {
    Program program(rig.platform);
    set_state(program);
    return rig.run(program, script);
  }

  // ---- The files as they stand ----
  rec::TenderControlRecord control() { return data.read<rec::TenderControlRecord>("C:TOC007.ZOT").at(0); }
  std::vector<rec::PurchaseOrderRecord> orders() { return data.read<rec::PurchaseOrderRecord>("C:AOC007.ZOT"); }
  rec::PurchaseOrderRecord order(long folio) { return orders().at(static_cast<std::size_t>(folio - 1)); }
  void write_control(const rec::TenderControlRecord& c) { data.tender_control(c); }
  void set_last_folio(float last, float max = max_folios) {
    auto c = control();
    c.set(c.last_folio, last);
    c.set(c.max_folios, max);
    write_control(c);
  }
  const std::string& printed() const { return rig.printer.bytes(); }
};

}  // namespace order_fixture
