// The totals of the tender's result and of its comparison, added a supply
// at a time from the award rule's state: what each position won at its
// winning price (the result) or each position's total (the comparison),
// the total of the best option and the total at the previous costs. The
// quantity and every product are rounded to cents as they are added. The
// tender reports and the tender queries add up so.
//
//   kits::TenderTotals totals{*this};
//   totals.clear();
//   for (each supply the award takes) {
//     const double quantity = totals.add_supply(award, winners_only);
//     ... the supply's line, at that quantity
//   }
#pragma once
#include "common/routines.hpp"
#include "kits/tender/award_rule.hpp"

namespace kits {

class TenderTotals {
 public:
  explicit TenderTotals(common::CommonRoutines& routines) : r_(routines) {}

  PositionValues won{};        // the result: what each position won
  PositionValues positions{};  // the comparison: each position's total
  double best_option = 0;
  double previous_cost = 0;

  // Every total 0, all five positions of both: a count read smaller than a
  // run before must not keep that run's totals.
  void clear();
  // Adds the supply the award has just taken: its winner's amount to `won`
  // when `winners_only` (nothing without a winner), else each position's
  // amount, up to the award's count, to `positions`; and its amounts to
  // the best option and the previous costs. Returns the requested quantity
  // rounded to cents, as the supply's line shows it.
  double add_supply(const AwardRule& award, bool winners_only);

 private:
  common::CommonRoutines& r_;
};

}  // namespace kits
