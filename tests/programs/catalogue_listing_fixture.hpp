// The small catalogue of company 007 that the supplies catalogue report and
// query are run over: 96 slots (group 1: two subgroups of 40 items; group 2:
// one of 10; group 3: one of 6), with
//   101 "FERRETERIA": 36 supplies in use, two free items (one whose record
//       lost its code) and one deleted,
//       prices and factors at the edges of the masks, dates that print and
//       that do not (month "0A" and 13, blanks, "810101");
//   102 a title and no supply: its title must never head another subgroup;
//   201 supplies without a title record (free item 0001);
//   301 "SERVICIOS": a title and five supplies, over the page break.
// Printed in number order the catalogue takes 54 counted lines, so the
// 52nd starts page 2 under the heading again.
#pragma once
#include <string>
#include <vector>

#include "common/records/purchasing.hpp"
#include "platform/cp437.hpp"
#include "tests/programs/catalogue_fixture.hpp"
#include "tools/fixture_builder.hpp"

namespace catalogue_listing {

using testing_support::Outcome;

inline constexpr std::array<int, 6> dims{2, 40, 1, 10, 1, 6};

inline std::string item(int n) {
  std::string t = std::to_string(n);
  return std::string(4 - t.size(), '0') + t;
}

// The hardware of item n: descriptions that sort otherwise by name than by
// number (a small letter, an accented capital). CP437.
inline std::string hardware(int n) {
  const char* things[] = {"TORNILLO", "TUERCA", "RONDANA", "CLAVO", "TAQUETE", "BISAGRA",
                          "candado",  "CINTA",  "LIJA",    "BROCA", "ÉMBOLO"};
  return pc::utf8_to_cp437(std::string(things[n % 11]) + " MODELO " + std::to_string(n));
}

struct ListingRun {
  ListingRun() {
    auto& s = run.slots;
    s.title(1, 1, "FERRETERIA");
    for (int n = 2; n <= 40; ++n) {
      if (n == 9 || n == 17) continue;  // free items
      s.supply("101" + item(n), hardware(n), "PZA", 10.0 * n + 0.25, "PZA", 1, "2607" + item(n).substr(2));
    }
    s.at("1010009").set(rec::SupplyRecord::supply_code, "");  // a free record that lost its code
    s.at("1010004").clear_to_free();                          // deleted: keeps its code
    s.at("1010005").set(rec::SupplyRecord::purchase_price, 999999.0);
    s.at("1010006").set(rec::SupplyRecord::purchase_price, 1234567.89);
    s.at("1010007").set(rec::SupplyRecord::purchase_price, 12345678.0);
    s.at("1010008").set(rec::SupplyRecord::purchase_price, -12.5);
    s.at("1010010").set(rec::SupplyRecord::last_purchase_date, "810101");
    s.at("1010011").set(rec::SupplyRecord::last_purchase_date, "260A15");
    s.at("1010012").set(rec::SupplyRecord::last_purchase_date, "261315");
    s.at("1010013").set(rec::SupplyRecord::last_purchase_date, "      ");
    s.at("1010014").set(rec::SupplyRecord::last_purchase_date, "960105");
    // Factors at the edges of the query's masks, and an analysis price too
    // wide for its cell.
    s.at("1010015").set(rec::SupplyRecord::conversion_factor, 100000.0);
    s.at("1010016").set(rec::SupplyRecord::conversion_factor, 99999.0);
    s.at("1010018").set(rec::SupplyRecord::analysis_price, 123456.5);
    s.title(1, 2, "TITULO SIN INSUMOS");
    for (int n = 2; n <= 10; ++n)
      s.supply("201" + item(n), "MUEBLE " + std::to_string(n), "PZA", 1000.0 + n, "PZA", 1, "261001");
    s.title(3, 1, "SERVICIOS");
    for (int n = 2; n <= 6; ++n)
      s.supply("301" + item(n), "SERVICIO " + std::to_string(n), "SERV", 500.0 + n, "SERV", 1, "261130");
    run.write_catalogue();
    run.data.orders({}).tender_lines({}).suppliers({}).tender_control(rec::TenderControlRecord::at_creation()).ioc();
  }

  template <typename Program>
  Outcome go(std::string_view keys) {
    Program program(run.rig.platform);
    prepare(program);
    return run.rig.run(program, keys);
  }
  // The shared state a program of this company finds.
  static void set_state(common::CommonRoutines& program) {
    fixture::start_state(program.shared, {.base_file_name = catalogue_fixture::base_name,
                                          .company_name = "COMERCIALIZADORA DEMO SA",
                                          .day = "26",
                                          .month = "Dic",
                                          .year = "2026",
                                          .work_date = "261226"});
    for (std::size_t i = 0; i < 6; ++i) program.shared.group_dimensions[i] = static_cast<float>(dims[i]);
  }
  void prepare(common::CommonRoutines& program) const { set_state(program); }
  const std::string& printed() const { return run.rig.printer.bytes(); }
  std::string row(int r, int c = 1, int w = 80) const { return run.rig.row(r, c, w); }

  catalogue_fixture::CatalogueRun run{dims};
};

}  // namespace catalogue_listing
