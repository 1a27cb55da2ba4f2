// ZUNEKA: what one supplier of the current tender quoted, on paper, from
// the menu; or one listing per tender position, each a report of its own
// from page 1. The screen shows the supplier's quotation header first.
#pragma once
#include <string>

#include "kits/catalogue/supply_slot_reader.hpp"
#include "kits/orders/order_header_cells.hpp"
#include "kits/tender/tender_supplier_box.hpp"
#include "reports/supply_report.hpp"

namespace reports {

class Zuneka : public SupplyReport {
 public:
  using SupplyReport::SupplyReport;

  void run() override;

  kits::TenderSupplierBox supplier_box{*this};
  kits::OrderHeaderCells header_cells{*this};
  kits::SupplySlotReader records{*this};

  // ---- Shared variables ----
  int tender_supplier_count = 0;
  int chosen_position = 0;  // 1 for the checks when all positions are listed
  int all_positions = 0;
  int listed_supplier = 0;  // the supplier of the listing being printed
  std::string listed_name;
  double quoted_total = 0;

  // The screen, the position and order questions, the printer box and the
  // print run, until Esc at the position question.
  void quotation_dialog();
  // False when the run ends (a listing printed nothing).
  bool print_listing(int position);

 private:
  enum class Step { back_to_cells, printed };
  void paint_labels();
  void blank_cells();
  // The position question up to the header shown; false on Esc.
  bool ask_position();
  void show_quotation_header();
  Step ask_order_and_print();
  void print_run() override;
  void print_detail_line(double quantity, double price);
};

}  // namespace reports
