/*
 * Readies files and company values once, then each accepted dialog feeds one print job until
 * ask_print_job returns false.
 */
#include "reports/order_program.hpp"

namespace reports {

void OrderProgram::run() {
  install_error_handler();
  catalogue.open_supplies_file();
  files.open_purchasing_files();
  dialog.read_company_values();
  for (;;) {
    dialog.paint_order_screen();
    if (!dialog.ask_print_job()) break;
    orders.print_purchase_orders();
  }
  files.end_program();
}

}  // namespace reports
