// A small tender of company 007 on drive C: for the printed reports: three
// group-1 subgroups of 19 items (ferreteria, papeleria, limpieza), one of
// group 2 and one of group 3; eight supplier numbers (5 free in the list);
// the tender's positions hold suppliers 2, 3, 4, 5 (free) and none. Fifty-
// three requested supplies, so that every report runs onto a second page,
// with the cases the reports tell apart:
//   1010002  position 2 lowest, position 3 without a price
//   1010003  position 1 without a price, position 2 lowest
//   1010007  positions 1 and 3 quote the same lowest price
//   1010009  free in the catalogue but requested (not in the name index)
//   1020002  position 4, whose supplier is free, quotes lowest
//   1020004  999999.99 at position 2 (never wins), above the bound at 3;
//            a quantity of 1
//   1020005  quoted but not requested
//   1030002  a last cost above the bound (taken as 0)
//   1030011  requested, nobody quoted
//   1030019, 1030020  not requested
// Descriptions in name order differ from the order of the codes; one starts
// with a small letter, so it sorts after the capitals of its subgroup.
#pragma once
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "platform/cp437.hpp"
#include "tests/programs/purchasing_fixture.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

namespace report_fixture {

using namespace pc::literals;
using testing_support::Outcome;
using testing_support::TestRig;

inline constexpr std::array<int, 6> dims{3, 20, 1, 4, 1, 3};
inline constexpr long group_one_slots = 60;
inline constexpr int supplier_limit = 8;
inline constexpr int free_supplier = 5;
inline constexpr std::array<int, 5> tender_suppliers{2, 3, 4, 5, 0};
inline constexpr const char* tender_number = "C-0042";
inline constexpr const char* company_name = "COMERCIALIZADORA DEMO SA";
inline constexpr const char* company_fax = "(33) 3615-2200";

struct Subgroup {
  int group, subgroup;
  const char* title;
  std::vector<std::string> items;  // from item 0002; empty: a free item
};

inline std::vector<Subgroup> subgroups() {
  return {
      {1,
       1,
       "FERRETERIA",
       {"TORNILLO CABEZA HEXAGONAL 1/4", "TUERCA HEXAGONAL 1/4", "RONDANA PLANA 1/4", "CLAVO DE ACERO 2",
        "TAQUETE DE PLASTICO 1/4", "BISAGRA DE LATON 3", "CANDADO DE ACERO 40 MM", "", "LIJA DE AGUA No. 220",
        "BROCA PARA CONCRETO 3/8", "PIJA PARA LAMINA 1", "ALAMBRE RECOCIDO CAL. 16", "CADENA GALVANIZADA 1/4",
        "ARMELLA CERRADA 1/4", "CERROJO DE SEGURIDAD", "ESCUADRA DE ACERO 2", "MANGUERA DE JARDIN 15 M",
        "PEGAMENTO DE CONTACTO", "SILICON TRANSPARENTE"}},
      {1,
       2,
       "PAPELERIA",
       {"PAPEL BOND TAMAÑO CARTA"_cp, "PAPEL BOND TAMAÑO OFICIO"_cp, "CUADERNO PROFESIONAL 100 HOJAS",
        "BOLIGRAFO PUNTO MEDIANO AZUL", "LAPIZ DEL No. 2", "", "SOBRE MANILA TAMAÑO OFICIO"_cp,
        "GRAPAS ESTANDAR CAJA C/5000", "CLIP No. 1 CAJA C/100", "CINTA ADHESIVA TRANSPARENTE", "MARCATEXTOS AMARILLO",
        "CORRECTOR LIQUIDO", "TIJERAS DE OFICINA 8", "ENGRAPADORA DE ESCRITORIO", "PERFORADORA DE 2 ORIFICIOS",
        "CARPETA DE ARGOLLAS 1", "ETIQUETAS ADHESIVAS", "LIBRETA TAQUIGRAFIA", "goma de borrar blanca"}},
      {1,
       3,
       "LIMPIEZA",
       {"JABON EN POLVO", "CLORO LIQUIDO", "DETERGENTE PARA PISOS", "FRANELA ROJA", "GUANTES DE LATEX",
        "ESCOBA DE MIJO", "TRAPEADOR DE ALGODON", "BOLSA PARA BASURA NEGRA", "PAPEL HIGIÉNICO INSTITUCIONAL"_cp,
        "DESINFECTANTE AROMATIZADO", "CUBETA DE PLASTICO 12 LT", "RECOGEDOR DE LAMINA", "ATOMIZADOR 500 ML",
        "FIBRA VERDE", "ESPONJA DOBLE USO", "AROMATIZANTE EN AEROSOL", "LIMPIADOR DE VIDRIOS", "CERA PARA PISOS",
        "SERVILLETA DE PAPEL"}},
      {2, 1, "MOBILIARIO", {"ESCRITORIO SECRETARIAL", "SILLA GIRATORIA", "ARCHIVERO METALICO"}},
      {3, 1, "SERVICIOS", {"FLETE LOCAL", "MANTENIMIENTO DE AIRE ACONDICIONADO"}},
  };
}

inline const char* unit_of(int subgroup, int item) {
  static const char* units[] = {"CAJA", "PZA", "KG", "LT", "ROLL"};
  return units[(subgroup * 3 + item) % 5];
}

// A price of the catalogue's kind for item n of subgroup sg.
inline double base_price(int sg, int n) { return std::round((12.5 * sg + 3.75 * n + (n % 3) * 0.6) * 100.0) / 100.0; }

inline std::string supplier_name(int n) {
  static const char* names[] = {"",
                                "COMERCIALIZADORA DEMO SA",
                                "FERRETERIA LA PALMA SA DE CV",
                                "PAPELERIA DEL CENTRO SA",
                                "DISTRIBUIDORA DE LIMPIEZA DEL BAJIO",
                                "PROVEEDORA DADA DE BAJA",
                                "TORNILLOS Y TUERCAS MUNOZ",
                                "ELECTRICA INDUSTRIAL PENA SA",
                                "ABARROTES LA GUADALUPANA"};
  return names[n];
}

class ReportFixture {
 public:
  TestRig rig;
  fixture::DataFolder data{rig.dir.path(), purchasing_fixture::names_007()};
  fixture::CatalogueSlots slots{dims};
  std::vector<rec::InventoryRecord> inventory;
  fixture::Tender tender;
  int supplier_count = 5;
  std::array<int, 6> dims_in_use = dims;  // the catalogue's, as the shared state carries them

