#include "reports/lokipa.hpp"

#include "common/records/channels.hpp"
#include "platform/cp437.hpp"
#include "reports/supply_columns.hpp"

namespace reports {

namespace mode = common::print_mode;
using namespace pc::literals;

namespace {
constexpr kits::ReportQuestion lists_question{kits::second_question_cell,
                                        " 0=Lista por cada proveedor en concurso  1=Una sola lista.  Enter=1. ",
                                        "UNA SOLA", "TODAS"};

constexpr auto box_top = "╒═══════╤══════════╤═════════╤════╤═════════════════════════════════════════╕"_cp;
constexpr auto box_caption = "│ INSUMO│COSTO/UNIT│ CANTIDAD│UNID│         DESCRIPCION DEL INSUMO          │"_cp;
constexpr auto box_bottom = "└───────┴──────────┴─────────┴────┴─────────────────────────────────────────┘"_cp;

// Under the box head: the price is the supplier's to write in.
constexpr SupplyColumn price_request_columns[] = {{3, SupplyField::code},  {11, SupplyField::price_to_write},
                                                   {22, SupplyField::quantity}, {32, SupplyField::unit},
                                                   {37, SupplyField::description}};
}  // namespace

void Lokipa::run() {
  open_report_files();
  tender_suppliers.read_supplier(1);
  company_fax = tender_suppliers.supplier.get(tender_suppliers.supplier.fax);
  price_request_dialog();
  files.end_program();
}

void Lokipa::paint_request_screen() {
  paint_standard_screen("Solicitud de precios");
  set_normal_text();
  set_color_1_7();
  print_at(6, 2, "ORDENADO POR ");
  print_at(6, 50, "CONCURSO");
  print_at(8, 2, "POR PROVEEDOR");
  normal_colours();
}

void Lokipa::price_request_dialog() {
  for (;;) {
    paint_request_screen();
    kits::ReportChoice order = kits::ReportChoice::back;
    kits::ReportChoice lists = kits::ReportChoice::back;
    while (lists == kits::ReportChoice::back) {
      set_color_15();
      cells.blank_print_dialog_cell();
      cells.blank_tender_number_cell();
      cells.blank_second_question_cell();
      order = cells.ask_report_choice(kits::order_by_name_question);
      if (order == kits::ReportChoice::back) return;
      if (order == kits::ReportChoice::zero) walk.walk_by_number();
      control.read_tender_control();
      tender_number = control.record.get(control.record.tender_number);
      set_color_30_4();
      print_at(kits::tender_number_cell.row, kits::tender_number_cell.col, tender_number);
      normal_colours();
      lists = cells.ask_report_choice(lists_question);
    }
    one_list = lists == kits::ReportChoice::one ? 1 : 0;
    normal_colours();
    blank_row_23();
    if (!dialog_tail.ready_to_print(order)) continue;
    print_run();
  }
}

void Lokipa::print_run() {
  job.print_in_blocks();
  if (one_list) {
    print_list(1, kits::open_supplier_tail(tender_number));
  } else {
    control.read_tender_control();
    supplier_limit = tender_suppliers.read_supplier_limit();
    for (int p = 1; p <= control.supplier_count; ++p) {
      const int s = control.supplier_at(p);
      if (!tender_suppliers.in_use(s, supplier_limit)) continue;
      tender_suppliers.read_supplier(s);
      const std::string name = tender_suppliers.supplier.get(tender_suppliers.supplier.name);
      if (!print_list(p, kits::supplier_tail(tender_number, s, name))) break;
    }
  }
  job.end_print_job();
}

bool Lokipa::print_list(int position, const kits::HeadingTail& tail) {
  pages.heading = {kits::heading::price_request, tail, {box_top.str(), box_caption.str(), box_bottom.str()}};
  pages.start_report_run();
  supplies_printed = 0;
  list_printed = 0;
  walk.start_reads(records);
  for (long r = walk.first; r <= walk.last; ++r) {
    job.show_listing_progress(position, r, walk.last);
    if (job.cancelled_at_pause()) break;
    if (!walk.listed_supply(walk.slot_of(r), records)) continue;
    const double quantity = records.tender_line.get(rec::TenderLineRecord::requested_quantity);
    pages.advance_report_line();
    list_printed = 1;
    print_detail_line(to_cents(quantity));
    ++supplies_printed;
  }
  walk.end_reads(records);
  if (list_printed == 0) return false;
  pages.line.mode(mode::normal).end();
  pages.line.number_at(10, "TOTAL: #### INSUMOS     ", supplies_printed).mode(mode::emphasized);
  pages.line.text("FAVOR DE ENVIAR AL FAX ").text(company_fax).mode(mode::normal).end();
  pages.fill_report_end();
  return true;
}

void Lokipa::print_detail_line(double quantity) {
  pages.line.mode(mode::normal);
  print_supply_columns(pages.line, price_request_columns, records.supply, {quantity});
  pages.line.end();
}

}  // namespace reports
