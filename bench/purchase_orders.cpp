// The purchase orders of a tender of 2,000 requested supplies won by five
// suppliers (400 each), printed and registered by KIVOLE from its printer
// box to its end: in slot order and by name (the first job by name builds
// and sorts index 085, the next reuse it), registered and as a test print,
// to a printer that keeps the bytes. Each registered order syncs two files
// to the disk; the syncs are timed on their own beside the job. Headless
// console, files in the system's temporary folder. Prints figures only.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/records/channels.hpp"
#include "reports/kivole.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int subgroups = 5, items = 500;  // 2,500 group-1 slots
constexpr long requested = 2000;
constexpr int winners = 5;
constexpr float max_folios = 100000;

fixture::FileNames names() { return fixture::company_file_names("C:", "001"); }

void build(const fs::path& folder) {
  fixture::DataFolder data{folder, names()};
  const std::array<int, 6> dims{subgroups, items, 1, 10, 1, 10};
  fixture::CatalogueSlots catalogue(dims);
  const long slots = static_cast<long>(subgroups) * items + 20;
  std::vector<rec::InventoryRecord> inventory(static_cast<std::size_t>(slots));
  fixture::Tender tender;
  tender.number = "C-2000";
  tender.date = "261201";
  tender.suppliers = {2, 3, 4, 5, 6};
  tender.lines = static_cast<long>(subgroups) * items;
  tender.max_folios = max_folios;
  for (int p = 1; p <= 5; ++p)
    tender.quotations.push_back({p, "Q-" + std::to_string(p), "261110", "261130", "1", 30, {}});
  long placed = 0;
  for (int sg = 1; sg <= subgroups && placed < requested; ++sg)
    for (int item = 2; item <= items && placed < requested; ++item) {
      const std::string code = catalogue.code_of(1, sg, item);
      char description[64];
      std::snprintf(description, sizeof description, "INSUMO %05ld DE LA LICITACION GRANDE", (placed * 7919) % 100000);
      catalogue.supply(code, description, "PZA", 10);
      const long slot = catalogue.slot_of(code);
      inventory[static_cast<std::size_t>(slot - 1)].set(rec::InventoryRecord::iva_type, std::to_string(1 + placed % 3));
      tender.quantities.push_back({slot, 1.0 + static_cast<double>(placed % 40)});
      const int winner = static_cast<int>(placed % winners) + 1;
      for (int p = 1; p <= 5; ++p)
        tender.quotations[static_cast<std::size_t>(p - 1)].prices.push_back(
            {slot, p == winner ? 10.0 + static_cast<double>(placed % 90) : 200.0 + p});
      ++placed;
    }
  std::vector<fixture::Supplier> suppliers;
  for (int n = 1; n <= 6; ++n)
    suppliers.push_back({n, "PROVEEDOR " + std::to_string(n), "", "CALLE " + std::to_string(n), "MONTERREY, N.L.",
                         "(81) 8000-000" + std::to_string(n), "", "RFC-" + std::to_string(n), 30});
  rec::CompanyRecord company{};
  company.set(company.company_name, "COMPRAS DE PRUEBA SA");
  company.set(company.iva_rates, 1, 15.0f);
  company.set(company.iva_rates, 2, 10.0f);
  company.set(company.exchange_rate, 3.1);
  company.set(company.max_supplier_number, 6);
  data.file_lists()
      .catalogue_control({dims[0], dims[1], dims[2], dims[3], dims[4], dims[5], 0, 0, 0, 0, 0, 0})
      .company(company)
      .supplier_set(suppliers, 6)
      .catalogue(catalogue.records())
      .inventory(inventory)
      .further_files()
      .tender(tender)
      .record(names().purchasing_file("AOC"), rec::PurchaseOrderRecord::empty(), static_cast<long>(max_folios))
      .ioc();
}

struct Job {
  const char* name;
  std::string sort, folio;
};

// One run of KIVOLE with `jobs` dialogs; the milliseconds of each job, from
// the printer box's "1" to the order screen again.
std::vector<double> run(const fs::path& folder, const std::vector<Job>& jobs) {
  fixture::HeadlessPlatform m{folder};
  if (fixture::open_kept_files(m.files, names()) != 0) throw std::runtime_error("kept files");
  reports::Kivole kivole(m.platform);
  kivole.shared.base_file_name = names().base_file_name();
  kivole.shared.company_name = "COMPRAS DE PRUEBA SA";
  kivole.shared.company_record_number = 1;
  kivole.shared.group_dimensions = {subgroups, items, 1, 10, 1, 10};
  std::string keys;
  for (const Job& j : jobs)
    keys += "{Enter}" + j.sort + j.folio + "{Enter}{Enter}1{Idle}{Idle}{Idle}{Idle}{Idle}{Idle}";
  m.keys.type(keys + "{Esc}");
  std::vector<double> ms;
  Clock::time_point started{};
  bool in_job = false;
  // From the printer box waiting for its "1" to the position question
  // waiting for the next job.
  m.keys.on_present = [&](const pc::Screen& s) {
    if (!in_job && pc::row_text(s, 17, 18, 21) == "<Enter> para cancelar") {
      in_job = true;
      started = Clock::now();
    } else if (in_job && pc::row_text(s, 23, 2, 7) == " Posici") {
      in_job = false;
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
  };
  try {
    kivole.run();
  } catch (const pc::ProgramExit&) {}
  return ms;
}

// The two syncs of a registration, on their own: the order file and the
// control record, each written and synced.
double sync_pair_ms(const fs::path& folder) {
  const pc::Settings settings = fixture::folder_settings(folder);
  pc::RecordFiles files{settings};
  files.open(23, names().purchasing_file("AOC"), 128);
  files.open(27, names().purchasing_file("TOC"), 256);
  rec::PurchaseOrderRecord order = rec::PurchaseOrderRecord::empty();
  rec::TenderControlRecord control;
  files.read(27, 1, control.data());
  std::vector<double> ms;
  for (int i = 0; i < 15; ++i) {
    const auto t0 = Clock::now();
    files.write(23, 90000 + i, order.data());
    files.sync(23);
    files.write(27, 1, control.data());
    files.sync(27);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("compras-bench-orders-" + std::to_string(::getpid()));
  build(folder);
  const std::vector<Job> jobs = {
      {"registered, by number", "0", "1"},
      {"registered, by number", "0", "1"},
      {"registered, by number", "0", "1"},
      {"test print, by number", "0", "0"},
      {"test print, by number", "0", "0"},
      {"test print, by number", "0", "0"},
      {"registered, by name (index 085 built and sorted)", "1", "1"},
      {"registered, by name (index reused)", "1", "1"},
      {"registered, by name (index reused)", "1", "1"},
  };
  const std::vector<double> ms = run(folder, jobs);
  const double syncs = sync_pair_ms(folder);
  std::printf("KIVOLE: %ld requested supplies, %d winners (5 orders of %ld lines each), a job from the printer box\n",
              requested, winners, requested / winners);
  for (std::size_t i = 0; i < ms.size() && i < jobs.size(); ++i) std::printf("  %-52s %8.2f ms\n", jobs[i].name, ms[i]);
  std::printf("  the two syncs of one registration, on their own:      %8.2f ms (x %d orders = %.2f ms a job)\n", syncs,
              winners, syncs * winners);
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