  ReportFixture() {
    for (const Subgroup& sg : subgroups()) {
      slots.title(sg.group, sg.subgroup, sg.title);
      int item = 2;
      for (const std::string& d : sg.items) {
        const int n = item++;
        if (d.empty()) continue;
        slots.supply(slots.code_of(sg.group, sg.subgroup, n), d, unit_of(sg.subgroup, n), base_price(sg.subgroup, n));
      }
    }
    inventory.resize(static_cast<std::size_t>(slots.total()));
    for (long slot = 1; slot <= slots.total(); ++slot) {
      auto& inv = inventory[static_cast<std::size_t>(slot - 1)];
      const auto& s = slots.records()[static_cast<std::size_t>(slot - 1)];
      inv.set(inv.last_cost, std::round(s.get(s.purchase_price) * 93.0) / 100.0);
      inv.set(inv.last_cost_date, "261015");
      inv.set(inv.iva_type, "1");
    }
    inventory[static_cast<std::size_t>(slot("1030002") - 1)].set(rec::InventoryRecord::last_cost, 1.0e7);

    tender.number = tender_number;
    tender.date = "261201";
    tender.suppliers = {2, 3, 4, 5};
    tender.lines = group_one_slots;
    fixture::Quotation q1{1, "C-1101", "261205", "261215", "1", 30, {}};
    fixture::Quotation q2{2, "A-0077", "261206", "261220", "2", 45, {}};
    fixture::Quotation q3{3, "L-0913", "261207", "261212", "3", 15, {}};
    fixture::Quotation q4{4, "X-0001", "261130", "261201", "1", 0, {}};
    for (int sg = 1; sg <= 3; ++sg)
      for (int n = 2; n <= 20; ++n) {
        const std::string code = slots.code_of(1, sg, n);
        const long s = slot(code);
        if (code == "1020005" || code == "1030019" || code == "1030020") continue;
        const auto& supply = slots.records()[static_cast<std::size_t>(s - 1)];
        if (supply.is_free() && code != "1010009") continue;
        tender.quantities.push_back({s, code == "1020004" ? 1 : 1 + (n * 7) % 40 + (n % 4) * 0.25});
        if (code == "1030011") continue;
        const double base = base_price(sg, n);
        q1.prices.push_back({s, base});
        q2.prices.push_back({s, std::round(base * (97 + n % 5)) / 100.0});
        q3.prices.push_back({s, std::round(base * (96 + (n * 3) % 7)) / 100.0});
      }
    // The cases of the header.
    price(q1, "1010002", 185.50), price(q2, "1010002", 180.00), price(q3, "1010002", 0);
    price(q1, "1010003", 0), price(q2, "1010003", 96.00), price(q3, "1010003", 97.50);
    price(q1, "1010007", 27.40), price(q2, "1010007", 28.00), price(q3, "1010007", 27.40);
    price(q1, "1010009", 10.00), price(q2, "1010009", 0), price(q3, "1010009", 0);
    q4.prices.push_back({slot("1020002"), 1.00});
    price(q2, "1020004", 999999.99), price(q3, "1020004", 1234567.0);
    q1.prices.push_back({slot("1020005"), 48.60});
    tender.quotations = {q1, q2, q3, q4};
  }

