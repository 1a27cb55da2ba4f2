// The award rule: for one requested supply of the current tender, the
// tender position that quotes the lowest price wins. Every program that
// compares quotations (the tender queries, the tender reports, the purchase
// orders) carries this one piece; it draws nothing and prints nothing.
//
// The walk over the supplies is the caller's; the rule is one step of it:
//
//   kits::AwardRule award{*this};
//   award.tender_supplier_count = control.supplier_count;  // kits::TenderControl, 0..5
//   award.clear_award_values();
//   award.records.start_slot_walk(lines);        // a walk in slot order: block reads
//                                                // (by name: start_subgroup_walk())
//   for (long slot = 1; slot <= lines; ++slot) {
//     award.supply_slot = slot;
//     if (!award.pick_lowest_quote()) continue;  // not requested
//     award.add_quotes_to_supplier_totals();     // the tender result only
//     if (award.best_position == 0) continue;    // no winner
//     ... the program's own line, with award.position_price[award.best_position]
//   }
//   award.records.end_slot_walk();
//   const auto lowest = award.pick_lowest_total(award.all_quotation_totals);
//
// The purchase orders pass over a free catalogue record first and test the
// quantity after the award: pick_lowest_quote_for_order.
#pragma once
#include <array>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"
#include "kits/catalogue/supply_slot_reader.hpp"

namespace kits {

// Where the price search starts, the upper bound of a stored price: a
// price of 999999.99 never wins.
inline constexpr double highest_amount = 999999.99;

// A value per tender position: element p for position p, element 0 unused
// and 0 (the price read for a supply without a winner).
using PositionValues = std::array<double, rec::tender_positions + 1>;

// The lowest supplier total: its position (0 = none) and the total
// (999999.99 when none).
struct LowestTotal {
  int position = 0;
  double total = highest_amount;
};

class AwardRule {
 public:
  explicit AwardRule(common::CommonRoutines& routines) : records(routines), r_(routines) {}

  // ---- Inputs ----
  // Positions examined, 1 to this count; read once before the walk.
  int tender_supplier_count = 0;
  long supply_slot = 0;

  // ---- The award state, read by the caller after each step ----
  PositionValues position_price{};  // guarded and rounded to cents; above the count as they were
  double best_price = highest_amount;
  int best_position = 0;          // 0 = no winner
  double previous_cost = 0;       // last_cost after the guard, not rounded
  double requested_quantity = 0;  // as stored, not rounded

  // The all-quotation totals of the tender result: per position, the sum
  // over every requested supply of its price times the quantity as stored.
  PositionValues all_quotation_totals{};

  // The records of the slot as the step read them (code, unit and
  // description of the supply for the caller's line).
  SupplySlotReader records;

  // The award step for supply_slot: false when the supply is not requested
  // (quantity exactly 0; nothing more is read). Otherwise the catalogue and
  // inventory records are read, the state is filled, and true.
  bool pick_lowest_quote();
  // Step 1 alone: reads the tender line of supply_slot and takes its
  // quantity (a stored value that is not a number counts as 0); true when
  // the supply is requested. For a walk that lists the prices as quoted,
  // without the award.
  bool read_requested_quantity();
  // The purchase orders' step: false for a free catalogue record (nothing
  // more is read) and, after the award, for a supply not requested.
  bool pick_lowest_quote_for_order();
  // The price of `position` in the tender line last read, as the award
  // takes it: guarded and rounded to cents. For a caller that knows the
  // winner already and reads the line again.
  double quoted_price(int position);
  // The award on the records already read: a price or cost outside
  // -999999.99..999999.99, or not a number at all, taken as 0; prices
  // rounded to cents; the lowest non-zero price, the first position on ties.
  void award_quotes();
  // Adds each position's price times the quantity as stored, rounded to
  // cents, to all_quotation_totals (positions 1 to the count).
  void add_quotes_to_supplier_totals();
  // Elements 1 to the count of position_price and all_quotation_totals = 0,
  // before a walk.
  void clear_award_values();
  // The position with the lowest total that is not 0, over positions 1 to
  // the count: the first such total is taken whatever its size, and only a
  // strictly lower one replaces it.
  LowestTotal pick_lowest_total(const PositionValues& totals) const;

 private:
  common::CommonRoutines& r_;
};

}  // namespace kits
