// Building and sorting the supplier name index (090) over 5,000 supplier
// numbers, as the first F8 of a run does it, and the supplier directory
// index (084) of the directory reports over the same suppliers, on the
// headless console. Prints figures only.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/headless_runs.hpp"
#include "common/records/channels.hpp"
#include "common/routines.hpp"
#include "kits/catalogue/name_index.hpp"
#include "kits/suppliers/supplier_search.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int supplier_numbers = 5000;

// Names in no order, some alike, with accented letters; one number in ten free.
std::vector<fixture::Supplier> many_suppliers() {
  static const char* words[] = {"FERRETERIA",
                                "PAPELERIA",
                                "QUIMICOS",
                                "DISTRIBUIDORA",
                                "COMERCIAL",
                                "\x90XITO",
                                "\xA5"
                                "ANDU",
                                "ABARROTES",
                                "materiales",
                                "Transportes"};
  std::vector<fixture::Supplier> out;
  unsigned seed = 12345;
  for (int n = 1; n <= supplier_numbers; ++n) {
    if (n % 10 == 7) continue;
    seed = seed * 1103515245u + 12345u;
    fixture::Supplier s;
    s.number = n;
    s.name = std::string(words[(seed >> 16) % 10]) + " " + std::to_string((seed >> 8) % 997) + " SA DE CV";
    out.push_back(s);
  }
  return out;
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("compras-bench-suppliers-" + std::to_string(::getpid()));
  fixture::FileNames names = fixture::company_file_names("C:", "001");
  try {
    fixture::DataFolder data{folder, names};
    rec::CompanyRecord company;
    company.set(company.max_supplier_number, supplier_numbers);
    data.file_lists().company(company).further_files().supplier_set(many_suppliers(), supplier_numbers);
    data.inventory({});
  } catch (const std::exception& e) {
    std::printf("cannot build the data folder: %s\n", e.what());
    return 0;
  }

  std::vector<double> times, builds, directory_times;
  long entries = 0, directory_entries = 0;
  for (int run = 0; run < 9; ++run) {
    fixture::HeadlessPlatform machine(folder);
    if (fixture::open_kept_files(machine.files, names) != 0) {
      std::printf("cannot open the kept files\n");
      break;
    }
    common::CommonRoutines routines(machine.platform);
    routines.shared.base_file_name = names.base_file_name();
    kits::SupplierSearch search(routines);
    search.index.supplier_limit = supplier_numbers;
    const auto t0 = Clock::now();
    try {
      search.index.build_index();
      builds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      search.index.sort_index();
    } catch (const pc::ProgramExit& e) {
      std::printf("  the build ended with: %s\n", e.message.c_str());
      break;
    }
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    entries = search.index.index_count;

    kits::NameIndex directory(routines, kits::NameIndexKind::supplier_directory);
    directory.supplier_limit = supplier_numbers;
    routines.open_file<rec::SupplierRecord>(rec::channel::suppliers, names.purchasing_file("POC"));
    const auto t1 = Clock::now();
    try {
      directory.build_index();
      directory.sort_index();
    } catch (const pc::ProgramExit& e) {
      std::printf("  the build of 084 ended with: %s\n", e.message.c_str());
      break;
    }
    directory_times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
    directory_entries = directory.entries_written;
    machine.files.close_all();
  }
  if (!times.empty())
    std::printf(
        "index 090 over %d supplier numbers (%ld in use): build and sort median %.1f ms, best %.1f ms of %zu runs"
        " (target under 50 ms)\n",
        supplier_numbers, entries, bench::median(times), *std::min_element(times.begin(), times.end()), times.size());
  if (!builds.empty())
    std::printf("  of which the build from the supplier list: median %.1f ms\n", bench::median(builds));
  if (!directory_times.empty())
    std::printf(
        "index 084 over the same suppliers (%ld entries): build and sort median %.1f ms, best %.1f ms of %zu runs\n",
        directory_entries, bench::median(directory_times),
        *std::min_element(directory_times.begin(), directory_times.end()), directory_times.size());
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
