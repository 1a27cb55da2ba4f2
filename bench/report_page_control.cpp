// A long report through the printing kit: 10,000 detail lines of the
// tender result's layout (codes, masked numbers, texts at columns) under
// the page control, to the default printer (a file appended in the data
// folder) and to a printer that only keeps the bytes. Headless console.
// Prints figures only.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench/headless_runs.hpp"
#include "common/print_line.hpp"
#include "kits/printing/page_control.hpp"
#include "kits/printing/print_job.hpp"
#include "platform/cp437.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace pc::literals;
namespace mode = common::print_mode;

constexpr int detail_lines = 10000;

// One print run of the report on the platform's printer; milliseconds.
double print_run(pc::Platform& platform) {
  common::CommonRoutines r{platform};
  fixture::start_state(r.shared,
                       {.company_name = "COMERCIALIZADORA DEMO SA", .day = "05", .month = "Ene", .year = "2027"});
  kits::PageControl pages{r};
  kits::PrintJob job{r};
  pages.heading = {kits::heading::tender_result,
                   kits::tender_number_tail("T00042"),
                   {std::string(132, '\xCD'), std::string(132, ' '), std::string(132, '\xC4')}};
  common::PrintLine& line = pages.line;
  const auto t0 = Clock::now();
  pages.start_report_run();
  for (int k = 1; k <= detail_lines; ++k) {
    if (job.cancelled_at_pause()) break;
    pages.advance_report_line();
    const int position = k % 5 + 1;
    line.mode(mode::condensed).text_at(3, "1010001").number_at(11, "######.##", k * 1.25).text_at(21, "PZA ");
    line.text_at(26, "TORNILLO DE ACERO INOXIDABLE 3/8 X 2    ").mode(mode::condensed);
    line.number_at(68 + 13 * (position - 1), "#,###,###.##", k * 3.5).number_at(133, "#", position);
    line.mode(mode::normal).end();
  }
  // The seven lines of a totals block, blank here.
  for (int k = 1; k <= 7; ++k) line.end();
  pages.fill_report_end();
  job.end_print_job();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("compras-bench-report-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fixture::HeadlessPlatform machine{folder};
  bench::ToFile to_file{machine};  // the default printer: LPT1.PRN in the folder

  std::vector<double> file_ms, memory_ms;
  for (int run = 0; run < 7; ++run) {
    file_ms.push_back(print_run(to_file.platform));
    machine.printer.clear();
    memory_ms.push_back(print_run(machine.platform));
  }
  std::error_code ec;
  const auto job_bytes = machine.printer.bytes().size();
  const auto file_bytes = fs::file_size(machine.settings.printer.target, ec);

  std::printf("report of %d detail lines through the page control (%zu bytes a job; median of 7 runs)\n", detail_lines,
              job_bytes);
  std::printf("  to the default printer, a file appended:  %7.2f ms  (%ju bytes after 7 jobs)\n",
              bench::median(file_ms), static_cast<std::uintmax_t>(file_bytes));
  std::printf("  to a printer that keeps the bytes:        %7.2f ms\n", bench::median(memory_ms));
  fs::remove_all(folder, ec);
  return 0;
}
