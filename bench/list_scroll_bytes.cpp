// Bytes sent to the terminal for one line of a query list that scrolls the
// list window, beside what the changed cells need (bench/terminal_measure.hpp).
// The child draws a list screen through the real terminal back end, fills
// the window with the query list window of the programs, and then writes one
// more line per key the parent sends, each scrolling the window's 16 rows.
// Three lines: a supplier-directory line in one colour, the comparative
// quotation query's line (JEKOTA's own routine), whose winning price stands
// out in another, and the line of the quotation by supplier (the queries'
// list of one amount per supply). Prints figures; never fails.
//
//   bench_list_scroll_bytes [TERM]   (default xterm-256color)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/terminal_measure.hpp"
#include "common/numbers.hpp"
#include "common/routines.hpp"
#include "kits/lists/list_window.hpp"
#include "platform/cp437.hpp"
#include "platform/terminal.hpp"
#include "queries/jekota.hpp"
#include "queries/quotation_list.hpp"
#include "tools/headless_platform.hpp"

namespace {

using namespace terminal_measure;
using namespace pc::literals;

const char* const names[] = {"FERRETERIA LA PALMA", "ACEROS DEL NORTE",    "PAPELERIA CENTRAL", "DISTRIBUIDORA OMEGA",
                             "MATERIALES GARZA",    "ELECTRICA DEL BAJIO", "PLASTICOS UNIDOS"};

const std::string bar = "│"_cp;

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The list screen of the supplier directory query: frame, header band and
// column heads on rows 1 to 5, the line on row 22.
void paint_list_screen(common::CommonRoutines& r) {
  r.set_color_7_0();
  r.clear_screen();
  r.set_color_14_0();
  r.print_at(1, 1, std::string("┌"_cp) + std::string(78, '\xC4') + std::string("┐"_cp));
  r.print_at(4, 1, std::string("├"_cp) + std::string(78, '\xC4') + std::string("┤"_cp));
  r.print_at(22, 1, std::string(80, '\xC4'));
  r.set_color_1_1();
  r.print_at(2, 2, std::string(78, '\xDB'));
  r.print_at(3, 2, std::string(78, '\xDB'));
  r.set_color_14_1();
  r.print_at(2, 28, "SISTEMA ORDENES DE COMPRA");
  r.print_at(5, 2, " No ");
  r.print_at(5, 7, "  NOMBRE DEL PROVEEDOR   ");
  r.set_color_7_0();
}

void directory_line(common::CommonRoutines& r, int n) {
  r.set_color_14_0();
  std::string line = bar + common::format_mask("####", n) + bar + padded(names[n % 7], 25) + bar +
                     padded(std::string("SR. ") + names[(n + 3) % 7], 26) + bar +
                     padded("55-" + std::to_string(1000 + n * 37), 20) + bar;
  r.print_text(line);
  r.print_line_end();
  r.normal_colours();
}

// The award state of supply n, then JEKOTA's line.
void comparison_line(queries::Jekota& jekota, int n) {
  auto& c = jekota.comparison;
  c.tender_supplier_count = 5;
  c.line_number = n;
  c.award.records.supply.set(rec::SupplyRecord::supply_code, "10" + common::format_mask("#####", n).substr(0, 5));
  c.award.records.supply.set(rec::SupplyRecord::purchase_unit, "PZA");
  c.award.requested_quantity = n * 1.5;
  for (int p = 1; p <= 5; ++p) c.award.position_price.at(static_cast<std::size_t>(p)) = 100 + n * p * 0.75;
  c.award.best_position = n % 5 + 1;
  jekota.print_comparison_line();
}

void quotation_line(queries::QuotationList& quotation, int n) {
  rec::SupplyRecord supply{};
  supply.set(supply.supply_code, "10" + common::format_mask("#####", n).substr(0, 5));
  supply.set(supply.purchase_unit, "PZA");
  supply.set(supply.description, std::string("INSUMO DE LA LISTA ") + names[n % 7]);
  quotation.line_number = n;
  quotation.print_quotation_line(supply, n * 1.5, 100 + n * 0.75);
}

int child_main() {
  auto backend = pc::TerminalBackend::start(std::nullopt);
  if (!backend) return 90;
  const auto folder = std::filesystem::temp_directory_path();
  const pc::Settings settings = fixture::folder_settings(folder);
  pc::Console con(*backend);
  pc::RecordFiles files(settings);
  pc::CapturePrinter printer;
  pc::Clock clock;
  fixture::RecordingProgramControl programs;
  pc::Platform platform{settings, con, files, printer, clock, programs};
  queries::Jekota r(platform);
  kits::ListWindow list(r);
  queries::QuotationList quotation(r);

  paint_list_screen(r);
  list.start_list();
  int n = 0;
  while (n < 16) directory_line(r, ++n);
  r.refresh_screen();
  int kept = -1;
  for (;;) {
    const auto key = backend->read_key(-1);
    if (!key || key->code == 'q') break;
    const pc::Screen before = con.screen();
    if (key->code == 'd') directory_line(r, ++n);
    else if (key->code == 's') quotation_line(quotation, ++n);
    else comparison_line(r, ++n);
    r.refresh_screen();
    if (!send_mark(before, con.screen(), kept)) break;
  }
  list.end_list();
  backend->restore();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) return child_main();
  Figures directory, comparison, by_supplier;
  const auto figures_of = [&](char k) -> Figures& {
    return k == 'd' ? directory : k == 's' ? by_supplier : comparison;
  };
  const ScriptRun run =
      measure_script(argc, argv, std::string(12, 'd') + std::string(12, 'c') + std::string(12, 's'), figures_of);
  if (!run.started) return 0;

  std::printf(
      "Bytes to the terminal for one scrolled list line (TERM=%s, 80 x 25 pseudo-terminal; first paint %zu "
      "bytes)\n",
      run.term, run.first_paint);
  directory.print("directory line scrolled");
  comparison.print("comparison line scrolled");
  by_supplier.print("quotation line scrolled");
  return 0;
}