  long slot(const std::string& code) const { return slots.slot_of(code); }
  static void price(fixture::Quotation& q, const std::string& code, double p) {
    const long s = fixture::CatalogueSlots(dims).slot_of(code);
    for (auto& [at, value] : q.prices)
      if (at == s) {
        value = p;
        return;
      }
    q.prices.push_back({s, p});
  }

  void write() {
    std::vector<rec::SupplierStatusRecord> list;
    std::vector<rec::SupplierRecord> suppliers;
    for (int n = 1; n <= supplier_limit; ++n) {
      auto l = rec::SupplierStatusRecord::empty();
      if (n != free_supplier) l.set(l.status, 0);
      l.set(l.short_name, supplier_name(n).substr(0, 30));
      list.push_back(l);
      auto s = rec::SupplierRecord::empty();
      s.set(s.status, 0);
      s.set(s.name, supplier_name(n));
      s.set(s.fax, n == 1 ? std::string(company_fax) : "(33) 3000-000" + std::to_string(n));
      suppliers.push_back(s);
    }
    data.file_lists()
        .company(purchasing_fixture::patterned_company(supplier_limit))
        .supplier_list(list)
        .suppliers(suppliers)
        .catalogue(slots.records())
        .inventory(inventory)
        .orders({})
        .ioc()
        .tender(tender);
    auto control = data.read<rec::TenderControlRecord>("C:TOC007.ZOT").at(0);
    control.set(control.tender_supplier_count, static_cast<std::int16_t>(supplier_count));
    data.tender_control(control);
    if (fixture::open_kept_files(rig.files, data.names()) != 0) throw std::runtime_error("report fixture: kept files");
  }

  void set_state(common::CommonRoutines& program) const {
    fixture::start_state(program.shared, {.base_file_name = "C:BAS007.ZOT",
                                          .company_name = company_name,
                                          .day = "26",
                                          .month = "Dic",
                                          .year = "2026",
                                          .work_date = "261226"});
    program.shared.company_record_number = 1;
    for (std::size_t i = 0; i < 6; ++i) program.shared.group_dimensions[i] = static_cast<float>(dims_in_use[i]);
  }

