#include "reports/nebazu.hpp"

#include "common/records/channels.hpp"
#include "common/records/purchasing.hpp"
#include "common/text.hpp"
#include "kits/files/company_file.hpp"
#include "kits/tender/tender_control.hpp"
#include "platform/cp437.hpp"
#include "kits/tender/quotation_columns.hpp"
#include "reports/supply_columns.hpp"

namespace reports {

namespace mode = common::print_mode;
using namespace pc::literals;

namespace {
constexpr kits::ReportQuestion cost_question{kits::second_question_cell,
                                       " Imprime costo actual ?.  1=SI  0=NO.  Enter=1.  ESC=regresar. ", "", ""};
// Without the current cost: a line to write it on.
constexpr SupplyColumn cost_to_write_columns[] = {{3, SupplyField::code},  {11, SupplyField::quantity},
                                                   {21, SupplyField::unit},  {26, SupplyField::price_to_write},
                                                   {37, SupplyField::description}};
}  // namespace

void Nebazu::run() {
  open_report_files();
  requested_quotation_dialog();
  // Channel 22 is none of this program's: it is left as it stands.
  files.end_program();
}

void Nebazu::paint_requested_screen() {
  paint_standard_screen("Cotización solicitada"_cp);
  set_color(7);
  set_color_1_7();
  print_at(6, 2, "ORDENADO POR ");
  print_at(6, 50, "CONCURSO");
  print_at(8, 2, "IMPRIME COSTO");
  normal_colours();
}

void Nebazu::blank_cells() {
  set_color(15, 0);
  cells.blank_print_dialog_cell();
  cells.blank_tender_number_cell();
  cells.blank_second_question_cell();
}

void Nebazu::show_tender_number() {
  rec::TenderControlRecord control;
  get_record(rec::channel::tender_control, 1, control);
  tender_number = control.get(control.tender_number);
  set_color_30_4();
  print_at(kits::tender_number_cell.row, kits::tender_number_cell.col, tender_number);
  normal_colours();
}

void Nebazu::requested_quotation_dialog() {
  for (;;) {
    paint_requested_screen();
    kits::ReportChoice order = kits::ReportChoice::back;
    kits::ReportChoice cost = kits::ReportChoice::back;
    while (cost == kits::ReportChoice::back) {
      blank_cells();
      order = cells.ask_report_choice(kits::order_by_name_question);
      if (order == kits::ReportChoice::back) return;
      if (order == kits::ReportChoice::zero) walk.walk_by_number();
      show_tender_number();
      cost = cells.ask_report_choice(cost_question);
    }
    print_cost = cost == kits::ReportChoice::one ? 1 : 0;
    show_tender_number();
    if (!dialog_tail.ready_to_print(order)) continue;
    print_run();
  }
}

void Nebazu::print_run() {
  job.print_in_blocks();
  cost_total = 0;
  supplies_listed = 0;
  report_printed = 0;
  pages.heading = {kits::heading::requested_quotation, kits::tender_number_tail(tender_number), kits::quotation_box_head()};
  pages.start_report_run();
  walk.start_reads(records);
  for (long i = walk.first; i <= walk.last; ++i) {
    job.show_print_progress(i, walk.last);
    if (job.cancelled_at_pause()) break;
    const long slot = walk.slot_of(i);
    if (!walk.listed_supply(slot, records)) continue;
    records.read_inventory(slot);
    const double stored_cost = kits::price_as_read(records.inventory().get(rec::InventoryRecord::last_cost));
    const double stored_quantity = records.tender_line.get(rec::TenderLineRecord::requested_quantity);
    pages.advance_report_line();
    report_printed = 1;
    const double quantity = to_cents(stored_quantity);
    const double cost = to_cents(stored_cost);
    print_detail_line(quantity, cost);
    ++supplies_listed;
    cost_total += to_cents(cost * quantity);
  }
  walk.end_reads(records);
  if (report_printed == 1) {
    if (print_cost == 1) pages.line.mode(mode::emphasized).number_at(22, "##,###,###.##", cost_total).end();
    pages.line.mode(mode::normal).end();
    pages.line.number_at(10, "TOTAL: #### INSUMOS", supplies_listed).end();
    pages.fill_report_end();
  }
  job.end_print_job();
}

void Nebazu::print_detail_line(double quantity, double cost) {
  const std::span<const SupplyColumn> columns = print_cost == 1 ? quotation_line_columns : cost_to_write_columns;
  pages.line.mode(mode::normal);
  print_supply_columns(pages.line, columns, records.supply, {quantity, cost});
  pages.line.end();
}

}  // namespace reports
