// The steps of the tender request (TAMEZU) and of the quotation capture
// (YAMUPE) with a 2,000-supply group-1 catalogue, with the real executables
// in an 80 x 25 pseudo-terminal, reached from the menu as a user would.
// A step is timed from its key to the last byte of the screen it paints:
//   request: the seven digits of a code to its supply line painted, and
//            the quantity's Enter to the next code question;
//   capture: Enter at a price to the next requested supply painted, with
//            requests every 10th slot and, in a second set, every 100th.
// Prints figures; never fails.
//
//   bench_tender_walk [BIN_FOLDER]   (default: ../bin beside this benchmark)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/system_pty.hpp"
#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "tools/fixture_builder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int quiet_ms = 60;
constexpr int subgroups = 40, items = 50;  // 2,000 group-1 slots
constexpr int suppliers = 20;

void report(const char* label, std::vector<double> ms) {
  if (ms.empty()) {
    std::printf("%-44s no successful step\n", label);
    return;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-44s median %6.2f ms  p90 %6.2f  max %6.2f  (%zu steps; target under 5 ms)\n", label, ms[ms.size() / 2],
              ms[ms.size() * 9 / 10], ms.back(), ms.size());
}

std::string code_of(int subgroup, int item) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "1%02d%04d", subgroup, item);
  return buf;
}

// Company 001 on drive C: with the large catalogue; a request of every
// `every`-th slot.
void build_folder(const fs::path& folder, int every) {
  fixture::DataFolder data{folder, fixture::company_file_names("C:", "001")};
  rec::CompanyRecord company;
  company.set(company.access_key, "1234");
  company.set(company.company_name, "BENCH");
  company.set(company.reserved_e, "");
  company.set(company.exchange_rate, 3.1);
  company.set(company.supplier_count, suppliers);
  company.set(company.max_supplier_number, suppliers);
  std::vector<rec::SupplierStatusRecord> list;
  for (int n = 1; n <= suppliers; ++n) {
    auto r = rec::SupplierStatusRecord::empty();
    r.set(r.status, 0);
    r.set(r.short_name, "PROVEEDOR " + std::to_string(n));
    if (n == 1) r.set(r.record_count, suppliers);
    list.push_back(r);
  }
  std::vector<rec::SupplyRecord> catalogue;
  std::vector<rec::InventoryRecord> inventory;
  for (int g = 1; g <= 3; ++g) {
    const int s_count = g == 1 ? subgroups : 1, i_count = g == 1 ? items : 2;
    for (int s = 1; s <= s_count; ++s)
      for (int i = 1; i <= i_count; ++i) {
        char code[48];
        std::snprintf(code, sizeof code, "%d%02d%04d", g, s, i);
        auto r = rec::SupplyRecord::free_slot(code);
        r.set(r.status, 0);
        r.set(r.description, "INSUMO DE PRUEBA " + std::string(code));
        r.set(r.purchase_unit, "PZA");
        r.set(r.purchase_price, 10.0 + i);
        catalogue.push_back(r);
        rec::InventoryRecord inv;
        inv.set(inv.last_cost, 9.5 + i);
        inv.set(inv.last_cost_date, "261101");
        inv.set(inv.iva_type, "1");
        inventory.push_back(inv);
      }
  }
  data.file_lists()
      .catalogue_control({subgroups, items, 1, 2, 1, 2, 0, 0, 0, 0, 0, 0}, "CATALOGO")
      .company(company)
      .supplier_list(list)
      .further_files()
      .small_files()
      .catalogue(catalogue)
      .inventory(inventory)
      .created_purchasing_files();
  fixture::Tender t;
  t.number = "BENCH1";
  t.date = "261201";
  t.suppliers = {2, 3, 4, 5, 6};
  t.lines = subgroups * items;
  for (long slot = every; slot <= t.lines; slot += every) t.quantities.emplace_back(slot, 5.0);
  data.tender(t);
}

// The menu's 1) Alta, Bajas y Modif, 3) Concurso, then the entry; true
// when `expected` runs.
bool open(system_pty::Session& s, char entry, const char* expected) {
  s.send("13");
  s.read_until_quiet(system_pty::Clock::now());
  s.send(std::string(1, entry));
  s.read_until_quiet(system_pty::Clock::now());
  return system_pty::exe_name(s.pid) == expected;
}

// What the steps wrote, to show they were the steps meant.
void count_written(const fs::path& data, const char* what) {
  fixture::DataFolder folder{data, fixture::company_file_names("C:", "001")};
  int quantities = 0, prices = 0;
  for (const auto& line : folder.read<rec::TenderLineRecord>("C:COC001.ZOT")) {
    quantities += line.get(line.requested_quantity) != 0;
    prices += line.get(line.quoted_price, 1) == 12.5;
  }
  std::printf("  (%s: %d lines requested, %d priced 12.50 at position 1)\n", what, quantities, prices);
}

void request_steps(const fs::path& bin, const fs::path& data) {
  system_pty::Session s{quiet_ms};
  if (!s.start(bin, data) || !s.log_in() || !open(s, '2', "tamezu")) {
    std::printf("the tender request was not reached\n");
    return;
  }
  // Start question: another key; reference and date kept.
  for (const char* k : {"x", "\r", "\r"}) {
    s.send(k);
    s.read_until_quiet(system_pty::Clock::now());
  }
  std::vector<double> shown, written;
  for (int n = 0; n < 60; ++n) {
    const int subgroup = 1 + (n * 7) % subgroups, item = 2 + (n * 13) % (items - 1);
    shown.push_back(s.timed(code_of(subgroup, item)));
    written.push_back(s.timed("5\r"));
  }
  report("request: code typed -> supply line painted", shown);
  report("request: quantity Enter -> next code question", written);
  count_written(data, "after the request");
}

void capture_steps(const fs::path& bin, const fs::path& data, int every) {
  system_pty::Session s{quiet_ms};
  if (!s.start(bin, data) || !s.log_in() || !open(s, '3', "yamupe")) {
    std::printf("the quotation capture was not reached\n");
    return;
  }
  // Position 1, the header kept: the walk shows the first supply.
  for (const char* k : {"1", "\r", "\r", "\r", "\r", "\r"}) {
    s.send(k);
    s.read_until_quiet(system_pty::Clock::now());
  }
  std::vector<double> steps;
  const int requested = subgroups * items / every;
  for (int n = 0; n < std::min(requested - 1, 60); ++n) steps.push_back(s.timed(n % 2 ? "\r" : "12.5\r"));
  char label[64];
  std::snprintf(label, sizeof label, "capture: price Enter -> next (every %d slots)", every);
  report(label, steps);
  count_written(data, "after the capture");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path bin = system_pty::bin_folder(argc, argv);
  if (!system_pty::programs_built(bin, {"duvane", "betuxa", "tamezu", "yamupe"})) return 0;
  std::printf("tender request and capture, %d group-1 supplies\n", subgroups * items);
  for (int every : {10, 100}) {
    char tmpl[] = "/tmp/bench-tender-XXXXXX";
    if (!::mkdtemp(tmpl)) return 0;
    const fs::path data = tmpl;
    try {
      build_folder(data, every);
    } catch (const std::exception& e) {
      std::printf("cannot build the data folder: %s\n", e.what());
      return 0;
    }
    if (every == 10) request_steps(bin, data);
    capture_steps(bin, data, every);
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  std::printf("(timed to the last byte drawn; the %d ms of quiet that shows a screen is complete are not counted)\n",
              quiet_ms);
  return 0;
}
