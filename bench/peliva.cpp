// The tender result (PELIVA) of a tender of 10,000 requested supplies with
// five quoting positions: the time from the printer box answered "1" to
// the whole job written, by number and by name (the index build of the
// first run by name shown apart), to the default printer (a file appended
// in the data folder) and to a printer that only keeps the bytes. Headless
// console, files in the system's temporary folder. Prints figures only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "bench/headless_runs.hpp"
#include "common/records/channels.hpp"
#include "platform/cp437.hpp"
#include "reports/peliva.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace pc::literals;

// 50 subgroups of 200 supplies (items 0002 to 0201).
constexpr int subgroups = 50;
constexpr int items = 201;
constexpr long supplies = 10000;

void build_tender(fixture::DataFolder& data) {
  fixture::CatalogueSlots slots({subgroups, items, 1, 1, 1, 1});
  char name[48];
  fixture::Tender tender;
  tender.number = "B-0001";
  tender.date = "270105";
  tender.suppliers = {2, 3, 4, 5, 6};
  tender.lines = subgroups * items;
  for (int p = 1; p <= 5; ++p)
    tender.quotations.push_back({p, "Q" + std::to_string(p), "270106", "270120", "1", 30, {}});
  for (int sg = 1; sg <= subgroups; ++sg) {
    slots.title(1, sg, "SUBGRUPO " + std::to_string(sg));
    for (int n = 2; n <= items; ++n) {
      std::snprintf(name, sizeof name, "ARTICULO %05d DEL SUBGRUPO %03d", (n * 7919 + sg) % 100000, sg);
      const std::string code = slots.code_of(1, sg, n);
      slots.supply(code, name, "PZA", 10);
      const long s = slots.slot_of(code);
      tender.quantities.push_back({s, 1.0 + static_cast<double>(s % 40)});
      for (int p = 1; p <= 5; ++p)
        tender.quotations[static_cast<std::size_t>(p - 1)].prices.push_back(
            {s, static_cast<double>((s * 7 + p * 13) % 997) / 4.0});
    }
  }
  std::vector<rec::InventoryRecord> inventory(static_cast<std::size_t>(slots.total()));
  for (std::size_t i = 0; i < inventory.size(); ++i)
    inventory[i].set(rec::InventoryRecord::last_cost, static_cast<double>(i % 500) / 3.0);
  rec::CompanyRecord company;
  company.set(company.company_name, "COMERCIALIZADORA DEMO SA");
  company.set(company.max_supplier_number, 10);
  data.file_lists()
      .company(company)
      .supplier_set(bench::numbered_suppliers(10), 10)
      .catalogue(slots.records())
      .inventory(inventory)
      .orders({})
      .ioc()
      .tender(tender);
}

struct Figures {
  double print_ms = 0;  // from the printing notice to the job's end
  double index_ms = 0;  // from the printer box's answer to the printing notice
  std::size_t bytes = 0;
};

// One print run of PELIVA on `platform`, its keys up to the printer box.
Figures run_once(fixture::HeadlessPlatform& machine, pc::Platform& platform, const char* keys) {
  const std::string printing = "Está imprimiendo"_cp;
  std::optional<Clock::time_point> answered, notice;
  machine.keys.on_present = [&](const pc::Screen& s) {
    if (!answered && machine.keys.keys_left() == 0) answered = Clock::now();
    if (!notice && pc::row_text(s, 23, 2, 16) == "Está imprimiendo") notice = Clock::now();
  };
  reports::Peliva program(platform);
  bench::demo_company_start(program.shared);
  program.shared.company_record_number = 1;
  program.shared.group_dimensions = {subgroups, items, 1, 1, 1, 1};
  machine.keys.type(keys);
  try {
    program.run();
  } catch (const pc::KeyScriptExhausted&) {
    // Back at the question after the job: the end of the run.
  }
  const auto done = Clock::now();
  machine.keys.on_present = nullptr;
  for (int ch : {rec::channel::catalogue, rec::channel::orders, rec::channel::tender_lines, rec::channel::suppliers,
                 rec::channel::ioc, rec::channel::tender_control, rec::channel::group_index, rec::channel::index})
    machine.files.close(ch);
  Figures f;
  if (answered && notice) {
    f.index_ms = std::chrono::duration<double, std::milli>(*notice - *answered).count();
    f.print_ms = std::chrono::duration<double, std::milli>(done - *notice).count();
  }
  return f;
}

}  // namespace

int main() {
  const fs::path folder = bench::scratch_folder("peliva");
  fixture::DataFolder data{folder, fixture::company_file_names("C:", "001")};
  build_tender(data);
  fixture::HeadlessPlatform machine{folder};
  if (fixture::open_kept_files(machine.files, data.names()) != 0) {
    std::printf("the data folder could not be opened\n");
    return 0;
  }
  bench::ToFile to_file{machine};  // the default printer: LPT1.PRN in the folder

  std::printf("PELIVA, %ld requested supplies, 5 positions: from the printer box to the whole job (median of 7)\n",
              supplies);
  struct Way {
    const char* name;
    const char* keys;
  };
  for (const Way way : {Way{"by number", "01"}, Way{"by name", "{Enter}1"}}) {
    std::vector<double> file_ms, memory_ms, index_ms;
    for (int run = 0; run < 7; ++run) {
      const Figures f = run_once(machine, to_file.platform, way.keys);
      file_ms.push_back(f.print_ms);
      index_ms.push_back(f.index_ms);
      machine.printer.clear();
      memory_ms.push_back(run_once(machine, machine.platform, way.keys).print_ms);
    }
    std::printf("  %-9s  to the default printer file: %7.2f ms   to memory: %7.2f ms   (%zu bytes a job)\n", way.name,
                bench::median(file_ms), bench::median(memory_ms), machine.printer.bytes().size());
    if (way.keys[0] == '{')
      std::printf("             index 085 built and sorted first, each run: %7.2f ms\n", bench::median(index_ms));
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
