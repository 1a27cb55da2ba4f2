// LOKIPA: the request for prices of the current tender, on paper, from the
// menu: the requested supplies with their quantities and a column of
// underscores for the supplier's prices, the count and the buying
// company's fax; one list per tender supplier, or one list with the
// supplier left blank to be written in by hand.
#pragma once
#include <string>

#include "common/print_line.hpp"
#include "common/routines.hpp"
#include "entry/purchasing_files.hpp"
#include "entry/supplies_catalogue.hpp"
#include "entry/tender_control.hpp"
#include "queries/supply_slot_reader.hpp"
#include "reports/page_control.hpp"
#include "reports/print_job.hpp"
#include "reports/report_dialog_cells.hpp"
#include "reports/supply_group_index.hpp"
#include "reports/tender_suppliers.hpp"

namespace reports {

class Lokipa : public common::CommonRoutines {
 public:
  explicit Lokipa(pc::Platform& platform) : CommonRoutines(platform) {}

  void run() override;

  entry::PurchasingFiles files{*this};
  entry::SuppliesCatalogue catalogue{*this};
  entry::TenderControl control{*this};
  SupplyGroupIndex group_index{*this};
  SupplyWalk walk{*this, group_index};
  queries::SupplySlotReader records{*this};
  PageControl pages{*this};
  PrintJob job{*this};
  ReportDialogCells cells{*this};
  TenderSuppliers tender_suppliers{*this};
  common::PrintLine line{*this};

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
  bool print_list(int position, const HeadingTail& tail);

 private:
  void paint_request_screen();
  void print_detail_line(double quantity);
};

}  // namespace reports
