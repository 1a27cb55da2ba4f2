#include "reports/zuneka.hpp"

#include "common/numbers.hpp"
#include "common/records/channels.hpp"
#include "common/text.hpp"
#include "kits/tender/quotation_columns.hpp"
#include "platform/cp437.hpp"
#include "reports/supply_columns.hpp"

namespace reports {

namespace mode = common::print_mode;
using namespace pc::literals;

namespace {
constexpr common::Cell order_cell{12, 13, 1, {15, 0}, common::whole_number_field};
constexpr kits::ReportQuestion order_question{order_cell, kits::order_by_name_help, "NOMBRE", "NUMERO"};
constexpr auto position_help = " Posición del proveedor en concurso.  De 1 a 5.  Enter=todos.  ESC=terminar."_cp;
}  // namespace

void Zuneka::run() {
  open_report_files();
  quotation_dialog();
  files.end_program();
}

void Zuneka::paint_labels() {
  paint_standard_screen("Cotización x proveedor"_cp);
  set_color(7);
  header_cells.paint_quotation_header_labels();
  print_at(12, 2, "ORDENADO  ");
  normal_colours();
}

void Zuneka::blank_cells() {
  header_cells.blank_quotation_header_cells();
  set_color_1_7();
  print_at(order_cell.row, order_cell.col, " ");
  normal_colours();
}

// After a print attempt the outer loop repaints the whole screen; going back from the order
// question only blanks the cells and asks the position again under the same labels.
void Zuneka::quotation_dialog() {
  for (;;) {
    paint_labels();
    Step step = Step::back_to_cells;
    while (step == Step::back_to_cells) {
      blank_cells();
      if (!ask_position()) return;
      step = ask_order_and_print();
    }
  }
}

bool Zuneka::ask_position() {
  for (;;) {
    control.read_tender_control();
    tender_supplier_count = control.supplier_count;
    tender_number = control.record.get(control.record.tender_number);
    supplier_limit = tender_suppliers.read_supplier_limit();
    supplier_box.ask_beside_box(kits::OrderHeaderCells::position_cell, position_help);
    if (field_key == common::key::esc) return false;
    all_positions = field_text.empty() ? 1 : 0;
    const double typed = all_positions ? 1 : common::numeric_value(field_text);
    if (!control.in_tender(typed)) {
      show_invalid();
      continue;
    }
    chosen_position = static_cast<int>(typed);
    const int s = control.supplier_at(chosen_position);
    if (!tender_suppliers.read_chosen_supplier(s, supplier_limit)) continue;
    listed_supplier = s;
    listed_name = tender_suppliers.supplier.get(tender_suppliers.supplier.name);
    show_quotation_header();
    return true;
  }
}

void Zuneka::show_quotation_header() {
  const auto& supplier = tender_suppliers.supplier;
  set_color_30_4();
  print_at(7, 13, common::format_mask("#", chosen_position));
  set_color_14_1();
  print_at(7, 15, common::format_mask("####", listed_supplier));
  set_color_1_7();
  print_at(7, 20, all_positions ? "TODOS" + std::string(35, ' ') : listed_name);
  kits::show_tender_label(*this, tender_number);
  // As the supplier record holds it; the defaults are shown only.
  set_color_1_7();
  print_at(9, 13, "      ");
  print_at(9, 13, supplier.get(supplier.quotation_number));
  const std::string today = common::aammdd(this->today());
  const auto shown_date = [&](const std::string& date) { return date == "      " ? today : date; };
  print_at(9, 35, shown_date(supplier.get(supplier.quotation_date)));
  print_at(9, 63, shown_date(supplier.get(supplier.delivery_date)));
  print_at(10, 13, common::format_mask("###", supplier.get(supplier.payment_days)));
  const std::string confirmation = supplier.get(supplier.confirmation);
  const double code = common::numeric_value(confirmation);
  print_at(10, 35, code == 1 || code == 2 || code == 3 ? confirmation : std::string("1"));
  normal_colours();
}

Zuneka::Step Zuneka::ask_order_and_print() {
  const kits::ReportChoice order = cells.ask_report_choice(order_question);
  if (order == kits::ReportChoice::back) return Step::back_to_cells;
  if (order == kits::ReportChoice::zero) walk.walk_by_number();
  if (dialog_tail.ready_to_print(order)) print_run();
  return Step::printed;
}

void Zuneka::print_run() {
  if (all_positions) {
    list_each_tender_supplier([this](int position, int supplier) {
      listed_supplier = supplier;
      listed_name = tender_suppliers.supplier.get(tender_suppliers.supplier.name);
      return print_listing(position);
    });
  } else {
    print_listing(chosen_position);
  }
  job.end_print_job();
}

bool Zuneka::print_listing(int position) {
  quoted_total = 0;
  pages.heading = {kits::heading::supplier_quotation, kits::supplier_tail(tender_number, listed_supplier, listed_name),
                   kits::quotation_box_head()};
  pages.start_report_run();
  print_listed_supplies(
      records, position,
      [this, position](long) {
        const auto& tender_line = records.tender_line;
        return StoredFigures{tender_line.get(tender_line.requested_quantity),
                             kits::price_as_read(tender_line.get(tender_line.quoted_price, position))};
      },
      [this](double quantity, double price) {
        print_detail_line(quantity, price);
        quoted_total += to_cents(price * quantity);
      });
  if (report_printed == 0) return false;
  pages.line.mode(mode::emphasized).number_at(22, "##,###,###.##", quoted_total).end();
  pages.line.mode(mode::normal).end();
  pages.line.number_at(10, "TOTAL: #### INSUMOS", supplies_listed).end();
  pages.fill_report_end();
  return true;
}

void Zuneka::print_detail_line(double quantity, double price) {
  pages.line.mode(mode::normal);
  print_supply_columns(pages.line, quotation_line_columns, records.supply, {quantity, price});
  pages.line.end();
}

}  // namespace reports
