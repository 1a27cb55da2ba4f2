#include "reports/report_dialog_tail.hpp"

namespace reports {

bool ReportDialogTail::ready_to_print(kits::ReportChoice order) {
  if (!job_.printer_ready()) return false;
  highest_supplier = suppliers_.read_highest_supplier(static_cast<long>(r_.shared.company_record_number));
  if (order == kits::ReportChoice::one && !walk_.walk_by_name()) return false;
  r_.notice_printing();
  return true;
}

}  // namespace reports
