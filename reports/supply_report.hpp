// What the reports that list the current tender's supplies carry (PELIVA,
// TIBOGU, ZUNEKA, NEBAZU, LOKIPA): the purchasing files and the
// catalogue, the walk by number or by name, the page control, the print
// job, the dialog's cells and its end, and the current tender (its control
// record, its number and its suppliers). Each report is one of these, with
// its own questions, lines and totals.
//
//   void Nebazu::run() {
//     open_report_files();
//     requested_quotation_dialog();
//     files.end_program();
//   }
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "common/routines.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/catalogue/supply_group_index.hpp"
#include "kits/catalogue/supply_slot_reader.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/printing/page_control.hpp"
#include "kits/printing/print_job.hpp"
#include "kits/printing/report_dialog_cells.hpp"
#include "kits/tender/tender_control.hpp"
#include "kits/tender/tender_suppliers.hpp"
#include "reports/report_dialog_tail.hpp"

namespace reports {

// A dialog of two questions in the cells of 6,16 and 8,16 (LOKIPA,
// NEBAZU): the order, then the tender number shown at 6,59, then `second`.
struct TwoQuestionDialog {
  std::string_view header_left_text;
  std::string_view second_label;  // at 8,2
  kits::ReportQuestion second;
  // The tender number read and shown again once both are answered; else
  // the colours back to 7,0 and 15 and row 23 blanked.
  bool tender_number_again;
};

// What a detail line shows of a supply, as stored: its requested quantity
// and a price (guarded as read).
struct StoredFigures {
  double quantity;
  double price;
};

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
  kits::TenderControl control{*this};
  kits::TenderSuppliers tender_suppliers{*this};

  // ---- Shared variables ----
  std::string tender_number;
  int supplier_limit = 0;
  // Of a print run, or of each listing of one: the detail lines printed,
  // and 1 once one was.
  int supplies_listed = 0;
  int report_printed = 0;

  // The start of the program: the run-time error handler first, the name
  // index not built yet in this run, the catalogue and the purchasing
  // files opened.
  void open_report_files();
  // The report's print run, once its dialog is answered and the printer
  // box accepted.
  virtual void print_run() = 0;

 protected:
  // The screen, the two questions, the printer box and the print run, until
  // Esc at the order question; `second_answer` is 1 for a "1" (or Enter) to
  // the second question, 0 for a "0".
  void two_question_dialog(const TwoQuestionDialog& dialog, int& second_answer);
  // The tender control record read and its number shown at 6,59 in 30,4.
  void show_tender_number();
  // For each position of the tender whose supplier is in use, the
  // supplier's record read into tender_suppliers and `listing` for the
  // position and the supplier's number; the walk stops when a listing
  // returns false.
  void list_each_tender_supplier(const std::function<bool(int position, int supplier)>& listing);
  // The walk over the supplies the tender requests, each read into
  // `records`: before each, the progress on row 23 (of `position`'s
  // listing when not 0) and the "P" pause, where a "C" ends the walk. For
  // a listed supply, `figures` takes what its line shows; then the page
  // control advances, the printed flag is set, `line` prints the figures
  // (in cents) and the supply is counted. The counters start at 0.
  void print_listed_supplies(kits::SupplySlotReader& records, int position,
                             const std::function<StoredFigures(long slot)>& figures,
                             const std::function<void(double quantity, double price)>& line);
};

}  // namespace reports
