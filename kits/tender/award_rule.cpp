#include "kits/tender/award_rule.hpp"

#include <cmath>

#include "kits/tender/tender_control.hpp"

namespace kits {

using kits::price_as_read;

bool AwardRule::read_requested_quantity() {
  records.read_tender_line(supply_slot);
  const auto& line = records.tender_line;
  requested_quantity = line.get(line.requested_quantity);
  // A damaged quantity is no quantity: it would carry NaN into every total.
  if (!std::isfinite(requested_quantity)) requested_quantity = 0;
  return requested_quantity != 0;
}

bool AwardRule::pick_lowest_quote() {
  if (!read_requested_quantity()) return false;
  records.read_supply(supply_slot);
  records.read_inventory(supply_slot);
  award_quotes();
  return true;
}

bool AwardRule::pick_lowest_quote_for_order() {
  records.read_supply(supply_slot);
  if (records.supply.is_free()) return false;
  read_requested_quantity();
  records.read_inventory(supply_slot);
  award_quotes();
  return requested_quantity != 0;
}

double AwardRule::quoted_price(int position) {
  const auto& line = records.tender_line;
  return r_.to_cents(price_as_read(line.get(line.quoted_price, position)));
}

void AwardRule::award_quotes() {
  const auto& inventory = records.inventory();
  previous_cost = price_as_read(inventory.get(inventory.last_cost));
  best_price = highest_amount;
  best_position = 0;
  for (int p = 1; p <= tender_supplier_count; ++p) {
    const double price = quoted_price(p);
    position_price.at(static_cast<std::size_t>(p)) = price;
    if (price != 0 && price < best_price) {
      best_price = price;
      best_position = p;
    }
  }
  if (best_price == highest_amount) best_position = 0;
}

void AwardRule::add_quotes_to_supplier_totals() {
  for (int k = 1; k <= tender_supplier_count; ++k) {
    const auto at = static_cast<std::size_t>(k);
    all_quotation_totals.at(at) += r_.to_cents(position_price.at(at) * requested_quantity);
  }
}

void AwardRule::clear_award_values() {
  for (int p = 1; p <= tender_supplier_count; ++p) {
    const auto at = static_cast<std::size_t>(p);
    position_price.at(at) = 0;
    all_quotation_totals.at(at) = 0;
  }
}

LowestTotal AwardRule::pick_lowest_total(const PositionValues& totals) const {
  LowestTotal lowest;
  for (int p = 1; p <= tender_supplier_count; ++p) {
    const double t = totals.at(static_cast<std::size_t>(p));
    if (t == 0) continue;
    if (lowest.position == 0 || t < lowest.total) lowest = {p, t};
  }
  return lowest;
}

}  // namespace kits
