// VOPEKU over 5,000 suppliers (a few hundred numbers free among them): the
// whole job after the printer box, by number and by name (the first run by
// name builds and sorts index 084; a second reuses it), to the default
// printer (a file appended in the data folder) and to a printer that only
// keeps the bytes. Headless console. Prints figures only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/headless_runs.hpp"
#include "reports/vopeku.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int suppliers = 5000;

void write_suppliers(const fs::path& folder) {
  fixture::DataFolder data{folder, fixture::company_file_names("C:", "001")};
  rec::CompanyRecord company;
  company.set(company.company_name, "COMERCIALIZADORA DEMO SA");
  company.set(company.max_supplier_number, suppliers);
  std::vector<rec::SupplierStatusRecord> list;
  std::vector<rec::SupplierRecord> data_records;
  const char* words[] = {"FERRETERIA", "PAPELERIA", "QUIMICOS", "ABARROTES", "MATERIALES", "EMPAQUES", "HERRAMIENTAS"};
  for (int n = 1; n <= suppliers; ++n) {
    auto l = rec::SupplierStatusRecord::empty();
    auto s = rec::SupplierRecord::empty();
    if (n % 17 != 0) {
      l.set(l.status, 0);
      s.set(s.status, 0);
      const std::string name =
          std::string(words[(n * 7919) % 7]) + " " + std::to_string((n * 104729) % 100000) + " SA DE CV";
      s.set(s.name, name);
      l.set(l.short_name, name);
      s.set(s.contact, "LIC. CONTACTO " + std::to_string(n));
      s.set(s.address, "AV. REVOLUCION " + std::to_string(n) + "                     COL. CENTRO");
      s.set(s.city, "MONTERREY, N.L.");
      s.set(s.telephone, "(81) 8342-" + std::to_string(1000 + n % 9000));
      s.set(s.fax, "(81) 8342-" + std::to_string(1001 + n % 9000));
      s.set(s.rfc, "ABC-870312-KJ4");
      s.set(s.payment_days, static_cast<std::int16_t>(n % 90));
    }
    list.push_back(l);
    data_records.push_back(s);
  }
  data.file_lists()
      .company(company)
      .supplier_list(list)
      .inventory({})
      .further_files()
      .suppliers(data_records)
      .orders({})
      .tender_lines({})
      .tender_control(rec::TenderControlRecord::at_creation())
      .ioc();
}

// Milliseconds of the job after the printer box: the index (by name, at the
// first run of the program), the notice and the print run.
double job_ms(reports::Vopeku& program, const char* order) {
  auto& report = program.report;
  report.directory.directory_order = order;
  const auto t0 = Clock::now();
  report.directory.count_directory();
  program.notice_printing();
  report.print_supplier_directory();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bench::JobFigures one_program_run(pc::Platform& platform, const fs::path& folder) {
  if (fixture::open_kept_files(platform.files, fixture::company_file_names("C:", "001")) != 0) std::abort();
  fs::remove(folder / "084001.ZOT");
  reports::Vopeku program{platform};
  bench::demo_company_start(program.shared);
  program.install_error_handler();
  return bench::run_jobs(
      program, [&](const char* order) { return job_ms(program, order); }, "NO", "SI");
}

}  // namespace

int main() {
  const fs::path folder = bench::scratch_folder("directory");
  write_suppliers(folder);
  fixture::HeadlessPlatform machine{folder};
  const bench::JobRounds rounds{machine, [&](pc::Platform& platform) { return one_program_run(platform, folder); }};
  std::error_code ec;
  const auto job_bytes = machine.printer.bytes().size() / 3;
  std::printf(
      "VOPEKU over %d suppliers (%d in use), the whole job after the printer box (median of 7; %zu bytes a job)\n",
      suppliers, suppliers - suppliers / 17, job_bytes);
  rounds.print("by number:", "084");
  fs::remove_all(folder, ec);
  return 0;
}
