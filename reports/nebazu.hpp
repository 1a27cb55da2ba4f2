// NEBAZU: what the current tender requests, on paper, from the menu: every
// requested supply with its quantity, its unit, its current cost (or a
// line to write a price on) and its description, and the cost total.
#pragma once
#include <string>

#include "kits/catalogue/supply_slot_reader.hpp"
#include "reports/supply_report.hpp"

namespace reports {

class Nebazu : public SupplyReport {
 public:
  using SupplyReport::SupplyReport;

  void run() override;

  kits::SupplySlotReader records{*this};

  // ---- Shared variables ----
  int print_cost = 1;  // the cost answer: 1 the current cost, 0 a line to write on
  double cost_total = 0;

  // The screen, the order and cost questions, the printer box and the
  // print run, until Esc at the order question.
  void requested_quotation_dialog();
  void print_run() override;

 private:
  void print_detail_line(double quantity, double cost);
};

}  // namespace reports
