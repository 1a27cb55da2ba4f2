// What the benchmarks that run a program headless share: the median of a
// series, their data folder, the demo company's shared state, suppliers in
// use, the machine with its default printer (a file appended in the data
// folder), and the seven rounds of a report's jobs by number and by name.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/records/shared_state.hpp"
#include "platform/printer.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace bench {

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The data folder of a benchmark, made in the system's temporary folder
// and named after it and this process.
inline std::filesystem::path scratch_folder(const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() / ("compras-bench-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// The shared state the start-up leaves for the demo company on 5 January 2027.
inline void demo_company_start(rec::SharedState& shared) {
  fixture::start_state(shared, {.base_file_name = "C:INV001.ZOT",
                                .company_name = "COMERCIALIZADORA DEMO SA",
                                .day = "05",
                                .month = "Ene",
                                .year = "2027"});
}

// Suppliers 1 to n in use, "PROVEEDOR n", for DataFolder::supplier_set.
inline std::vector<fixture::Supplier> numbered_suppliers(int n) {
  std::vector<fixture::Supplier> suppliers;
  for (int number = 1; number <= n; ++number) {
    fixture::Supplier s;
    s.number = number;
    s.name = "PROVEEDOR " + std::to_string(number);
    suppliers.push_back(s);
  }
  return suppliers;
}

// The machine's platform with the printer of its settings, LPT1.PRN in the
// data folder, where the machine's own printer keeps the bytes.
class ToFile {
 public:
  explicit ToFile(fixture::HeadlessPlatform& m)
      : printer_(pc::make_printer(m.settings.printer)), platform{m.settings, m.console, m.files,
                                                                 *printer_,  m.clock,   m.programs} {}

 private:
  std::unique_ptr<pc::Printer> printer_;

 public:
  pc::Platform platform;
};

// One run of a report program: its job by number, then by name twice (the
// first builds and sorts the name index, the second reuses it).
struct JobFigures {
  double by_number, first_by_name, later_by_name;
};

// The three jobs of a report program's run, each given its order, between
// the opening of the purchasing files and the closing of every file.
template <typename Program, typename Job>
JobFigures run_jobs(Program& program, const Job& job, const char* by_number, const char* by_name) {
  program.files.open_purchasing_files();
  const JobFigures f{job(by_number), job(by_name), job(by_name)};
  program.close_all_files();
  return f;
}

// Seven rounds of one run to the default printer and one to a printer that
// keeps the bytes (those of the last round's run stay in it).
struct JobRounds {
  std::vector<double> number_file, first_name_file, later_name_file, number_memory, first_name_memory;

  template <typename OneRun>
  JobRounds(fixture::HeadlessPlatform& machine, const OneRun& one_run) {
    ToFile to_file{machine};
    for (int run = 0; run < 7; ++run) {
      const JobFigures f = one_run(to_file.platform);
      number_file.push_back(f.by_number);
      first_name_file.push_back(f.first_by_name);
      later_name_file.push_back(f.later_by_name);
      machine.printer.clear();
      const JobFigures m = one_run(machine.platform);
      number_memory.push_back(m.by_number);
      first_name_memory.push_back(m.first_by_name);
    }
  }

  // The medians under the benchmark's heading; `by_number` and `index` name
  // the job by number and the name index.
  void print(const char* by_number, const char* index) const {
    char first[48];
    std::snprintf(first, sizeof first, "by name, index %s built and sorted:", index);
    std::printf("  to the default printer, a file appended:\n");
    std::printf("    %-40s%7.2f ms\n", by_number, median(number_file));
    std::printf("    %-40s%7.2f ms\n", first, median(first_name_file));
    std::printf("    %-40s%7.2f ms\n", "by name, the index of the run reused:", median(later_name_file));
    std::printf("  to a printer that keeps the bytes:\n");
    std::printf("    %-40s%7.2f ms\n", by_number, median(number_memory));
    std::printf("    %-40s%7.2f ms\n", first, median(first_name_memory));
  }
};

}  // namespace bench
