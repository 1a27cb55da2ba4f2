#include "reports/report_dialog_tail.hpp"

namespace reports {

bool ReportDialogTail::ready_to_print(kits::ReportChoice order) {
  if (!job_.printer_ready()) return false;
  // Read for its check alone: a damaged company file ends the program here,
  // before the index is built or anything prints.
  suppliers_.read_supplier_limit();
  if (order == kits::ReportChoice::one && !walk_.walk_by_name()) return false;
  r_.notice_printing();
  job_.print_in_blocks();
  return true;
}

}  // namespace reports
