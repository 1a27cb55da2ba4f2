#include "reports/wimalu.hpp"

#include "common/print_line.hpp"
#include "platform/cp437.hpp"

namespace reports {

using namespace pc::literals;
namespace mode = common::print_mode;

namespace {
constexpr auto supplier_help = " Enter=todas las ordenes.  Número del proveedor.  F8 para consulta. "_cp;
constexpr common::Cell supplier_cell{6, 17, 4, {14, 4}, common::whole_number_field};
constexpr auto box_top =
    "╒══════╤════╤════════════════════════════════════════╤══════╤══════╤══════╤══════╤════╤══╤════════════╤════════════╤══════════════╕"_cp;
constexpr auto box_caption =
    "│ FOLIO│PROV│          NOMBRE DEL PROVEEDOR          │CONCUR│ FECHA│COTIZA│ENTREG│PAGO│CP│  SUBTOTAL  │     IVA    │     TOTAL    │"_cp;
constexpr auto box_bottom =
    "└──────┴────┴────────────────────────────────────────┴──────┴──────┴──────┴──────┴────┴──┴────────────┴────────────┴──────────────┘"_cp;
}  // namespace

Wimalu::Wimalu(pc::Platform& platform)
    : CommonRoutines(platform), files(*this), search(*this), orders(*this, OrderReader::order_list), pages(*this),
      job(*this) {
  pages.heading = {heading::order_list, {}, {std::string(box_top), std::string(box_caption), std::string(box_bottom)}};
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

void Wimalu::paint_order_list_screen() {
  paint_standard_screen("Ordenes de compra");
  set_color(7);
  set_color_14_4();
  print_at(6, 2, "PROVEEDOR     ");
  set_color_7_0();
  set_bright_text();
  paint_supplier_cell();
}

void Wimalu::paint_supplier_cell() {
  set_color_14_4();
  print_at(6, 17, "    ");
  set_color(7, 0);
  print_at(6, 22, std::string(40, ' '));
}

bool Wimalu::order_list_dialog() {
  orders.read_walk_limits();
  for (;;) {
    const Answer answer = ask_list_supplier();
    if (answer == Answer::leave) return false;
    if (answer == Answer::chosen) break;
  }
  if (!job.printer_ready()) return true;
  orders.highest_supplier = suppliers.read_highest_supplier(static_cast<long>(shared.company_record_number));
  notice_printing();
  print_order_list();
  return true;
}

Wimalu::Answer Wimalu::ask_list_supplier() {
  for (;;) {
    help_text = supplier_help;
    show_help_line();
    ask_cell(supplier_cell);
    set_color_7_0();
    set_bright_text();
    if (field_key == common::key::f8) {
      search.start_supplier_search(orders.highest_supplier, 6, 22);
      return Answer::searched;
    }
    if (field_key == common::key::esc) return Answer::leave;
    list_supplier = static_cast<int>(common::numeric_value(field_text));
    set_color_14_4();
    print_at(6, 17, common::format_mask("####", list_supplier));
    set_color_7_0();
    set_bright_text();
    std::string shown = "IMPRIME TODAS LAS ORDENES DE COMPRA     ";
    if (list_supplier != 0) {
      if (!suppliers.in_use(list_supplier, orders.highest_supplier)) {
        show_invalid();
        continue;
      }
      suppliers.read_supplier(list_supplier);
      shown = suppliers.supplier.get(suppliers.supplier.name);
    }
    set_color_1_7();
    print_at(6, 22, shown);
    set_color_7_0();
    set_bright_text();
    print_at(23, 2, std::string(78, ' '));
    return Answer::chosen;
  }
}

void Wimalu::print_order_list() {
  list_order_count = 0;
  list_subtotal_sum = list_iva_sum = list_total_sum = 0;
  list_printed = 0;
  pages.start_report_run();
  const long last = orders.folio_bound();
  for (long folio = 1; folio <= last; ++folio) {
    set_color_14_4();
    show_progress(23, 70, "###.##%", folio, last);
    set_color_7_0();
    set_bright_text();
    if (!orders.read_order(folio)) continue;
    if (list_supplier != 0 && orders.order.supplier_number != list_supplier) continue;
    // The lines of a page go out before the page control prints the next
    // heading.
    if (pages.report_page_started == 0 || pages.report_line >= PageControl::lines_per_page) send_page_lines();
    pages.advance_report_line();
    list_printed = 1;
    print_order_line();
    ++list_order_count;
    list_subtotal_sum += orders.order.subtotal;
    list_iva_sum += orders.order.iva;
    list_total_sum += orders.order.total;
  }
  send_page_lines();
  if (list_printed == 1) {
    print_totals_line();
    pages.fill_report_end();
  }
  job.end_print_job();
}

// The order lines of a page go to the printer in one statement: a list of
// a hundred thousand orders would otherwise cost as many printer writes. A
// printer error retries the whole of it, which the printer takes whole or
// not at all.
void Wimalu::send_page_lines() {
  if (page_lines_.empty()) return;
  lprint(page_lines_);
  page_lines_.clear();
}

void Wimalu::print_order_line() {
  const OrderValues& o = orders.order;
  common::PrintLine line{*this};
  line.mode(mode::condensed).text_at(3, o.folio_text).number_at(10, "####", o.supplier_number);
  line.text_at(15, o.supplier_name).text_at(56, o.tender_number).text_at(63, o.tender_date);
  line.text_at(70, o.quotation_number).text_at(77, o.delivery_date).number_at(84, "####", o.payment_days);
  line.text_at(90, o.confirmation_letter).number_at(92, "#,###,###.##", o.subtotal);
  line.number_at(105, "#,###,###.##", o.iva).number_at(118, "###,###,###.##", o.total);
  page_lines_ += line.bytes();
  page_lines_ += "\r\n";
}

void Wimalu::print_totals_line() {
  common::PrintLine line{*this};
  line.mode(mode::condensed_double_strike).number("      ###### ORDENES DE COMPRA", static_cast<double>(list_order_count));
  line.text_at(92, common::format_mask("#,###,###.## #,###,###.## ###,###,###.##",
                                       {list_subtotal_sum, list_iva_sum, list_total_sum}));
  line.mode(mode::normal).end();
  ++pages.report_line;
}

}  // namespace reports