  // Writes the files and runs the program with the keys.
  template <typename Program>
  Outcome run(std::string_view keys) {
    write();
    return run_again<Program>(keys);
  }
  // Runs it over the files as they stand.
  template <typename Program>
  Outcome run_again(std::string_view keys) {
    Program program(rig.platform);
    set_state(program);
    return rig.run(program, keys);
  }
  const std::string& printed() const { return rig.printer.bytes(); }
  // The tender control record written in place, as another clerk's copy
  // writes it while this one has the file open.
  void write_in_place(const rec::TenderControlRecord& control) {
    std::fstream io(rig.path("TOC007.ZOT"), std::ios::in | std::ios::out | std::ios::binary);
    io.write(reinterpret_cast<const char*>(control.data()), static_cast<std::streamsize>(control.size));
  }
};

// A tender of `count` requested supplies of one subgroup, "ARTICULO nnn",
// each won by position 1 (a quantity of 2 at 10.00): for the pages at their
// edges. Suppliers as in the small tender.
inline void long_tender(ReportFixture& f, int count) {
  f.dims_in_use = {1, 120, 1, 1, 1, 1};
  f.slots = fixture::CatalogueSlots(f.dims_in_use);
  f.slots.title(1, 1, "ARTICULOS");
  char name[32];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(name, sizeof name, "ARTICULO %03d", i);
    f.slots.supply(f.slots.code_of(1, 1, i + 1), name, "PZA", 10);
  }
  f.inventory.assign(static_cast<std::size_t>(f.slots.total()), rec::InventoryRecord{});
  f.tender.lines = 120;
  f.tender.quantities.clear();
  for (auto& q : f.tender.quotations) q.prices.clear();
  for (int i = 1; i <= count; ++i) {
    f.tender.quantities.push_back({i + 1, 2});
    f.tender.quotations[0].prices.push_back({i + 1, 10});
    f.tender.quotations[1].prices.push_back({i + 1, 11});
  }
}

// A catalogue of more slots than the name index's 2-byte slot holds
// (32768), with one requested supply that position 1 quotes.
inline void beyond_index_tender(ReportFixture& f) {
  f.dims_in_use = {7, 4681, 1, 1, 0, 0};
  f.slots = fixture::CatalogueSlots(f.dims_in_use);
  f.slots.supply("1010002", "UNICO INSUMO", "PZA", 10);
  f.inventory.assign(4, rec::InventoryRecord{});
  f.tender.lines = 4;
  f.tender.quantities = {{2, 3}};
  f.tender.quotations.resize(1);
  f.tender.quotations[0].prices = {{2, 9.5}};
}

// A tender of three supplies whose figures pass their masks: a quantity of
// a million and a half, prices near the bound at a quantity of 1800.5, and
// so totals of some 1.8 billion. Positions 1 to 3 quote; 3 wins the first
// and last supply, 1 the second.
inline void wide_tender(ReportFixture& f) {
  f.dims_in_use = {1, 20, 1, 1, 1, 1};
  f.slots = fixture::CatalogueSlots(f.dims_in_use);
  f.slots.title(1, 1, "ARTICULOS");
  const struct {
    const char* name;
    double quantity, last_cost;
    std::array<double, 3> prices;
  } supplies[] = {
      {"GENERADOR INDUSTRIAL", 1800.5, 990000, {999999.00, 999990.00, 999000.00}},
      {"TUBO DE ACERO", 25000, 480, {500.00, 510.00, 505.00}},
      {"TORNILLO", 1500000, 1.10, {1.25, 1.30, 1.20}},
  };
  f.inventory.assign(static_cast<std::size_t>(f.slots.total()), rec::InventoryRecord{});
  f.tender.lines = 20;
  f.tender.quantities.clear();
  for (auto& q : f.tender.quotations) q.prices.clear();
  long slot = 2;
  for (const auto& s : supplies) {
    f.slots.supply(f.slots.code_of(1, 1, static_cast<int>(slot)), s.name, "PZA", 10);
    f.inventory[static_cast<std::size_t>(slot - 1)].set(rec::InventoryRecord::last_cost, s.last_cost);
    f.tender.quantities.push_back({slot, s.quantity});
    for (std::size_t p = 0; p < 3; ++p) f.tender.quotations[p].prices.push_back({slot, s.prices[p]});
    ++slot;
  }
}

// The printed lines, split at CR LF; a form feed stays at the start of the
// line it opens. Bytes after the last line end are an error.
inline std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (auto at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", from)) {
    out.push_back(bytes.substr(from, at - from));
    from = at + 2;
  }
  if (from != bytes.size()) out.push_back("<no line end>" + bytes.substr(from));
  return out;
}

// Lines per sheet: a sheet ends before the line that holds a form feed.
inline std::vector<int> page_lengths(const std::string& bytes) {
  std::vector<int> pages{0};
  for (const auto& l : lines_of(bytes)) {
    if (!l.empty() && l[0] == '\f') pages.push_back(0);
    ++pages.back();
  }
  return pages;
}

}  // namespace report_fixture
