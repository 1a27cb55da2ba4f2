// The end of the dialogs of the reports that list the tender's supplies
// (PELIVA, TIBOGU, ZUNEKA, NEBAZU, LOKIPA), once their questions are
// answered: the printer box, the company record read again, the walk by
// name built when the order answer was "1" (the walk by number is set at
// the question), the notice that printing has begun, and the print job
// set to go out in blocks.
//
//   reports::ReportDialogTail dialog_tail{*this, job, walk};   // SupplyReport carries one
//   if (!dialog_tail.ready_to_print(order)) continue;   // the screen again
//   print_run();
#pragma once
#include "common/routines.hpp"
#include "kits/catalogue/supply_group_index.hpp"
#include "kits/printing/print_job.hpp"
#include "kits/printing/report_dialog_cells.hpp"
#include "kits/tender/tender_suppliers.hpp"

namespace reports {

class ReportDialogTail {
 public:
  ReportDialogTail(common::CommonRoutines& routines, kits::PrintJob& job, kits::SupplyWalk& walk)
      : r_(routines), job_(job), walk_(walk) {}

  // True when the print run follows, its lines to go a block at a time
  // (the run ends the job); false, with nothing printed, when the printer
  // box is answered with anything but "1" or the index refuses the
  // catalogue.
  bool ready_to_print(kits::ReportChoice order);

 private:
  common::CommonRoutines& r_;
  kits::PrintJob& job_;
  kits::SupplyWalk& walk_;
  kits::TenderSuppliers suppliers_{r_};
};

}  // namespace reports
