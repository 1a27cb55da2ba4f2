// The order list (WIMALU) over 100,000 registered folios of 50 suppliers,
// from its printer box to its end, to a printer that keeps the bytes and to
// the default printer (a file appended in the data folder); and the order
// query (GAPIMU) over the same folios to the end of its list. Headless
// console, files in the system's temporary folder. Prints figures only.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/headless_runs.hpp"
#include "queries/gapimu.hpp"
#include "reports/wimalu.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long folios = 100000;
constexpr int suppliers = 50;

fixture::FileNames names() { return fixture::company_file_names("C:", "001"); }

void build(const fs::path& folder) {
  fixture::DataFolder data{folder, names()};
  std::vector<fixture::Supplier> set;
  for (int n = 1; n <= suppliers; ++n)
    set.push_back({n, "PROVEEDOR NUMERO " + std::to_string(n), "", "", "", "", "", "", 30});
  std::vector<rec::PurchaseOrderRecord> orders;
  for (long f = 1; f <= folios; ++f) {
    auto o = rec::PurchaseOrderRecord::empty();
    o.set(o.status, f % 97 == 0 ? 255 : 0);
    o.set(o.tender_number, "C-0001");
    o.set(o.tender_date, "261201");
    o.set(o.quotation_number, "Q-" + std::to_string(f % 1000));
    o.set(o.delivery_date, "261215");
    o.set(o.supplier_number, static_cast<std::int16_t>(f % suppliers + 1));
    o.set(o.subtotal, static_cast<double>(f % 10000) + 0.25);
    o.set(o.iva_amount, static_cast<double>(f % 1500) + 0.5);
    o.set(o.payment_days, static_cast<std::int16_t>(f % 90));
    o.set(o.confirmation, std::to_string(f % 3 + 1));
    orders.push_back(o);
  }
  auto control = rec::TenderControlRecord::at_creation();
  control.set(control.max_folios, static_cast<float>(folios));
  control.set(control.last_folio, static_cast<float>(folios));
  rec::CompanyRecord company{};
  company.set(company.company_name, "COMPRAS DE PRUEBA SA");
  company.set(company.max_supplier_number, suppliers);
  data.file_lists()
      .company(company)
      .supplier_set(set, suppliers)
      .further_files()
      .orders(orders)
      .tender_control(control)
      .tender_lines({})
      .ioc();
  data.inventory({});
}

// The text stands at the start of row 23 (from column 2) or of a list row.
bool shows(const pc::Screen& s, const std::string& text) {
  const int width = static_cast<int>(text.size());
  if (pc::row_text(s, 23, 2, width) == text) return true;
  for (int row = 6; row <= 21; ++row)
    if (pc::row_text(s, row, 1, width) == text) return true;
  return false;
}

template <typename Program>
double run_ms(const fs::path& folder, pc::Printer* printer, const std::string& keys, const char* end_text,
              std::size_t* bytes = nullptr) {
  fixture::HeadlessPlatform m{folder};
  pc::Platform platform{m.settings, m.console, m.files, printer ? *printer : m.printer, m.clock, m.programs};
  if (fixture::open_kept_files(m.files, names()) != 0) throw std::runtime_error("kept files");
  Program program(platform);
  program.shared.base_file_name = names().base_file_name();
  program.shared.company_name = "COMPRAS DE PRUEBA SA";
  program.shared.company_record_number = 1;
  m.keys.type(keys);
  // The whole run, its few screens of dialog included, or up to where
  // `end_text` first shows.
  const auto started = Clock::now();
  Clock::time_point ended{};
  bool done = false;
  if (end_text)
    m.keys.on_present = [&](const pc::Screen& s) {
      if (!done && shows(s, end_text)) {
        ended = Clock::now();
        done = true;
      }
    };
  try {
    program.run();
  } catch (const pc::ProgramExit&) {
  } catch (const pc::KeyScriptExhausted&) {}
  if (!end_text) ended = Clock::now();
  if (bytes) *bytes = m.printer.bytes().size();
  return std::chrono::duration<double, std::milli>(ended - started).count();
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("compras-bench-order-list-" + std::to_string(::getpid()));
  build(folder);
  const auto settings = fixture::folder_settings(folder);
  const auto file_printer = pc::make_printer(settings.printer);
  std::vector<double> memory, file, query;
  std::size_t bytes = 0;
  for (int i = 0; i < 5; ++i) {
    memory.push_back(run_ms<reports::Wimalu>(folder, nullptr, "{Enter}1{Esc}", nullptr, &bytes));
    file.push_back(run_ms<reports::Wimalu>(folder, file_printer.get(), "{Enter}1{Esc}", nullptr));
    // The query: every page pause answered, then "C" at the end.
    std::string keys = "{Enter}{Enter}";
    for (long k = 0; k < folios / 15 + 2; ++k) keys += " ";
    query.push_back(run_ms<queries::Gapimu>(folder, nullptr, keys + "C{Esc}", " ORDENES DE COMPRA:"));
  }
  std::printf("order list over %ld registered folios (%ld orders listed, %zu bytes; median of 5 runs)\n", folios,
              folios - folios / 97, bytes);
  std::printf("  WIMALU to a printer that keeps the bytes:  %8.2f ms\n", bench::median(memory));
  std::printf("  WIMALU to the default printer (a file):    %8.2f ms\n", bench::median(file));
  std::printf("  GAPIMU to the end of its list:             %8.2f ms\n", bench::median(query));
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
