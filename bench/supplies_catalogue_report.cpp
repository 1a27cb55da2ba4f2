// FUXELO over a catalogue of 30,000 supplies (60 subgroups of 500, each
// with its title and a few free items): the whole job after the printer
// box, by number over the whole catalogue and by name (the first run by name
// builds and sorts index 085; a second reuses it), to the default printer
// (a file appended in the data folder) and to a printer that only keeps the
// bytes. Headless console. Prints figures only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/headless_runs.hpp"
#include "reports/fuxelo.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::array<int, 6> dims{30, 510, 20, 510, 10, 510};
constexpr int supplies_per_subgroup = 500;

long write_catalogue(const fs::path& folder) {
  fixture::DataFolder data{folder, fixture::company_file_names("C:", "001")};
  fixture::CatalogueSlots slots(dims);
  const char* words[] = {"TORNILLO", "TUERCA", "RONDANA", "CLAVO", "TAQUETE", "BISAGRA", "CANDADO", "CINTA", "LIJA"};
  long supplies = 0;
  for (int group = 1; group <= 3; ++group)
    for (int subgroup = 1; subgroup <= dims[static_cast<std::size_t>(2 * (group - 1))]; ++subgroup) {
      slots.title(group, subgroup, "SUBGRUPO " + std::to_string(group) + "-" + std::to_string(subgroup));
      for (int item = 2; item < 2 + supplies_per_subgroup; ++item) {
        const std::string description =
            std::string(words[(item * 7) % 9]) + " MODELO " + std::to_string(item * 37 % 1000);
        slots.supply(slots.code_of(group, subgroup, item), description, "PZA", 10.0 + item, "PZA", 1, "260715");
        ++supplies;
      }
    }
  data.catalogue(slots.records())
      .orders({})
      .tender_lines({})
      .suppliers({})
      .tender_control(rec::TenderControlRecord::at_creation())
      .ioc();
  return supplies;
}

double job_ms(reports::Fuxelo& program, const char* order) {
  program.range.order_answer = order;
  program.range.first_slot = 1;
  program.range.last_slot = program.catalogue.total_slots();
  const auto t0 = Clock::now();
  if (program.range.by_name() && !program.group_index.build_supply_group_index()) std::abort();
  program.notice_printing();
  program.print_catalogue();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bench::JobFigures one_program_run(pc::Platform& platform, const fs::path& folder) {
  fs::remove(folder / "085001.ZOT");
  reports::Fuxelo program{platform};
  bench::demo_company_start(program.shared);
  for (std::size_t i = 0; i < 6; ++i) program.shared.group_dimensions[i] = static_cast<float>(dims[i]);
  program.install_error_handler();
  program.catalogue.open_supplies_file();
  return bench::run_jobs(
      program, [&](const char* order) { return job_ms(program, order); }, "0", "1");
}

}  // namespace

int main() {
  const fs::path folder = bench::scratch_folder("catalogue");
  const long supplies = write_catalogue(folder);
  fixture::HeadlessPlatform machine{folder};
  const bench::JobRounds rounds{machine, [&](pc::Platform& platform) { return one_program_run(platform, folder); }};
  std::error_code ec;
  const int slots = dims[0] * dims[1] + dims[2] * dims[3] + dims[4] * dims[5];
  std::printf(
      "FUXELO over %ld supplies (%d slots), the whole job after the printer box (median of 7; %zu bytes a job)\n",
      supplies, slots, machine.printer.bytes().size() / 3);
  rounds.print("by number, the whole catalogue:", "085");
  fs::remove_all(folder, ec);
  return 0;
}
