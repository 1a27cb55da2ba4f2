#include "tools/demo_data.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/records/sibling.hpp"
#include "common/records/startup_files.hpp"
#include "common/records/supply.hpp"
#include "platform/cp437.hpp"
#include "platform/errors.hpp"
#include "platform/files.hpp"
#include "platform/settings.hpp"

#include "entry/yoketi.hpp"
#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/headless.hpp"
#include "platform/platform.hpp"
#include "platform/printer.hpp"
#include "platform/program.hpp"

namespace demo {

using namespace pc::literals;

namespace {

// ---- The names of the set ----

// TORVAL.ZOT: drive C:, company 001.
const char* const inventory_names[9] = {
    "C:INV001.ZOT",  // base name; the file creation's channel 1
    "C:LIN001.ZOT",  // channel 2 of the file creation
    "C:MOV001.ZOT",  // channel 3 of the file creation
    "C:CIA001.ZOT",  // company file
    "C:CLI001.ZOT",  // channel 5 of the file creation
    "C:EXI001.ZOT",  // inventory file
    "C:KAR001.ZOT",  // further file, channel 12
    "C:ENT001.ZOT",  // further file, channel 13
    "C:PRV001.ZOT",  // supplier list
};

// TORVAL.KLN: entry 1 the catalogue, entry 5 its control file.
const char* const catalogue_names[6] = {
    "C:INS001.KLN", "C:UNI001.KLN", "C:FAM001.KLN", "C:MOV001.KLN", "C:CTL001.KLN", "C:HIS001.KLN",
};

// ---- The catalogue ----

struct Supply {
  std::string description;  // CP437
  std::string unit;
  double price;
  std::string analysis_unit;
  double factor;
  char iva_type;  // '1' 15 %, '2' 10 %, '3' none
};

struct Subgroup {
  int group;
  int subgroup;
  std::string title;
  std::vector<Supply> supplies;  // items 0002 onwards
};

std::vector<Subgroup> catalogue_contents() {
  return {
      {1, 1, "FERRETERIA"_cp,
       {{"TORNILLO CABEZA HEXAGONAL 1/4\""_cp, "CAJA", 185.50, "PZA", 100, '1'},
        {"TUERCA HEXAGONAL 1/4\""_cp, "CAJA", 96.00, "PZA", 100, '1'},
        {"RONDANA PLANA 1/4\""_cp, "CAJA", 42.30, "PZA", 100, '1'},
        {"CLAVO DE ACERO 2\""_cp, "KG", 38.90, "KG", 1, '1'},
        {"TAQUETE DE PLASTICO 1/4\""_cp, "CAJA", 55.00, "PZA", 100, '1'},
        {"BISAGRA DE LATON 3\""_cp, "PZA", 27.40, "PZA", 1, '1'},
        {"CANDADO DE ACERO 40 MM"_cp, "PZA", 119.00, "PZA", 1, '1'},
        {"CINTA DE TEFLON 1/2\""_cp, "ROLL", 8.75, "ROLL", 1, '1'},
        {"LIJA DE AGUA No. 220"_cp, "PLIE", 6.20, "PLIE", 1, '1'},
        {"BROCA PARA CONCRETO 3/8\""_cp, "PZA", 64.80, "PZA", 1, '1'}}},
      {1, 2, "PAPELERIA"_cp,
       {{"PAPEL BOND TAMAÑO CARTA"_cp, "CAJA", 612.00, "PAQ", 10, '2'},
        {"PAPEL BOND TAMAÑO OFICIO"_cp, "CAJA", 689.00, "PAQ", 10, '2'},
        {"CUADERNO PROFESIONAL 100 HOJAS"_cp, "PZA", 34.50, "PZA", 1, '2'},
        {"BOLIGRAFO PUNTO MEDIANO AZUL"_cp, "CAJA", 72.00, "PZA", 12, '2'},
        {"LAPIZ DEL No. 2"_cp, "CAJA", 48.60, "PZA", 12, '2'},
        {"FOLDER TAMAÑO CARTA"_cp, "CAJA", 215.00, "PZA", 100, '2'},
        {"SOBRE MANILA TAMAÑO OFICIO"_cp, "CAJA", 298.00, "PZA", 50, '2'},
        {"GRAPAS ESTANDAR CAJA C/5000"_cp, "CAJA", 29.90, "CAJA", 1, '2'},
        {"CLIP No. 1 CAJA C/100"_cp, "CAJA", 11.40, "CAJA", 1, '2'},
        {"CINTA ADHESIVA TRANSPARENTE 18 MM"_cp, "ROLL", 9.80, "ROLL", 1, '2'}}},
      {1, 3, "QUIMICOS Y COLORANTES"_cp,
       {{"AÑIL EN POLVO"_cp, "KG", 146.00, "GR", 1000, '1'},
        {"SOSA CAUSTICA EN ESCAMAS"_cp, "KG", 41.70, "KG", 1, '1'},
        {"ACIDO MURIATICO"_cp, "LT", 22.50, "LT", 1, '1'},
        {"ALCOHOL ISOPROPILICO"_cp, "LT", 88.00, "LT", 1, '1'},
        {"THINNER ESTANDAR"_cp, "LT", 31.20, "LT", 1, '1'},
        {"PINTURA VINILICA BLANCA CUBETA 19 LT"_cp, "CUB", 1390.00, "LT", 19, '1'},
        {"ESMALTE ACRILICO NEGRO"_cp, "LT", 162.00, "LT", 1, '1'},
        {"BARNIZ PARA MADERA"_cp, "LT", 119.50, "LT", 1, '1'}}},
      {1, 4, "LIMPIEZA"_cp,
       {{"JABON EN POLVO"_cp, "KG", 36.40, "KG", 1, '1'},
        {"CLORO LIQUIDO"_cp, "LT", 14.90, "LT", 1, '1'},
        {"DETERGENTE LIQUIDO PARA PISOS"_cp, "GAL", 96.00, "LT", 3.785, '1'},
        {"FRANELA ROJA"_cp, "MT", 18.30, "MT", 1, '1'},
        {"ESCOBA DE MIJO"_cp, "PZA", 58.00, "PZA", 1, '1'},
        {"TRAPEADOR DE ALGODON"_cp, "PZA", 64.50, "PZA", 1, '1'},
        {"BOLSA PARA BASURA NEGRA 90 X 120"_cp, "KG", 52.00, "KG", 1, '1'},
        {"PAPEL HIGIÉNICO INSTITUCIONAL"_cp, "CAJA", 540.00, "ROLL", 12, '1'}}},
      {1, 5, "MATERIAL ELÉCTRICO"_cp,
       {{"CABLE THW CALIBRE 12"_cp, "ROLL", 1245.00, "MT", 100, '1'},
        {"CONTACTO DOBLE POLARIZADO"_cp, "PZA", 39.90, "PZA", 1, '1'},
        {"APAGADOR SENCILLO"_cp, "PZA", 28.50, "PZA", 1, '1'},
        {"FOCO AHORRADOR 20 W"_cp, "PZA", 46.00, "PZA", 1, '1'},
        {"TUBO FLUORESCENTE 39 W"_cp, "PZA", 54.70, "PZA", 1, '1'},
        {"CINTA DE AISLAR NEGRA"_cp, "ROLL", 12.60, "ROLL", 1, '1'},
        {"CENTRO DE CARGA DE 2 POLOS"_cp, "PZA", 318.00, "PZA", 1, '1'}}},
      {2, 1, "MOBILIARIO DE OFICINA"_cp,
       {{"ESCRITORIO SECRETARIAL"_cp, "PZA", 2890.00, "PZA", 1, '1'},
        {"SILLA GIRATORIA CON BRAZOS"_cp, "PZA", 1475.00, "PZA", 1, '1'},
        {"ARCHIVERO METALICO 4 GAVETAS"_cp, "PZA", 3150.00, "PZA", 1, '1'},
        {"LIBRERO DE MADERA 5 ENTREPAÑOS"_cp, "PZA", 1820.00, "PZA", 1, '1'}}},
      {2, 2, "EQUIPO DE COMPUTO"_cp,
       {{"IMPRESORA DE MATRIZ DE PUNTOS 80 COL"_cp, "PZA", 4650.00, "PZA", 1, '1'},
        {"CINTA PARA IMPRESORA DE MATRIZ"_cp, "PZA", 86.00, "PZA", 1, '1'},
        {"DISCO FLEXIBLE 3 1/2\" CAJA C/10"_cp, "CAJA", 74.00, "PZA", 10, '1'},
        {"TECLADO EN ESPAÑOL"_cp, "PZA", 245.00, "PZA", 1, '1'}}},
      {2, 3, "HERRAMIENTA"_cp,
       {{"MARTILLO DE UÑA 16 OZ"_cp, "PZA", 168.00, "PZA", 1, '1'},
        {"DESARMADOR PLANO 1/4\""_cp, "PZA", 37.50, "PZA", 1, '1'},
        {"PINZA DE ELECTRICISTA 8\""_cp, "PZA", 142.00, "PZA", 1, '1'},
        {"LLAVE ESPAÑOLA 1/2\""_cp, "PZA", 59.00, "PZA", 1, '1'}}},
      {3, 1, "SERVICIOS"_cp,
       {{"MANTENIMIENTO DE AIRE ACONDICIONADO"_cp, "SERV", 950.00, "SERV", 1, '1'},
        {"FLETE LOCAL"_cp, "SERV", 420.00, "SERV", 1, '1'},
        {"DESAZOLVE DE DRENAJE"_cp, "SERV", 780.00, "SERV", 1, '1'}}},
      {3, 2, "CAFETERIA"_cp,
       {{"CAFÉ MOLIDO"_cp, "KG", 189.00, "KG", 1, '3'},
        {"AZUCAR ESTANDAR"_cp, "KG", 24.50, "KG", 1, '3'},
        {"VASO DESECHABLE No. 8"_cp, "PAQ", 32.00, "PZA", 50, '1'},
        {"GALLETAS SURTIDAS"_cp, "CAJA", 118.00, "PAQ", 12, '3'}}},
  };
}

// The suppliers in use after record 1 (the buying company itself).
const std::string supplier_names[] = {
    "FERRETERIA LA PALMA SA DE CV"_cp,  "PAPELERIA DEL CENTRO SA"_cp,     "QUIMICOS DEL BAJIO SA"_cp,
    "TORNILLOS Y TUERCAS MUÑOZ"_cp,     "ELÉCTRICA INDUSTRIAL PEÑA SA"_cp, "LIMPIEZA TOTAL DE MÉXICO SA"_cp,
    "ABARROTES LA GUADALUPANA"_cp,      "PINTURAS Y BARNICES OCAÑA"_cp,  "EMPAQUES Y CARTON DEL NORTE"_cp,
    "HERRAMIENTAS GOMEZ HNOS"_cp,       "COMPUTACION Y OFICINA ZUÑIGA"_cp,
};
static_assert(std::size(supplier_names) + 1 == suppliers_in_use);

std::string code_of(int group, int subgroup, int item) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%1d%02d%04d", group, subgroup, item);
  return buf;
}

double cents(double v) { return std::round(v * 100.0) / 100.0; }

// ---- Writing through the record files, as the programs do ----

class Writer {
 public:
  explicit Writer(const pc::Settings& settings) : files_(settings) {}

