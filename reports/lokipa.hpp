// LOKIPA: the request for prices of the current tender, on paper, from the
// menu: the requested supplies with their quantities and a column of
// underscores for the supplier's prices, the count and the buying
// company's fax; one list per tender supplier, or one list with the
// supplier left blank to be written in by hand.
#pragma once
#include <string>

#include "kits/catalogue/supply_slot_reader.hpp"
#include "reports/supply_report.hpp"

namespace reports {

class Lokipa : public SupplyReport {
 public:
  using SupplyReport::SupplyReport;

  void run() override;

  kits::SupplySlotReader records{*this};

  // ---- Shared variables ----
  std::string company_fax;  // of supplier record 1, the buying company
  int one_list = 1;         // 1 one list for all, 0 a list per tender supplier

  // The screen, the two questions, the printer box and the print run,
  // until Esc at the first question.
  void price_request_dialog();
  void print_run() override;
  // One list; false when it printed nothing (the run ends).
  bool print_list(int position, const kits::HeadingTail& tail);

 private:
  void print_detail_line(double quantity);
};

}  // namespace reports
