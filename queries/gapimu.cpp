#include "queries/gapimu.hpp"

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

namespace {
constexpr auto bar = "│"_cp;
constexpr int list_columns[] = {8, 13, 34, 41, 48, 55, 62, 66, 68};
constexpr kits::ListHead heads[] = {{2, " FOLIO"},      {9, " PRV"},    {14, "NOMBRE DEL PROVEEDOR"},
                                    {35, "CONCUR"},     {42, " FECHA"}, {49, "COTIZA"},
                                    {56, "ENTREG"},     {63, "PAG"},    {67, "C"},
                                    {69, "TOTAL C/IVA"}};
}  // namespace

Gapimu::Gapimu(pc::Platform& machine)
    : CommonRoutines(machine),
      files(*this),
      search(*this),
      orders(*this, kits::OrderReader::order_query),
      question(*this, search, kits::OrderReader::order_query),
      list(*this),
      screen(*this, {list_columns, heads}) {}

void Gapimu::run() {
  install_error_handler();
  query_exit = 0;
  files.open_purchasing_files();
  while (query_exit == 0) {
    reset_text_window();
    paint_order_query_screen();
  }
  reset_text_window();
  files.end_program();
}

void Gapimu::paint_order_query_screen() {
  for (;;) {
    question.paint_supplier_screen();
    if (!order_query_dialog()) {
      query_exit = 1;
      return;
    }
    if (!show_order_query_list()) return;
    // A list read to its end sets the flag but asks again at once; the flag takes effect at the
    // next return, be it by Esc or by a list cancelled at a pause.
    query_exit = 1;
  }
}

bool Gapimu::order_query_dialog() {
  orders.read_walk_limits();
  for (;;) {
    if (!question.choose_list_supplier(orders.supplier_limit)) return false;
    ask_continue_cancel_or_back();
    if (reply_key == common::key::esc || reply_key == "C") {
      question.blank_supplier_cell();
      continue;
    }
    return true;
  }
}

void Gapimu::paint_list_screen() { screen.paint_list_screen("Ordenes de compra"); }

// Pads with blanks from line_col_ to col, then prints. After 5 characters from column 2, line_col_
// is 7, so a bar at 8 gets one blank before it. A text that ran past col is not cut: the next
// piece follows it directly. The blanks take the colour set before the call.
void Gapimu::put_at(int col, std::string_view text) {
  if (col > line_col_) print_text(std::string(static_cast<std::size_t>(col - line_col_), ' '));
  print_text(text);
  line_col_ = std::max(line_col_, col) + static_cast<int>(text.size());
}

bool Gapimu::show_order_query_list() {
  paint_list_screen();
  sums = {};
  list.start_list();
  const long last = orders.folio_bound();
  for (long folio = 1; folio <= last; ++folio) {
    if (!orders.read_order(folio) || !question.takes(orders.order)) continue;
    if (list.list_page_cancelled()) {
      list.end_list();
      return false;
    }
    show_order_line();
    sums.add(orders.order);
  }
  if (sums.list_printed == 1) {
    show_closing_lines();
    if (list.list_cancelled()) {
      list.end_list();
      return false;
    }
  }
  list.wait_end_of_list();
  list.end_list();
  return true;
}

void Gapimu::show_order_line() {
  const kits::OrderValues& o = orders.order;
  set_color(14, 0);
  line_col_ = 1;
  put_at(1, bar);
  put_at(2, o.folio_text);
  put_at(8, bar);
  put_at(9, common::format_mask_in_cell("####", o.supplier_number));
  put_at(13, bar);
  put_at(14, common::mid(o.supplier_name, 1, 20));
  put_at(34, bar);
  put_at(35, o.tender_number);
  put_at(41, bar);
  put_at(42, o.tender_date);
  put_at(48, bar);
  put_at(49, o.quotation_number);
  put_at(55, bar);
  put_at(56, o.delivery_date);
  put_at(62, bar);
  put_at(63, common::format_mask_in_cell("###", o.payment_days));
  put_at(66, bar);
  put_at(67, o.confirmation_letter);
  put_at(68, bar);
  put_at(69, common::format_mask_in_cell("########.##", o.total));
  put_at(80, bar);
  print_line_end();
  normal_colours();
}

// The bottom border and the count and total, each after its pause. The
// count and total line has no line end: on the window's last row a line
// end would scroll the last order out of sight.
void Gapimu::show_closing_lines() {
  if (!screen.print_paused_border(list)) return;
  line_col_ = 1;
  set_color_14_1();
  put_at(1, " ORDENES DE COMPRA:");
  set_color_14_4();
  put_at(21, common::format_mask_in_cell("######", static_cast<double>(sums.list_order_count)));
  set_color_14_1();
  put_at(62, "TOTAL:");
  set_color_14_4();
  put_at(69, common::format_mask_in_cell("########.##", sums.list_total_sum));
  normal_colours();
}

}  // namespace queries
