// The award rule over a small tender: each case is one supply slot with its
// quantity, its five stored prices and its last cost; the award state and
// what the supply adds to the all-quotation totals are checked whole.
#include "kits/tender/award_rule.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/records/channels.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

namespace {

using kits::AwardRule;
using Prices = std::array<double, 5>;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// What position_price holds before a case: a cell the rule leaves alone
// keeps it.
constexpr double kept = 77.77;

std::string code_of(long slot) {
  std::string code = "10" + std::to_string(slot);
  code.insert(2, 7 - code.size(), '0');
  return code;
}

// The three files of a tender of `quantities.size()` slots, opened on their
// channels as a program finds them.
struct TenderFiles {
  testing_support::TestRig rig;
  common::CommonRoutines r{rig.platform};
  fixture::DataFolder data{rig.dir.path(), fixture::company_file_names("C:", "001")};

  struct Slot {
    double quantity;
    Prices prices;
    double last_cost;
    bool free_supply = false;
  };

  explicit TenderFiles(const std::vector<Slot>& slots) {
    std::vector<rec::TenderLineRecord> lines;
    std::vector<rec::SupplyRecord> supplies;
    std::vector<rec::InventoryRecord> inventory;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const auto& s = slots[i];
      auto line = rec::TenderLineRecord::empty();
      line.set(line.requested_quantity, s.quantity);
      for (int p = 1; p <= 5; ++p) line.set(line.quoted_price, p, s.prices[static_cast<std::size_t>(p - 1)]);
      lines.push_back(line);
      rec::SupplyRecord supply{};
      supply.set(supply.supply_code, code_of(static_cast<long>(i + 1)));
      supply.set(supply.status, s.free_supply ? rec::SupplyRecord::free_status : 0);
      supplies.push_back(supply);
      rec::InventoryRecord stock{};
      stock.set(stock.last_cost, s.last_cost);
      inventory.push_back(stock);
    }
    data.tender_lines(lines).catalogue(supplies).inventory(inventory);
    const auto& names = data.names();
    r.open_file<rec::TenderLineRecord>(rec::channel::tender_lines, names.purchasing_file("COC"));
    r.open_file<rec::SupplyRecord>(rec::channel::catalogue, names.catalogue_file());
    r.open_file<rec::InventoryRecord>(rec::channel::inventory, names.inventory_file());
  }
};

void mark(kits::AwardRule& award) {
  award.position_price = {0, kept, kept, kept, kept, kept};
  award.best_price = kept;
  award.best_position = 9;
  award.previous_cost = kept;
  award.all_quotation_totals = {};
}

Prices cells_of(const kits::PositionValues& v) { return {v[1], v[2], v[3], v[4], v[5]}; }

