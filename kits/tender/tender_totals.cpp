#include "kits/tender/tender_totals.hpp"

namespace kits {

void TenderTotals::clear() {
  won.fill(0);
  positions.fill(0);
  best_option = 0;
  previous_cost = 0;
}

double TenderTotals::add_supply(const AwardRule& award, bool winners_only) {
  const double quantity = r_.to_cents(award.requested_quantity);
  const double cost = r_.to_cents(award.previous_cost);
  const auto winner = static_cast<std::size_t>(award.best_position);
  // The price of position 0 is 0: a supply without a winner adds nothing
  // at the best price.
  const double best_amount = r_.to_cents(award.position_price.at(winner) * quantity);
  if (winners_only) {
    won.at(winner) += best_amount;
  } else {
    for (int p = 1; p <= award.tender_supplier_count; ++p) {
      const auto at = static_cast<std::size_t>(p);
      positions.at(at) += r_.to_cents(award.position_price.at(at) * quantity);
    }
  }
  previous_cost += r_.to_cents(cost * quantity);
  best_option += best_amount;
  return quantity;
}

}  // namespace kits
