// What the reports that list the current tender's supplies carry (PELIVA,
// TIBOGU, ZUNEKA, NEBAZU, LOKIPA): the purchasing files and the
// catalogue, the walk by number or by name, the page control, the print
// job, the dialog's cells and its end. Each report is one of these, with
// its own questions, lines and totals.
//
//   void Nebazu::run() {
//     open_report_files();
//     requested_quotation_dialog();
//     files.end_program();
//   }
#pragma once
#include "common/routines.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/catalogue/supply_group_index.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/printing/page_control.hpp"
#include "kits/printing/print_job.hpp"
#include "kits/printing/report_dialog_cells.hpp"
#include "reports/report_dialog_tail.hpp"

namespace reports {

class SupplyReport : public common::CommonRoutines {
 public:
  explicit SupplyReport(pc::Platform& machine) : CommonRoutines(machine) {}

  kits::PurchasingFiles files{*this};
  kits::SuppliesCatalogue catalogue{*this};
  kits::SupplyGroupIndex group_index{*this};
  kits::SupplyWalk walk{*this, group_index};
  kits::PageControl pages{*this};
  kits::PrintJob job{*this};
  kits::ReportDialogCells cells{*this};
  ReportDialogTail dialog_tail{*this, job, walk};

  // The start of the program: the run-time error handler first, the name
  // index not built yet in this run, the catalogue and the purchasing
  // files opened.
  void open_report_files();
};

}  // namespace reports