TEST(AwardRule, PickLowestQuoteTable) {
  struct Case {
    const char* name;
    TenderFiles::Slot slot;
    int count;
    bool requested;
    Prices position_price;
    double best_price;
    int best_position;
    double previous_cost;
    Prices added_to_totals;  // by add_quotes_to_supplier_totals
  };
  const std::vector<Case> cases = {
      {"the lowest price wins",
       {2, {12.5, 10.2, 11, 0, 30}, 9.5},
       5,
       true,
       {12.5, 10.2, 11, 0, 30},
       10.2,
       2,
       9.5,
       {25, 20.4, 22, 0, 60}},
      {"a tie goes to the first position, a later equal price never replaces it",
       {1, {0, 8, 9, 8, 8}, 0},
       5,
       true,
       {0, 8, 9, 8, 8},
       8,
       2,
       0,
       {0, 8, 9, 8, 8}},
      {"a price of exactly 999999.99 never wins; a cost of 999999.99 stays",
       {1, {999999.99, 0, 0, 0, 0}, 999999.99},
       5,
       true,
       {999999.99, 0, 0, 0, 0},
       999999.99,
       0,
       999999.99,
       {999999.99, 0, 0, 0, 0}},
      {"a price that rounds to 999999.99 never wins",
       {1, {0, 999999.986, 0, 0, 0}, 3},
       5,
       true,
       {0, 999999.99, 0, 0, 0},
       999999.99,
       0,
       3,
       {0, 999999.99, 0, 0, 0}},
      {"beyond the bounds is 0, the bounds themselves stay; a cost above them is 0",
       {1, {1000000, -1000000, 999999.99, -999999.99, 5}, 1000000},
       5,
       true,
       {0, 0, 999999.99, -999999.99, 5},
       -999999.99,
       4,
       0,
       {0, 0, 999999.99, -999999.99, 5}},
      {"a negative price is lower than every positive one",
       {3, {5, -0.01, 3, 0, 0}, 1},
       5,
       true,
       {5, -0.01, 3, 0, 0},
       -0.01,
       2,
       1,
       {15, -0.03, 9, 0, 0}},
      {"less than half a cent rounds to 0 and is not quoted",
       {1, {0.004, -0.004, 0.006, 0, 0}, 0},
       5,
       true,
       {0, 0, 0.01, 0, 0},
       0.01,
       3,
       0,
       {0, 0, 0.01, 0, 0}},
      {"exact half cents go toward zero, more than half away from it",
       {1, {0.125, -0.125, 1.005, 10.1251, 0}, 0},
       5,
       true,
       {0.12, -0.12, 1.00, 10.13, 0},
       -0.12,
       2,
       0,
       {0.12, -0.12, 1.00, 10.13, 0}},
      {"a count of 0 examines no position",
       {1, {1, 2, 3, 4, 5}, 6},
       0,
       true,
       {kept, kept, kept, kept, kept},
       999999.99,
       0,
       6,
       {0, 0, 0, 0, 0}},
      {"positions above the count are ignored, even the lowest",
       {1, {9, 8, 7, 1, 0.5}, 0},
       3,
       true,
       {9, 8, 7, kept, kept},
       7,
       3,
       0,
       {9, 8, 7, 0, 0}},
      {"a real that is not a number, or infinite, counts as 0",
       {1, {nan, inf, -inf, 4, 0}, nan},
       5,
       true,
       {0, 0, 0, 4, 0},
       4,
       4,
       0,
       {0, 0, 0, 4, 0}},
      {"a quantity of 0 is not requested: nothing else is read",
       {0, {1, 2, 3, 4, 5}, 6},
       5,
       false,
       {kept, kept, kept, kept, kept},
       kept,
       9,
       kept,
       {0, 0, 0, 0, 0}},
      {"a quantity that is not a number is no quantity",
       {nan, {1, 2, 3, 4, 5}, 6},
       5,
       false,
       {kept, kept, kept, kept, kept},
       kept,
       9,
       kept,
       {0, 0, 0, 0, 0}},
      {"a negative quantity is requested; quantity and cost as stored",
       {-2.5, {4, 0, 0, 0, 0}, 12.345},
       1,
       true,
       {4, kept, kept, kept, kept},
       4,
       1,
       12.345,
       {-10, 0, 0, 0, 0}},
      {"the all-quotation totals multiply by the quantity as stored",
       {1.004, {10, 0.5, 2, 0, 0}, 0},
       2,
       true,
       {10, 0.5, kept, kept, kept},
       0.5,
       2,
       0,
       {10.04, 0.5, 0, 0, 0}},
  };
  std::vector<TenderFiles::Slot> slots;
  for (const auto& c : cases) slots.push_back(c.slot);
  TenderFiles files{slots};
  kits::AwardRule award{files.r};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    mark(award);
    award.tender_supplier_count = c.count;
    award.supply_slot = static_cast<long>(i + 1);
    ASSERT_EQ(award.pick_lowest_quote(), c.requested);
    EXPECT_EQ(cells_of(award.position_price), c.position_price);
    EXPECT_EQ(award.position_price[0], 0);
    EXPECT_EQ(award.best_price, c.best_price);
    EXPECT_EQ(award.best_position, c.best_position);
    EXPECT_EQ(award.previous_cost, c.previous_cost);
    if (!c.requested) continue;
    EXPECT_EQ(award.records.supply.get(award.records.supply.supply_code), code_of(award.supply_slot));
    award.add_quotes_to_supplier_totals();
    EXPECT_EQ(cells_of(award.all_quotation_totals), c.added_to_totals);
  }
}

