// JEKOTA: the comparative quotation query, from the menu. For every supply
// requested in the current tender, the price each tender position quoted
// with the lowest one marked, then each position's total, the total at the
// previous costs and the total of the best option. Reads files only.
#pragma once
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "queries/tender_comparison.hpp"

namespace queries {

class Jekota : public common::CommonRoutines {
 public:
  explicit Jekota(pc::Platform& machine) : CommonRoutines(machine) {}

  void run() override;

  kits::PurchasingFiles files{*this};
  kits::SuppliesCatalogue catalogue{*this};
  TenderComparison comparison{*this, comparative_prices};

  int leave_flag = 0;
  // Per position, the sum over the listed supplies of its price times the
  // rounded quantity, each product rounded to cents.
  kits::PositionValues position_totals{};
  double previous_cost_total = 0;
  double best_option_total = 0;
  kits::LowestTotal lowest_total;

  void comparative_quotation_query();
  // One list line from the award state of the comparison.
  void print_comparison_line();

 private:
  // The list and its end lines; false when a capital "C" at a pause ends
  // the query there.
  bool list_comparison();
  bool list_end_lines();
  void add_line_to_totals();
  void print_totals_line();
  void print_previous_cost_line();
  void print_best_option_line();
};

}  // namespace queries
