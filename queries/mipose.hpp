// MIPOSE: the tender query, from the menu. Each requested supply that a
// tender position wins, with the winning price in the winner's column
// only; then what would be bought from each supplier, the total of the best
// option, the total at the previous costs and the lowest of the suppliers'
// totals over every requested supply at their own prices. Reads files only.
#pragma once
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "queries/tender_comparison.hpp"

namespace queries {

class Mipose : public common::CommonRoutines {
 public:
  explicit Mipose(pc::Platform& machine) : CommonRoutines(machine) {}

  void run() override;

  kits::PurchasingFiles files{*this};
  kits::SuppliesCatalogue catalogue{*this};
  TenderComparison comparison{*this, tender_suppliers};

  int leave_flag = 0;
  // Per position, the sum over the supplies it won of the winning price
  // times the rounded quantity. The all-quotation totals are the award's.
  kits::PositionValues won_totals{};
  double previous_cost_total = 0;
  double best_option_total = 0;
  kits::LowestTotal lowest_total;

  void tender_query();

 private:
  bool list_tender_result();
  bool list_end_lines();
  void print_result_line();
  void add_line_to_totals();
  void print_purchases_line();
  void print_best_option_line();
  void print_previous_cost_line();
  void print_lowest_supplier_line();
};

}  // namespace queries
