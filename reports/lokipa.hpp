// LOKIPA: the request for prices of the current tender, on paper, from the
// menu: the requested supplies with their quantities and a column of
// underscores for the supplier's prices, the count and the buying
// company's fax; one list per tender supplier, or one list with the
// supplier left blank to be written in by hand.
#pragma once
#include <string>

#include "common/print_line.hpp"
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/tender/tender_control.hpp"
#include "kits/catalogue/supply_slot_reader.hpp"
#include "kits/printing/page_control.hpp"
#include "kits/printing/print_job.hpp"
#include "kits/printing/report_dialog_cells.hpp"
#include "reports/report_dialog_tail.hpp"
#include "kits/catalogue/supply_group_index.hpp"
#include "kits/tender/tender_suppliers.hpp"

namespace reports {

class Lokipa : public common::CommonRoutines {
 public:
  explicit Lokipa(pc::Platform& platform) : CommonRoutines(platform) {}

  void run() override;

  kits::PurchasingFiles files{*this};
  kits::SuppliesCatalogue catalogue{*this};
  kits::TenderControl control{*this};
  kits::SupplyGroupIndex group_index{*this};
  kits::SupplyWalk walk{*this, group_index};
  kits::SupplySlotReader records{*this};
  kits::PageControl pages{*this};
  kits::PrintJob job{*this};
  kits::ReportDialogCells cells{*this};
  ReportDialogTail dialog_tail{*this, job, walk};
  kits::TenderSuppliers tender_suppliers{*this};

  // ---- Shared variables ----
  std::string company_fax;  // of supplier record 1, the buying company
  std::string tender_number;
  int one_list = 1;  // 1 one list for all, 0 a list per tender supplier
  int highest_supplier = 0;
  int supplies_printed = 0;
  int list_printed = 0;

  // The screen, the two questions, the printer box and the print run,
  // until Esc at the first question.
  void price_request_dialog();
  void print_run();
  // One list; false when it printed nothing (the run ends).
  bool print_list(int position, const kits::HeadingTail& tail);

 private:
  void paint_request_screen();
  void print_detail_line(double quantity);
};

}  // namespace reports
