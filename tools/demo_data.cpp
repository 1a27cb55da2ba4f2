#include "tools/demo_data.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "platform/cp437.hpp"
#include "tools/fixture_builder.hpp"

namespace demo {

using namespace pc::literals;

namespace {

// ---- The catalogue ----

struct Supply {
  std::string description;  // CP437
  std::string unit;
  double price;
  std::string analysis_unit;
  // How many analysis units one purchase unit holds. CatalogueSlots::supply divides the price by
  // it: 96.00 per GAL with 3.785 gives about 25.36 per LT.
  double factor;
  char iva_type;  // '1' 15 %, '2' 10 %, '3' none
};

// A supply without description leaves its item free, between supplies in use.
const Supply free_item{"", "", 0, "", 0, '1'};

// One title and the supplies below it. The title takes item 0001, so a list can hold one entry
// less than the subgroup has items: 49 in group 1, 19 in groups 2 and 3. A supply beyond that
// makes slot_of throw std::invalid_argument.
struct Subgroup {
  int group;
  int subgroup;
  std::string title;
  std::vector<Supply> supplies;  // items 0002 onwards
};

std::vector<Subgroup> catalogue_contents() {
  return {
      {1,
       1,
       "FERRETERIA"_cp,
       {{"TORNILLO CABEZA HEXAGONAL 1/4\""_cp, "CAJA", 185.50, "PZA", 100, '1'},
        {"TUERCA HEXAGONAL 1/4\""_cp, "CAJA", 96.00, "PZA", 100, '1'},
        {"RONDANA PLANA 1/4\""_cp, "CAJA", 42.30, "PZA", 100, '1'},
        {"CLAVO DE ACERO 2\""_cp, "KG", 38.90, "KG", 1, '1'},
        {"TAQUETE DE PLASTICO 1/4\""_cp, "CAJA", 55.00, "PZA", 100, '1'},
        {"BISAGRA DE LATON 3\""_cp, "PZA", 27.40, "PZA", 1, '1'},
        free_item,
        {"CANDADO DE ACERO 40 MM"_cp, "PZA", 119.00, "PZA", 1, '1'},
        {"CINTA DE TEFLON 1/2\""_cp, "ROLL", 8.75, "ROLL", 1, '1'},
        {"LIJA DE AGUA No. 220"_cp, "PLIE", 6.20, "PLIE", 1, '1'},
        {"BROCA PARA CONCRETO 3/8\""_cp, "PZA", 64.80, "PZA", 1, '1'}}},
      {1,
       2,
       "PAPELERIA"_cp,
       {{"PAPEL BOND TAMAÑO CARTA"_cp, "CAJA", 612.00, "PAQ", 10, '2'},
        {"PAPEL BOND TAMAÑO OFICIO"_cp, "CAJA", 689.00, "PAQ", 10, '2'},
        free_item,
        free_item,
        {"CUADERNO PROFESIONAL 100 HOJAS"_cp, "PZA", 34.50, "PZA", 1, '2'},
        {"BOLIGRAFO PUNTO MEDIANO AZUL"_cp, "CAJA", 72.00, "PZA", 12, '2'},
        {"LAPIZ DEL No. 2"_cp, "CAJA", 48.60, "PZA", 12, '2'},
        {"FOLDER TAMAÑO CARTA"_cp, "CAJA", 215.00, "PZA", 100, '2'},
        {"SOBRE MANILA TAMAÑO OFICIO"_cp, "CAJA", 298.00, "PZA", 50, '2'},
        {"GRAPAS ESTANDAR CAJA C/5000"_cp, "CAJA", 29.90, "CAJA", 1, '2'},
        {"CLIP No. 1 CAJA C/100"_cp, "CAJA", 11.40, "CAJA", 1, '2'},
        {"CINTA ADHESIVA TRANSPARENTE 18 MM"_cp, "ROLL", 9.80, "ROLL", 1, '2'}}},
      {1,
       3,
       "QUIMICOS Y COLORANTES"_cp,
       {{"AÑIL EN POLVO"_cp, "KG", 146.00, "GR", 1000, '1'},
        {"SOSA CAUSTICA EN ESCAMAS"_cp, "KG", 41.70, "KG", 1, '1'},
        {"ACIDO MURIATICO"_cp, "LT", 22.50, "LT", 1, '1'},
        {"ALCOHOL ISOPROPILICO"_cp, "LT", 88.00, "LT", 1, '1'},
        {"THINNER ESTANDAR"_cp, "LT", 31.20, "LT", 1, '1'},
        {"PINTURA VINILICA BLANCA CUBETA 19 LT"_cp, "CUB", 1390.00, "LT", 19, '1'},
        {"ESMALTE ACRILICO NEGRO"_cp, "LT", 162.00, "LT", 1, '1'},
        {"BARNIZ PARA MADERA"_cp, "LT", 119.50, "LT", 1, '1'},
        {"GUANTES DE LATEX"_cp, "CAJA", 165.00, "PAR", 50, '1'}}},
      {1,
       4,
       "LIMPIEZA"_cp,
       {{"JABON EN POLVO"_cp, "KG", 36.40, "KG", 1, '1'},
        {"CLORO LIQUIDO"_cp, "LT", 14.90, "LT", 1, '1'},
        {"DETERGENTE LIQUIDO PARA PISOS"_cp, "GAL", 96.00, "LT", 3.785, '1'},
        {"FRANELA ROJA"_cp, "MT", 18.30, "MT", 1, '1'},
        {"GUANTES DE LATEX"_cp, "CAJA", 158.00, "PAR", 50, '1'},
        free_item,
        {"ESCOBA DE MIJO"_cp, "PZA", 58.00, "PZA", 1, '1'},
        {"TRAPEADOR DE ALGODON"_cp, "PZA", 64.50, "PZA", 1, '1'},
        {"BOLSA PARA BASURA NEGRA 90 X 120"_cp, "KG", 52.00, "KG", 1, '1'},
        {"PAPEL HIGIÉNICO INSTITUCIONAL"_cp, "CAJA", 540.00, "ROLL", 12, '1'}}},
      {1,
       5,
       "MATERIAL ELÉCTRICO"_cp,
       {{"CABLE THW CALIBRE 12"_cp, "ROLL", 1245.00, "MT", 100, '1'},
        {"CONTACTO DOBLE POLARIZADO"_cp, "PZA", 39.90, "PZA", 1, '1'},
        {"APAGADOR SENCILLO"_cp, "PZA", 28.50, "PZA", 1, '1'},
        {"FOCO AHORRADOR 20 W"_cp, "PZA", 46.00, "PZA", 1, '1'},
        {"TUBO FLUORESCENTE 39 W"_cp, "PZA", 54.70, "PZA", 1, '1'},
        {"CINTA DE AISLAR NEGRA"_cp, "ROLL", 12.60, "ROLL", 1, '1'},
        {"CENTRO DE CARGA DE 2 POLOS"_cp, "PZA", 318.00, "PZA", 1, '1'}}},
      {2,
       1,
       "MOBILIARIO DE OFICINA"_cp,
       {{"ESCRITORIO SECRETARIAL"_cp, "PZA", 2890.00, "PZA", 1, '1'},
        {"SILLA GIRATORIA CON BRAZOS"_cp, "PZA", 1475.00, "PZA", 1, '1'},
        {"ARCHIVERO METALICO 4 GAVETAS"_cp, "PZA", 3150.00, "PZA", 1, '1'},
        {"LIBRERO DE MADERA 5 ENTREPAÑOS"_cp, "PZA", 1820.00, "PZA", 1, '1'}}},
      {2,
       2,
       "EQUIPO DE COMPUTO"_cp,
       {{"IMPRESORA DE MATRIZ DE PUNTOS 80 COL"_cp, "PZA", 4650.00, "PZA", 1, '1'},
        {"CINTA PARA IMPRESORA DE MATRIZ"_cp, "PZA", 86.00, "PZA", 1, '1'},
        {"DISCO FLEXIBLE 3 1/2\" CAJA C/10"_cp, "CAJA", 74.00, "PZA", 10, '1'},
        {"TECLADO EN ESPAÑOL"_cp, "PZA", 245.00, "PZA", 1, '1'}}},
      {2,
       3,
       "HERRAMIENTA"_cp,
       {{"MARTILLO DE UÑA 16 OZ"_cp, "PZA", 168.00, "PZA", 1, '1'},
        {"DESARMADOR PLANO 1/4\""_cp, "PZA", 37.50, "PZA", 1, '1'},
        {"PINZA DE ELECTRICISTA 8\""_cp, "PZA", 142.00, "PZA", 1, '1'},
        {"LLAVE ESPAÑOLA 1/2\""_cp, "PZA", 59.00, "PZA", 1, '1'},
        free_item,
        {"guantes de carnaza"_cp, "PAR", 48.00, "PAR", 1, '1'}}},
      {3,
       1,
       "SERVICIOS"_cp,
       {{"MANTENIMIENTO DE AIRE ACONDICIONADO"_cp, "SERV", 950.00, "SERV", 1, '1'},
        {"FLETE LOCAL"_cp, "SERV", 420.00, "SERV", 1, '1'},
        {"DESAZOLVE DE DRENAJE"_cp, "SERV", 780.00, "SERV", 1, '1'}}},
      {3,
       2,
       "CAFETERIA"_cp,
       {{"CAFÉ MOLIDO"_cp, "KG", 189.00, "KG", 1, '3'},
        {"AZUCAR ESTANDAR"_cp, "KG", 24.50, "KG", 1, '3'},
        {"VASO DESECHABLE No. 8"_cp, "PAQ", 32.00, "PZA", 50, '1'},
        {"GALLETAS SURTIDAS"_cp, "CAJA", 118.00, "PAQ", 12, '3'}}},
  };
}

// The suppliers in use after record 1 (the buying company itself), with
// free numbers between them as deletions leave them.
std::vector<fixture::Supplier> demo_suppliers() {
  return {
      {2, "FERRETERIA LA PALMA SA DE CV"_cp, "ING. RAMON TREVIÑO"_cp,
       "AV. REVOLUCION 1450                     COL. CENTRO"_cp, "MONTERREY, N.L."_cp, "(81) 8342-1190",
       "(81) 8342-1191", "FPA-870312-KJ4", 30},
      {3, "PAPELERIA DEL CENTRO SA"_cp, "SRA. LETICIA GOMEZ"_cp, "CALLE MADERO 27                         LOCAL 4"_cp,
       "MEXICO, D.F."_cp, "(55) 5512-3344", "(55) 5512-3345", "PCE-910701-AB2", 15},
      {4, "QUIMICOS DEL BAJIO SA"_cp, "QUIM. ARTURO LEON"_cp,
       "BLVD. LOPEZ MATEOS 2210                 PARQUE INDUSTRIAL"_cp, "LEON, GTO."_cp, "(477) 713-0808",
       "(477) 713-0809", "QBA-850115-QQ1", 45},
      {5, "TORNILLOS Y TUERCAS MUÑOZ"_cp, "SR. JOSE MUÑOZ"_cp, "PRIV. HIDALGO 8"_cp, "PUEBLA, PUE."_cp,
       "(222) 241-5566", "", "MUTJ-600228-H35", 0},
      {7, "ELÉCTRICA INDUSTRIAL PEÑA SA"_cp, "ING. SOFIA PEÑA"_cp,
       "AV. JUAREZ 310                          COL. AMÉRICAS"_cp, "GUADALAJARA, JAL."_cp, "(33) 3615-2020",
       "(33) 3615-2021", "EIP-790905-LM8", 30},
      {8, "LIMPIEZA TOTAL DE MÉXICO SA"_cp, "LIC. MARTHA ORTIZ"_cp, "INSURGENTES SUR 1602 PISO 3"_cp, "MEXICO, D.F."_cp,
       "(55) 5662-4411", "(55) 5662-4412", "LTM-940420-XY7", 60},
      {9, "ABARROTES LA GUADALUPANA"_cp, "SR. PEDRO ALVAREZ"_cp, "MERCADO ABASTOS BODEGA 112"_cp, "TOLUCA, MEX."_cp,
       "(722) 217-9090", "", "ALG-880830-R21", 0},
      {11, "PINTURAS Y BARNICES OCAÑA"_cp, "SRA. ROCIO OCAÑA"_cp, "CARR. A CELAYA KM 4.5"_cp, "QUERÉTARO, QRO."_cp,
       "(442) 215-7788", "(442) 215-7789", "PBO-920614-T64", 21},
      {12, "EMPAQUES Y CARTON DEL NORTE"_cp, "ING. JAVIER SALINAS"_cp,
       "PARQUE INDUSTRIAL NORTE NAVE 9          APDO. POSTAL 77"_cp, "SALTILLO, COAH."_cp, "(844) 416-3030",
       "(844) 416-3031", "ECN-810223-5P9", 30},
      {13, "HERRAMIENTAS GOMEZ HNOS"_cp, "SR. ANDRES GOMEZ"_cp, "AV. DEL TRABAJO 455"_cp, "MONTERREY, N.L."_cp,
       "(81) 8375-6060", "(81) 8375-6061", "HGH-750510-CC3", 15},
      {15, "COMPUTACION Y OFICINA ZUÑIGA"_cp, "LIC. ELENA ZUÑIGA"_cp,
       "PASEO DE LA REFORMA 505                 DESPACHO 1201"_cp, "MEXICO, D.F."_cp, "(55) 5208-1515",
       "(55) 5208-1516", "COZ-990118-FE2", 30},
  };
}

// Rounds to two decimals, halves away from zero. The last cost of the second supply, 96.00 times
// 0.94, becomes 90.24.
double cents(double v) { return std::round(v * 100.0) / 100.0; }

// A text that must fit its field whole.
std::string fit(std::string_view text, std::size_t width) {
  // The width counts bytes, which in CP437 are also characters. Throwing makes a table entry that
  // is too long show up while the data are built. A shorter text passes unchanged, without
  // padding.
  if (text.size() > width) throw std::logic_error("demo data: text too long for its field: " + std::string(text));
  return std::string(text);
}

std::string company_name(const Options& o) {
  return o.company_name.empty() ? std::string("COMERCIALIZADORA DEMO SA") : o.company_name;
}

// An access key over 4 characters or a company name over 30 throws here. By then build_demo_data
// has already written the file lists and the catalogue control, so such a run leaves a partly
// filled folder.
rec::CompanyRecord demo_company(const Options& o) {
  rec::CompanyRecord c;
  c.set(c.reserved_e, "");
  c.set(c.access_key, fit(o.access_key, 4));
  c.set(c.company_name, fit(company_name(o), 30));
  // The index is the digit a supply carries as its iva_type: '2' leads to 10 percent. Moving a
  // rate to another index means changing the catalogue table as well.
  c.set(c.iva_rates, 1, 15.0f);
  c.set(c.iva_rates, 2, 10.0f);
  c.set(c.iva_rates, 3, 0.0f);
  c.set(c.exchange_rate, 3.10);
  c.set(c.supplier_count, suppliers_in_use);
  c.set(c.max_supplier_number, max_supplier_number);
  return c;
}

// Record 1 is the buying company itself: the party to invoice of the
// purchase orders.
fixture::Supplier buying_company(const Options& o) {
  return {1,
          company_name(o),
          "DEPARTAMENTO DE COMPRAS",
          "AV. CONSTITUCION 2050 PTE.              COL. OBISPADO"_cp,
          "MONTERREY, N.L."_cp,
          "(81) 8333-4500",
          "(81) 8333-4501",
          "CDE-900101-AAA",
          0};
}

// supplier_set places each entry by its number, so the order here has no effect on the files. The
// numbers must be distinct, since the later of two equal ones replaces the earlier.
std::vector<fixture::Supplier> demo_supplier_set(const Options& o) {
  std::vector<fixture::Supplier> all{buying_company(o)};
  for (auto& s : demo_suppliers()) {
    // Called only for its check; the returned copy is dropped. It has to run before the move
    // below, which may leave s without its texts.
    fit(s.name, 40);
    fit(s.address, 80);
    all.push_back(std::move(s));
  }
  if (all.size() != static_cast<std::size_t>(suppliers_in_use)) throw std::logic_error("demo data: supplier count");
  return all;
}

// The catalogue (built slot by slot: every slot free with its own code until
// a title or a supply takes it) and the inventory file, one record per slot.
void write_catalogue_and_inventory(fixture::DataFolder& data) {
  fixture::CatalogueSlots catalogue({group_dimensions[0], group_dimensions[1], group_dimensions[2], group_dimensions[3],
                                     group_dimensions[4], group_dimensions[5]});
  std::vector<rec::InventoryRecord> inventory(catalogue_slots);
  for (auto& inv : inventory) {
    inv.set(inv.last_cost, 0);
    inv.set(inv.last_cost_date, "");
    inv.set(inv.iva_type, "1");
  }

  int serial = 0;
  for (const Subgroup& sg : catalogue_contents()) {
    catalogue.title(sg.group, sg.subgroup, fit(sg.title, 45));
    int item = 2;
    for (const Supply& sp : sg.supplies) {
      const std::string code = catalogue.code_of(sg.group, sg.subgroup, item++);
      if (sp.description.empty()) continue;
      ++serial;
      // Dates in the second half of 2026, spread over the supplies.
      char date[32];
      std::snprintf(date, sizeof date, "26%02d%02d", 7 + serial % 6, 1 + (serial * 7) % 28);
      catalogue.supply(code, fit(sp.description, 45), fit(sp.unit, 4), sp.price, fit(sp.analysis_unit, 4), sp.factor,
                       date);
      auto& inv = inventory[static_cast<std::size_t>(catalogue.slot_of(code) - 1)];
      // The last cost a little below today's catalogue price.
      inv.set(inv.last_cost, cents(sp.price * (0.92 + 0.01 * (serial % 7))));
      inv.set(inv.last_cost_date, date);
      inv.set(inv.iva_type, std::string(1, sp.iva_type));
    }
  }
  if (catalogue.total() != catalogue_slots) throw std::logic_error("demo data: the catalogue's slots");
  data.catalogue(catalogue.records()).inventory(inventory);
}

// ---- The current tender ----

// The five suppliers of the tender, by position.
constexpr int tender_suppliers[] = {2, 3, 5, 7, 8};

// Quotation headers of positions 1 to 5.
fixture::Quotation quotation_header(int position) {
  struct Header {
    const char *number, *date, *delivery;
    int days;
    const char* confirmation;
  };
  static const Header headers[] = {
      {"FLP-88", "261210", "261222", 30, "1"}, {"PC1207", "261209", "261219", 0, "2"},
      {"TTM045", "261211", "261223", 45, "1"}, {"EIP913", "261210", "261220", 60, "3"},
      {"LT-332", "261212", "261226", 15, "2"},
  };
  // The table follows the order of tender_suppliers, so position 3 is TTM045 from supplier 5. The
  // position must be 1 to 5, as it indexes the table directly. The prices stay empty until
  // demo_tender adds them.
  const Header& h = headers[position - 1];
  fixture::Quotation q;
  q.position = position;
  q.number = h.number;
  q.date = h.date;
  q.delivery_date = h.delivery;
  q.payment_days = h.days;
  q.confirmation = h.confirmation;
  return q;
}

// One requested supply, by its description in the catalogue: the quantity
// and the price each position quoted (not_quoted: that supplier typed
// nothing for it).
constexpr double not_quoted = -1;
struct RequestedSupply {
  std::string description;  // CP437
  double quantity;
  // Index 0 belongs to position 1. A not_quoted entry is left out of the tender, while a 0 goes in
  // as a price, together with the quotation's number and dates.
  double prices[5];
};

// Twenty-two supplies of the five group-1 subgroups, each quoted by three
// to five suppliers, with ties (the first position wins), typed zero
// prices (which count nowhere), and one line nobody quoted.
const std::vector<RequestedSupply>& requested_supplies() {
  constexpr double n = not_quoted;
  // Built on the first call and shared afterwards, so the returned reference stays valid. THINNER
  // ESTANDAR shows a tie for the lowest price, 29.80 at positions 3 and 5, and CLAVO DE ACERO 2" a
  // typed zero at position 4.
  static const std::vector<RequestedSupply> supplies = {
      {"TORNILLO CABEZA HEXAGONAL 1/4\""_cp, 12, {179.90, n, 176.50, 181.00, n}},
      {"TUERCA HEXAGONAL 1/4\""_cp, 12, {92.40, n, 92.40, 95.10, n}},
      {"RONDANA PLANA 1/4\""_cp, 8, {41.00, n, 39.80, 40.50, 43.00}},
      {"CLAVO DE ACERO 2\""_cp, 25, {37.20, n, 36.90, 0, 38.00}},
      {"BISAGRA DE LATON 3\""_cp, 40, {26.50, 27.90, 25.80, 26.10, 27.00}},
      {"BROCA PARA CONCRETO 3/8\""_cp, 10, {62.00, n, 61.50, 63.20, n}},
      {"PAPEL BOND TAMAÑO CARTA"_cp, 20, {n, 598.00, 605.00, n, 601.50}},
      {"PAPEL BOND TAMAÑO OFICIO"_cp, 10, {n, 675.00, 675.00, n, 680.00}},
      {"BOLIGRAFO PUNTO MEDIANO AZUL"_cp, 15, {n, 69.50, 70.20, 71.00, 68.90}},
      {"LAPIZ DEL No. 2"_cp, 10, {n, 46.80, 47.10, n, 45.90}},
      {"GRAPAS ESTANDAR CAJA C/5000"_cp, 30, {28.70, 27.50, 28.10, 29.00, 27.90}},
      {"SOSA CAUSTICA EN ESCAMAS"_cp, 50, {40.20, n, n, 39.90, 41.00}},
      {"THINNER ESTANDAR"_cp, 60, {30.10, n, 29.80, 30.50, 29.80}},
      {"PINTURA VINILICA BLANCA CUBETA 19 LT"_cp, 6, {n, n, n, n, n}},
      {"JABON EN POLVO"_cp, 100, {n, 35.10, n, 34.80, 34.20}},
      {"CLORO LIQUIDO"_cp, 80, {n, 14.30, 14.10, 14.50, 13.95}},
      {"DETERGENTE LIQUIDO PARA PISOS"_cp, 24, {n, 94.00, 93.00, 0, 91.50}},
      {"BOLSA PARA BASURA NEGRA 90 X 120"_cp, 30, {n, 50.00, n, 49.50, 49.50}},
      {"CABLE THW CALIBRE 12"_cp, 5, {1210.00, n, n, 1198.00, 1225.00}},
      {"CONTACTO DOBLE POLARIZADO"_cp, 30, {38.50, n, 38.90, 37.80, 38.20}},
      {"FOCO AHORRADOR 20 W"_cp, 50, {44.90, 45.50, 44.00, 43.60, 44.30}},
      {"CINTA DE AISLAR NEGRA"_cp, 40, {12.10, n, 11.90, 12.20, n}},
  };
  return supplies;
}

// The group-1 slot of the supply of that description.
long group_one_slot(const std::vector<rec::SupplyRecord>& catalogue, long group_one_slots,
                    std::string_view description) {
  for (long slot = 1; slot <= group_one_slots && slot <= static_cast<long>(catalogue.size()); ++slot) {
    const auto& r = catalogue[static_cast<std::size_t>(slot - 1)];
    if (!r.is_free() && r.get(r.description).substr(0, description.size()) == description &&
        r.get(r.description).find_first_not_of(' ', description.size()) == std::string::npos)
      return slot;
  }
  throw std::logic_error("demo data: the tender requests a supply the catalogue does not hold: " +
                         std::string(description));
}

fixture::Tender demo_tender(fixture::DataFolder& data) {
  fixture::Tender t;
  t.number = "C-0042";
  t.date = "261208";
  t.suppliers.assign(std::begin(tender_suppliers), std::end(tender_suppliers));
  t.lines = static_cast<long>(group_dimensions[0]) * group_dimensions[1];
  t.last_folio = 3;  // the orders of the tender before
  const auto catalogue = data.read<rec::SupplyRecord>(data.names().catalogue_file());
  for (int p = 1; p <= 5; ++p) t.quotations.push_back(quotation_header(p));
  for (const RequestedSupply& r : requested_supplies()) {
    const long slot = group_one_slot(catalogue, t.lines, r.description);
    t.quantities.emplace_back(slot, r.quantity);
    for (int p = 1; p <= 5; ++p)
      if (r.prices[p - 1] != not_quoted)
        t.quotations[static_cast<std::size_t>(p - 1)].prices.emplace_back(slot, r.prices[p - 1]);
  }
  return t;
}

// Three orders registered from the tender before, folios 1 to 3.
void write_registered_orders(fixture::DataFolder& data) {
  struct Registered {
    int supplier;
    const char *quotation, *date, *delivery;
    double subtotal, iva;
    int days;
    const char* confirmation;
  };
  const Registered registered[] = {
      {2, "FLP-71", "261112", "261125", 4850.00, 727.50, 30, "1"},
      {3, "PC1104", "261111", "261120", 12380.40, 1238.04, 0, "2"},
      {7, "EIP877", "261113", "261127", 7215.75, 1082.36, 60, "3"},
  };
  const std::string name = data.names().purchasing_file("AOC");
  auto orders = data.read<rec::PurchaseOrderRecord>(name);
  for (std::size_t i = 0; i < std::size(registered); ++i) {
    const Registered& o = registered[i];
    auto& r = orders.at(i);
    r = rec::PurchaseOrderRecord::empty();
    r.set(r.status, 0);
    r.set(r.tender_number, "C-0041");
    r.set(r.tender_date, "261110");
    r.set(r.reserved_amount, 0);
    r.set(r.quotation_number, o.quotation);
    r.set(r.quotation_date, o.date);
    r.set(r.delivery_date, o.delivery);
    r.set(r.supplier_number, static_cast<std::int16_t>(o.supplier));
    r.set(r.exchange_rate, 3.10);
    r.set(r.subtotal, o.subtotal);
    r.set(r.iva_amount, o.iva);
    r.set(r.registered_mark, "1");
    r.set(r.payment_days, static_cast<std::int16_t>(o.days));
    r.set(r.confirmation, o.confirmation);
  }
  data.orders(orders);
}

}  // namespace

// With create_purchasing_files off, the run ends after the small files, without registered orders
// or a tender; supplier_set has by then still written the supplier file. A failure throws and
// leaves in place the files written so far.
void build_demo_data(const std::filesystem::path& folder, const Options& options) {
  // Drive C: is the data folder itself.
  fixture::DataFolder data{folder, fixture::company_file_names("C:", "001")};
  data.file_lists()
      .catalogue_control({group_dimensions[0], group_dimensions[1], group_dimensions[2], group_dimensions[3],
                          group_dimensions[4], group_dimensions[5], 0, 0, 0, 0, 0, 0},
                         "CATALOGO DE INSUMOS")
      .company(demo_company(options))
      .supplier_set(demo_supplier_set(options), max_supplier_number);
  write_catalogue_and_inventory(data);
  fixture::SmallFiles small;
  small.style_code = options.style_code;
  small.saved_date = options.saved_date;
  small.saved_day = options.saved_day;
  small.saved_month = options.saved_month;
  small.saved_year = options.saved_year;
  data.further_files().small_files(small);
  // The purchasing files come from the file creation program itself; the
  // suppliers' general data are then what the supplier maintenance keeps,
  // and the tender stands on them.
  if (options.create_purchasing_files) {
    // supplier_set builds its files from empty records, so it has to come before tender, which
    // reads the supplier file back and adds the quotations to it. Run afterwards, it would wipe
    // them out.
    data.created_purchasing_files().supplier_set(demo_supplier_set(options), max_supplier_number);
    write_registered_orders(data);
    data.tender(demo_tender(data));
  }
}

}  // namespace demo