// Decision on totals: no sentinel; the first total that is not 0 is taken
// whatever its size, and only a strictly lower one replaces it.
TEST(AwardRule, PickLowestTotalTable) {
  struct Case {
    const char* name;
    Prices totals;
    int count;
    int position;
    double total;
  };
  const std::vector<Case> cases = {
      {"no total at all: none, and 999999.99 to show", {0, 0, 0, 0, 0}, 5, 0, 999999.99},
      {"totals above 999,999.99 can be the lowest", {1500000, 0, 2000000, 0, 0}, 5, 1, 1500000},
      {"a total of exactly 999,999.99 can be the lowest", {0, 999999.99, 0, 0, 0}, 5, 2, 999999.99},
      {"0 is passed over, a tie goes to the first", {0, 50, 30, 30, 0}, 5, 3, 30},
      {"a negative total is the lowest", {12, -5, 3, 0, 0}, 5, 2, -5},
      {"positions above the count are not searched", {0, 30, 20, 20, 10}, 4, 3, 20},
      {"a count of 0 finds none", {10, 20, 30, 40, 50}, 0, 0, 999999.99},
  };
  testing_support::TestRig rig;
  common::CommonRoutines r{rig.platform};
  kits::AwardRule award{r};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    award.tender_supplier_count = c.count;
    const kits::PositionValues totals{0, c.totals[0], c.totals[1], c.totals[2], c.totals[3], c.totals[4]};
    const auto lowest = award.pick_lowest_total(totals);
    EXPECT_EQ(lowest.position, c.position);
    EXPECT_EQ(lowest.total, c.total);
  }
}

// The purchase orders pass over a free catalogue record before anything
// else and test the quantity after the award; the queries and reports award
// a free record like any other.
TEST(AwardRule, OrderWalkPassesOverFreeSupplies) {
  TenderFiles files{{
      {4, {3, 2, 0, 0, 0}, 1, true},   // free, requested
      {0, {3, 2, 0, 0, 0}, 1, false},  // in use, not requested
      {4, {3, 2, 0, 0, 0}, 1, false},  // in use, requested
  }};
  kits::AwardRule award{files.r};
  award.tender_supplier_count = 2;

  award.supply_slot = 1;
  award.requested_quantity = kept;
  mark(award);
  EXPECT_FALSE(award.pick_lowest_quote_for_order());
  EXPECT_EQ(award.requested_quantity, kept);  // the tender line was not read
  EXPECT_EQ(award.best_position, 9);
  EXPECT_TRUE(award.pick_lowest_quote());
  EXPECT_EQ(award.best_position, 2);

  award.supply_slot = 2;
  EXPECT_FALSE(award.pick_lowest_quote_for_order());
  EXPECT_FALSE(award.pick_lowest_quote());

  award.supply_slot = 3;
  mark(award);
  EXPECT_TRUE(award.pick_lowest_quote_for_order());
  EXPECT_EQ(award.requested_quantity, 4);
  EXPECT_EQ(award.best_position, 2);
  EXPECT_EQ(award.best_price, 2);
  EXPECT_EQ(award.previous_cost, 1);
}

// The totals of a walk add up supply after supply; clearing them before a
// walk starts it from 0 and leaves the positions above the count alone.
TEST(AwardRule, WalkAddsEveryRequestedSupplyToTheTotals) {
  TenderFiles files{{
      {2, {1.25, 0, 3, 9, 9}, 0},
      {0, {100, 100, 100, 9, 9}, 0},  // not requested: adds nothing
      {1, {0, 0, 0, 9, 9}, 0},        // no winner: still goes in
      {3, {0.5, 2, 999999.99, 9, 9}, 0},
  }};
  kits::AwardRule award{files.r};
  award.tender_supplier_count = 3;
  award.all_quotation_totals = {0, 50, 50, 50, 50, 50};
  award.clear_award_values();
  EXPECT_EQ(cells_of(award.all_quotation_totals), (Prices{0, 0, 0, 50, 50}));
  std::vector<int> winners;
  for (long slot = 1; slot <= 4; ++slot) {
    award.supply_slot = slot;
    if (!award.pick_lowest_quote()) continue;
    award.add_quotes_to_supplier_totals();
    winners.push_back(award.best_position);
  }
  EXPECT_EQ(winners, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(cells_of(award.all_quotation_totals), (Prices{4, 6, 6 + 2999999.97, 50, 50}));
}

// The count comes from the tender control reader, which keeps it within the
// five positions; a larger one is a program fault, refused before any byte
// past the arrays is read.
TEST(AwardRule, CountAboveFivePositionsIsRefused) {
  TenderFiles files{{{1, {1, 2, 3, 4, 5}, 0}}};
  kits::AwardRule award{files.r};
  award.tender_supplier_count = 7;
  award.supply_slot = 1;
  EXPECT_THROW(award.pick_lowest_quote(), std::out_of_range);
  EXPECT_THROW(award.clear_award_values(), std::out_of_range);
  EXPECT_THROW((void)award.pick_lowest_total(award.all_quotation_totals), std::out_of_range);
}

}  // namespace
