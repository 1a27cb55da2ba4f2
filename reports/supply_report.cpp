#include "reports/supply_report.hpp"

namespace reports {

void SupplyReport::open_report_files() {
  install_error_handler();
  group_index.group_index_built = 0;
  catalogue.open_supplies_file();
  files.open_purchasing_files();
}

void SupplyReport::show_tender_number() {
  control.read_tender_control();
  tender_number = control.record.get(control.record.tender_number);
  set_color_30_4();
  print_at(kits::tender_number_cell.row, kits::tender_number_cell.col, tender_number);
  normal_colours();
}

void SupplyReport::two_question_dialog(const TwoQuestionDialog& dialog, int& second_answer) {
  for (;;) {
    paint_standard_screen(dialog.header_left_text);
    set_normal_text();
    set_color_1_7();
    print_at(6, 2, "ORDENADO POR ");
    print_at(6, 50, "CONCURSO");
    print_at(8, 2, dialog.second_label);
    normal_colours();
    kits::ReportChoice order = kits::ReportChoice::back;
    kits::ReportChoice second = kits::ReportChoice::back;
    while (second == kits::ReportChoice::back) {
      set_color_15();
      cells.blank_print_dialog_cell();
      cells.blank_tender_number_cell();
      cells.blank_second_question_cell();
      order = cells.ask_report_choice(kits::order_by_name_question);
      if (order == kits::ReportChoice::back) return;
      if (order == kits::ReportChoice::zero) walk.walk_by_number();
      show_tender_number();
      second = cells.ask_report_choice(dialog.second);
    }
    second_answer = second == kits::ReportChoice::one ? 1 : 0;
    if (dialog.tender_number_again) {
      show_tender_number();
    } else {
      normal_colours();
      blank_row_23();
    }
    if (!dialog_tail.ready_to_print(order)) continue;
    print_run();
  }
}

void SupplyReport::print_listed_supplies(kits::SupplySlotReader& records, int position,
                                         const std::function<StoredFigures(long slot)>& figures,
                                         const std::function<void(double quantity, double price)>& line) {
  supplies_listed = 0;
  report_printed = 0;
  walk.start_reads(records);
  for (long i = walk.first; i <= walk.last; ++i) {
    if (position == 0) job.show_print_progress(i, walk.last);
    else job.show_listing_progress(position, i, walk.last);
    if (job.cancelled_at_pause()) break;
    const long slot = walk.slot_of(i);
    if (!walk.listed_supply(slot, records)) continue;
    const StoredFigures stored = figures(slot);
    pages.advance_report_line();
    report_printed = 1;
    line(to_cents(stored.quantity), to_cents(stored.price));
    ++supplies_listed;
  }
  walk.end_reads(records);
}

void SupplyReport::list_each_tender_supplier(const std::function<bool(int position, int supplier)>& listing) {
  control.read_tender_control();
  supplier_limit = tender_suppliers.read_supplier_limit();
  for (int p = 1; p <= control.supplier_count; ++p) {
    const int s = control.supplier_at(p);
    if (!tender_suppliers.in_use(s, supplier_limit)) continue;
    tender_suppliers.read_supplier(s);
    if (!listing(p, s)) break;
  }
}

}  // namespace reports