  // Replaces the file: removed first, so no record of an older set is left.
  void create(int channel, const std::string& dos_name, int record_length) {
    check(files_.remove(dos_name), "delete", dos_name);
    check(files_.open(channel, dos_name, record_length), "open", dos_name);
    names_[channel] = dos_name;
  }
  void put(int channel, long record, const std::uint8_t* bytes) {
    check(files_.write(channel, record, bytes), "write", names_[channel]);
  }
  void close(int channel) { check(files_.close(channel), "close", names_[channel]); }
  void remove(const std::string& dos_name) { check(files_.remove(dos_name), "delete", dos_name); }

  template <typename Record>
  void write_single(int channel, const std::string& dos_name, const Record& r) {
    create(channel, dos_name, static_cast<int>(r.size));
    put(channel, 1, r.data());
    close(channel);
  }

 private:
  static void check(int error, const char* what, const std::string& name) {
    if (error == 0) return;
    std::string text = "demo data: cannot ";
    text += what;
    text += " ";
    text += name;
    text += ": ";
    text += pc::error_name(error);
    throw std::runtime_error(text);
  }
  pc::RecordFiles files_;
  std::map<int, std::string> names_;
};

// A text that must fit its field whole.
std::string fit(std::string_view text, std::size_t width) {
  if (text.size() > width) throw std::logic_error("demo data: text too long for its field: " + std::string(text));
  return std::string(text);
}

void write_file_lists(Writer& w) {
  rec::InventoryFileListRecord zot;
  for (int n = 1; n <= 9; ++n) zot.set(zot.file_names, n, fit(inventory_names[n - 1], 12));
  w.write_single(6, "TORVAL.ZOT", zot);
  rec::SupplyFileListRecord kln;
  for (int n = 1; n <= 6; ++n) kln.set(kln.file_names, n, fit(catalogue_names[n - 1], 12));
  w.write_single(6, "TORVAL.KLN", kln);
}

void write_catalogue_control(Writer& w) {
  rec::CatalogueControlRecord control;
  for (auto& b : control.bytes) b = ' ';
  control.set(rec::CatalogueControlRecord::catalogue_title, "CATALOGO DE INSUMOS");
  for (int n = 1; n <= 12; ++n) control.set(control.dimensions, n, static_cast<std::int16_t>(n <= 6 ? group_dimensions[n - 1] : 0));
  w.write_single(2, catalogue_names[4], control);
}

void write_company(Writer& w, const Options& o) {
  rec::CompanyRecord c;
  c.set(rec::CompanyRecord::reserved_e, "");
  c.set(c.access_key, fit(o.access_key, 4));
  c.set(c.company_name, fit(o.company_name.empty() ? std::string("COMERCIALIZADORA DEMO SA") : o.company_name, 30));
  c.set(c.iva_rates, 1, 15.0f);
  c.set(c.iva_rates, 2, 10.0f);
  c.set(c.iva_rates, 3, 0.0f);
  c.set(c.exchange_rate, 3.10);
  c.set(c.supplier_count, suppliers_in_use);
  c.set(c.max_supplier_number, max_supplier_number);
  w.write_single(4, inventory_names[3], c);
}

void write_supplier_list(Writer& w, const Options& o) {
  w.create(14, inventory_names[8], 135);
  for (int n = 1; n <= max_supplier_number; ++n) {
    rec::SupplierStatusRecord r = rec::SupplierStatusRecord::empty();
    if (n <= suppliers_in_use) {
      r.set(r.status, 0);
      if (n == 1)
        r.set(r.short_name, o.company_name.empty() ? std::string("COMERCIALIZADORA DEMO SA") : o.company_name);
      else
        r.set(r.short_name, fit(supplier_names[n - 2], 30));
    }
    if (n == 1) r.set(r.record_count, max_supplier_number);
    w.put(14, n, r.data());
  }
  w.close(14);
}

int slot_of(int group, int subgroup, int item) {
  const int* c = group_dimensions;
  const int before = group == 1 ? 0 : group == 2 ? c[0] * c[1] : c[0] * c[1] + c[2] * c[3];
  return (subgroup - 1) * c[2 * (group - 1) + 1] + item + before;
}

// The catalogue and the inventory file, one record per slot each.
void write_catalogue_and_inventory(Writer& w) {
  std::vector<rec::SupplyRecord> catalogue(catalogue_slots);
  std::vector<rec::InventoryRecord> inventory(catalogue_slots);
  for (int g = 1; g <= 3; ++g)
    for (int s = 1; s <= group_dimensions[2 * (g - 1)]; ++s)
      for (int i = 1; i <= group_dimensions[2 * (g - 1) + 1]; ++i) {
        const int slot = slot_of(g, s, i);
        catalogue[static_cast<std::size_t>(slot - 1)] = rec::SupplyRecord::free_slot(code_of(g, s, i));
        auto& inv = inventory[static_cast<std::size_t>(slot - 1)];
        inv.set(inv.last_cost, 0);
        inv.set(inv.last_cost_date, "");
        inv.set(inv.iva_type, "1");
      }

  int serial = 0;
  for (const Subgroup& sg : catalogue_contents()) {
    auto& title = catalogue[static_cast<std::size_t>(slot_of(sg.group, sg.subgroup, 1) - 1)];
    title.set(title.status, 0);
    title.set(title.description, fit(sg.title, 45));
    int item = 2;
    for (const Supply& sp : sg.supplies) {
      const auto at = static_cast<std::size_t>(slot_of(sg.group, sg.subgroup, item++) - 1);
      ++serial;
      auto& r = catalogue[at];
      r.set(r.status, 0);
      r.set(r.description, fit(sp.description, 45));
      r.set(r.purchase_unit, fit(sp.unit, 4));
      r.set(r.purchase_price, sp.price);
      r.set(r.analysis_unit, fit(sp.analysis_unit, 4));
      r.set(r.conversion_factor, sp.factor);
      r.set(r.analysis_price, sp.price / (sp.factor == 0 ? 1.0 : sp.factor));
      // Dates in the second half of 2026, spread over the supplies.
      char date[32];
      std::snprintf(date, sizeof date, "26%02d%02d", 7 + serial % 6, 1 + (serial * 7) % 28);
      r.set(r.last_purchase_date, date);
      auto& inv = inventory[at];
      // The last cost a little below today's catalogue price.
      inv.set(inv.last_cost, cents(sp.price * (0.92 + 0.01 * (serial % 7))));
      inv.set(inv.last_cost_date, date);
      inv.set(inv.iva_type, std::string(1, sp.iva_type));
    }
  }

  w.create(7, catalogue_names[0], 123);
  for (int n = 1; n <= catalogue_slots; ++n) w.put(7, n, catalogue[static_cast<std::size_t>(n - 1)].data());
  w.close(7);
  w.create(9, inventory_names[5], 2941);
  for (int n = 1; n <= catalogue_slots; ++n) w.put(9, n, inventory[static_cast<std::size_t>(n - 1)].data());
  w.close(9);
}

void write_further_files(Writer& w) {
  w.write_single(12, inventory_names[6], rec::SiblingFile7Record{});
  w.write_single(13, inventory_names[7], rec::SiblingFile8Record{});
  // The files only the file creation opens: created empty, as its opening would.
  const int lengths[] = {143, 114, 228, 0, 338};
  for (int n : {1, 2, 3, 5}) {
    w.create(n, inventory_names[n - 1], lengths[n - 1]);
    w.close(n);
  }
}

void write_small_files(Writer& w, const Options& o) {
  rec::GteRecord gte;
  gte.set(rec::GteRecord::gte_text, "0001");
  w.write_single(11, "C:GTE001.ZOT", gte);

  rec::ScreenStyleRecord style;
  style.set(rec::ScreenStyleRecord::style_code, o.style_code);
  style.set(rec::ScreenStyleRecord::flag_slots, std::string(102, '0'));
  w.write_single(11, "TOVCRT.GRL", style);

  rec::SavedDateRecord saved;
  saved.set(rec::SavedDateRecord::saved_date, o.saved_date);
  saved.set(rec::SavedDateRecord::saved_day, o.saved_day);
  saved.set(rec::SavedDateRecord::saved_month, o.saved_month);
  saved.set(rec::SavedDateRecord::saved_year, o.saved_year);
  w.write_single(11, "FECHARG.KLN", saved);

  // A fresh set is a first start, which is a full start.
  w.remove("SISTEMA.KLN");
}

// The file creation program asks nothing and starts no other program.
class NoPrograms : public pc::ProgramControl {
 public:
  int can_start(std::string_view) override { return pc::err::cannot_start; }
  int run_child(std::string_view) override { return pc::err::cannot_start; }
};

// The purchasing files come from the file creation program itself, run on a
// headless console over the folder just written.
void create_purchasing_files(const pc::Settings& settings) {
  pc::HeadlessBackend backend;
  pc::Console console{backend};
  pc::RecordFiles files{settings};
  pc::CapturePrinter printer;
  pc::Clock clock;
  NoPrograms programs;
  pc::Platform platform{settings, console, files, printer, clock, programs};
  entry::Yoketi yoketi{platform};
  try {
    yoketi.run();
  } catch (const pc::ProgramExit& e) {
    if (e.kind == pc::ProgramExit::Kind::Fatal) throw std::runtime_error("demo data: file creation failed: " + e.message);
    return;
  } catch (const pc::KeyScriptExhausted&) {
    throw std::runtime_error("demo data: the file creation asked for a key");
  }
}

}  // namespace

void build_demo_data(const std::filesystem::path& folder, const Options& options) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error("demo data: cannot create folder " + folder.string() + ": " + ec.message());

  // Drive C: is the data folder itself.
  pc::Settings settings = pc::Settings::load([](const char*) { return std::optional<std::string>{}; });
  settings.data_folder = folder.string();
  settings.drive_folders.clear();
  settings.printer = {pc::PrinterSetting::Kind::File, (folder / "LPT1.PRN").string()};

  {
    Writer w(settings);
    write_file_lists(w);
    write_catalogue_control(w);
    write_company(w, options);
    write_supplier_list(w, options);
    write_catalogue_and_inventory(w);
    write_further_files(w);
    write_small_files(w, options);
  }
  if (options.create_purchasing_files) create_purchasing_files(settings);
}

}  // namespace demo
