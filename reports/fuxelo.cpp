#include "reports/fuxelo.hpp"

#include "common/text.hpp"
#include "platform/cp437.hpp"
#include "reports/supply_columns.hpp"

namespace reports {

using namespace pc::literals;
namespace mode = common::print_mode;

namespace {
constexpr auto box_top = "╒═══════╤═════════════════════════════════════════╤════╤══════════╤═════════╕"_cp;
constexpr auto box_caption = "│ INSUMO│         DESCRIPCION DEL INSUMO          │UNID│   COSTO  │ULT/COMPR│"_cp;
constexpr auto box_bottom = "└───────┴─────────────────────────────────────────┴────┴──────────┴─────────┘"_cp;
static_assert(box_top.size() == 77 && box_caption.size() == 77 && box_bottom.size() == 77);

}  // namespace

Fuxelo::Fuxelo(pc::Platform& machine) : CommonRoutines(machine) {
  pages.heading = {kits::heading::supplies_catalogue, {}, {box_top.str(), box_caption.str(), box_bottom.str()}};
}

void Fuxelo::run() {
  install_error_handler();
  group_index.group_index_built = 0;
  catalogue.open_supplies_file();
  files.open_purchasing_files();
  catalogue_dialog();
  files.end_program();
}

void Fuxelo::catalogue_dialog() {
  for (;;) {
    range.paint_catalogue_dialog("Reporte de insumos");
    if (range.ask_catalogue_range() == kits::CatalogueRange::Answer::leave) return;
    if (!job.printer_ready()) continue;
    if (range.by_name() && !group_index.build_supply_group_index()) continue;
    notice_printing();
    print_catalogue();
  }
}

// A cancelled run ends as a finished one, with the total of what it
// printed; a run that printed nothing prints nothing at all.
void Fuxelo::print_catalogue() {
  job.print_in_blocks();
  pages.start_report_run();
  supplies_printed = 0;
  something_printed = false;
  range.start_walk();
  const long last = range.walk_last();
  for (long r = range.walk_first(); r <= last; ++r) {
    job.show_print_progress(r, last);
    if (job.cancelled_at_pause()) break;
    if (!range.walk_entry(r)) continue;
    make_purchase_date_text();
    if (range.subgroup_title) print_subgroup_title(*range.subgroup_title);
    pages.advance_report_line();
    something_printed = true;
    print_supply_line();
    ++supplies_printed;
  }
  if (something_printed) {
    print_closing_lines();
    pages.fill_report_end();
  }
  job.end_print_job();
}

// A date that is not valid, a month outside 01 to 12 among them ("0A"
// passes the digit ranges of validate_date), prints as nine blanks.
void Fuxelo::make_purchase_date_text() {
  const rec::SupplyRecord& s = range.supply;
  date_text = s.get(s.last_purchase_date);
  purchase_date_text = date_in_words();
  if (purchase_date_text.empty()) purchase_date_text = std::string(9, ' ');
}

void Fuxelo::print_subgroup_title(const std::string& title) {
  pages.advance_report_line();
  pages.line.end();
  pages.advance_report_line();
  pages.report_subheading_text = title;
  pages.print_report_subheading();
}

// ESC "!" 0 first, so each text lands one paper position left of its
// column, under the cells of the box head. Written out rather than a
// column table: the catalogue's lines are its whole cost, and a walk over
// a table made the whole catalogue print slower.
void Fuxelo::print_supply_line() {
  const rec::SupplyRecord& s = range.supply;
  const double price = s.get(s.purchase_price);
  pages.line.mode(mode::normal).text_at(3, s.get(s.supply_code)).text_at(11, common::mid(s.get(s.description), 1, 40));
  pages.line.text_at(53, s.get(s.purchase_unit)).number_at(58, widening_mask(SupplyField::price, price), price);
  pages.line.text_at(69, purchase_date_text).end();
}

void Fuxelo::print_closing_lines() {
  pages.line.mode(mode::normal).end();
  pages.line.number_at(10, "TOTAL: #### INSUMOS", static_cast<double>(supplies_printed)).end();
}

}  // namespace reports
