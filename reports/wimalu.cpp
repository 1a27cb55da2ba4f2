#include "reports/wimalu.hpp"

#include "common/numbers.hpp"
#include "common/print_line.hpp"
#include "platform/cp437.hpp"

namespace reports {

using namespace pc::literals;
namespace mode = common::print_mode;

Wimalu::Wimalu(pc::Platform& machine)
    : CommonRoutines(machine),
      files(*this),
      search(*this),
      orders(*this, kits::OrderReader::order_list),
      question(*this, search, kits::OrderReader::order_list),
      pages(*this),
      job(*this) {
  pages.heading = {
      kits::heading::order_list,
      {},
      {"╒══════╤════╤════════════════════════════════════════╤══════╤══════╤══════╤══════╤════╤══╤════════════╤════════════╤══════════════╕"_cp,
       "│ FOLIO│PROV│          NOMBRE DEL PROVEEDOR          │CONCUR│ FECHA│COTIZA│ENTREG│PAGO│CP│  SUBTOTAL  │     IVA    │     TOTAL    │"_cp,
       "└──────┴────┴────────────────────────────────────────┴──────┴──────┴──────┴──────┴────┴──┴────────────┴────────────┴──────────────┘"_cp}};
}

void Wimalu::run() {
  install_error_handler();
  files.open_purchasing_files();
  for (;;) {
    paint_order_list_screen();
    if (!order_list_dialog()) break;
  }
  files.end_program();
}

void Wimalu::paint_order_list_screen() { question.paint_supplier_screen(); }

bool Wimalu::order_list_dialog() {
  orders.read_walk_limits();
  if (!question.choose_list_supplier(orders.supplier_limit)) return false;
  if (!job.printer_ready()) return true;
  orders.supplier_limit = suppliers.read_supplier_limit();
  notice_printing();
  print_order_list();
  return true;
}

// A list of a hundred thousand orders goes to the printer a block at a
// time, not a write a line.
void Wimalu::print_order_list() {
  job.print_in_blocks();
  sums = {};
  pages.start_report_run();
  const long last = orders.folio_bound();
  for (long folio = 1; folio <= last; ++folio) {
    job.show_print_progress(folio, last);
    if (!orders.read_order(folio) || !question.takes(orders.order)) continue;
    pages.advance_report_line();
    print_order_line();
    sums.add(orders.order);
  }
  if (sums.list_printed == 1) {
    print_totals_line();
    pages.fill_report_end();
  }
  job.end_print_job();
}

void Wimalu::print_order_line() {
  const kits::OrderValues& o = orders.order;
  common::PrintLine& line = pages.line;
  line.mode(mode::condensed).text_at(3, o.folio_text).number_at(10, "####", o.supplier_number);
  line.text_at(15, o.supplier_name).text_at(56, o.tender_number).text_at(63, o.tender_date);
  line.text_at(70, o.quotation_number).text_at(77, o.delivery_date).number_at(84, "####", o.payment_days);
  line.text_at(90, o.confirmation_letter).number_at(92, "#,###,###.##", o.subtotal);
  line.number_at(105, "#,###,###.##", o.iva).number_at(118, "###,###,###.##", o.total);
  line.end();
}

void Wimalu::print_totals_line() {
  common::PrintLine& line = pages.line;
  line.mode(mode::condensed_double_strike)
      .number("      ###### ORDENES DE COMPRA", static_cast<double>(sums.list_order_count));
  line.text_at(92, common::format_mask_in_cell("#,###,###.## #,###,###.## ###,###,###.##",
                                               {sums.list_subtotal_sum, sums.list_iva_sum, sums.list_total_sum}));
  line.mode(mode::normal).end();
}

}  // namespace reports
