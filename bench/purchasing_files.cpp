// Creation of the purchasing files (YOKETI) on the demo data set, and the
// enlargement of the order file (VIRUKE) from 10,000 to 100,000 folios, on
// the headless console. Prints figures only.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "bench/headless_runs.hpp"
#include "entry/viruke.hpp"
#include "entry/yoketi.hpp"
#include "tools/demo_data.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Adds only the timed run to the headless platform. Each measurement builds its own instance, so
// no console or file state passes from one run to the next except through the data folder.
struct Bench : fixture::HeadlessPlatform {
  using HeadlessPlatform::HeadlessPlatform;

  // Runs a program to its end; the ending is not of interest here.
  double run_ms(common::CommonRoutines& program) {
    const auto t0 = Clock::now();
    // Both exceptions are ways for a run to end, so the elapsed time is returned after either. A
    // run that ended fatally or ran out of keys still counts in the median; the printed line is
    // the only sign of it.
    try {
      program.run();
    } catch (const pc::ProgramExit& e) {
      if (e.kind == pc::ProgramExit::Kind::Fatal) std::printf("  program ended with: %s\n", e.message.c_str());
    } catch (const pc::KeyScriptExhausted&) {
      std::printf("  program waited for a key the script did not have\n");
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
};

// With the error code the size query does not throw: a file that is missing or unreadable shows as
// 0 bytes in the figures.
std::uintmax_t size_of(const fs::path& p) {
  std::error_code ec;
  const auto n = fs::file_size(p, ec);
  return ec ? 0 : n;
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("compras-bench-purchasing-" + std::to_string(::getpid()));
  demo::Options options;
  options.create_purchasing_files = false;
  try {
    demo::build_demo_data(folder, options);
  } catch (const std::exception& e) {
    std::printf("cannot build the demo data set: %s\n", e.what());
    return 0;
  }

  std::printf("purchasing files, demo data set (c1 x c2 = %d tender lines, %d suppliers)\n",
              demo::group_dimensions[0] * demo::group_dimensions[1], demo::max_supplier_number);

  std::vector<double> creation;
  int presents = 0;
  for (int run = 0; run < 5; ++run) {
    Bench b(folder);
    entry::Yoketi yoketi(b.platform);
    creation.push_back(b.run_ms(yoketi));
    presents = b.keys.presents();
  }
  std::printf("  YOKETI creation: median %.1f ms, best %.1f ms of 5 runs; order file %ju bytes; %d screen updates\n",
              bench::median(creation), *std::min_element(creation.begin(), creation.end()),
              size_of(folder / "AOC001.ZOT"), presents);

  std::vector<double> enlarging;
  for (int run = 0; run < 3; ++run) {
    {
      Bench b(folder);
      entry::Yoketi yoketi(b.platform);
      b.run_ms(yoketi);  // back to 10,000 folios
      fs::resize_file(folder / "AOC001.ZOT", 10000 * rec::PurchaseOrderRecord::size);
    }
    Bench b(folder);
    const auto names = fixture::company_file_names("C:", "001");
    fixture::open_kept_files(b.files, names);
    entry::Viruke viruke(b.platform);
    fixture::start_state(viruke.shared,
                         {.base_file_name = names.base_file_name(), .day = "26", .month = "Dic", .year = "26"});
    b.keys.type("1000001");  // six digits fill the field, then "1" confirms
    enlarging.push_back(b.run_ms(viruke));
    presents = b.keys.presents();
  }
  std::printf(
      "  VIRUKE 10,000 -> 100,000 folios: median %.1f ms, best %.1f ms of 3 runs; order file %ju bytes; "
      "%d screen updates\n",
      bench::median(enlarging), *std::min_element(enlarging.begin(), enlarging.end()), size_of(folder / "AOC001.ZOT"),
      presents);

  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
