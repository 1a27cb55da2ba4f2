// The tender totals over two supplies set in the award state: one won by
// position 1 of a count of 2 that quotes a third price too, one without a
// winner. The quantity, the previous cost and every product are rounded to
// cents as they are added; positions above the count add nothing.
#include "kits/tender/tender_totals.hpp"

#include <gtest/gtest.h>

#include "tests/support/harness.hpp"

namespace {

struct Supply {
  double requested_quantity;
  kits::PositionValues prices;
  int best_position;
  double previous_cost;
  double shown_quantity;  // what add_supply returns
};

const Supply supplies[] = {
    {10.334, {0, 0.25, 1.00, 3.00, 0, 0}, 1, 1.004, 10.33},
    {2, {0, 0, 0, 0, 0, 0}, 0, 2.50, 2},
};

void add_supplies(kits::AwardRule& award, kits::TenderTotals& totals, bool winners_only) {
  award.tender_supplier_count = 2;
  for (const Supply& s : supplies) {
    award.requested_quantity = s.requested_quantity;
    award.position_price = s.prices;
    award.best_position = s.best_position;
    award.previous_cost = s.previous_cost;
    EXPECT_DOUBLE_EQ(totals.add_supply(award, winners_only), s.shown_quantity);
  }
}

void expect_values(const kits::PositionValues& got, const kits::PositionValues& want) {
  for (std::size_t p = 0; p < want.size(); ++p) EXPECT_DOUBLE_EQ(got.at(p), want.at(p)) << p;
}

TEST(TenderTotals, TheComparisonAddsEachPositionTheResultTheWinnersAmount) {
  struct Case {
    const char* name;
    bool winners_only;
    kits::PositionValues won, positions;
  };
  // 0.25 x 10.33 = 2.5825 and 1.00 x 10.33; position 3 is past the count.
  const Case cases[] = {
      {"the comparison", false, {0, 0, 0, 0, 0, 0}, {0, 2.58, 10.33, 0, 0, 0}},
      {"the result", true, {0, 2.58, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
  };
  testing_support::TestRig rig;
  common::CommonRoutines r{rig.platform};
  kits::AwardRule award{r};
  kits::TenderTotals totals{r};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    totals.clear();
    add_supplies(award, totals, c.winners_only);
    expect_values(totals.won, c.won);
    expect_values(totals.positions, c.positions);
    EXPECT_DOUBLE_EQ(totals.best_option, 2.58);
    // 1.00 x 10.33 + 2.50 x 2: the cost is rounded before the product.
    EXPECT_DOUBLE_EQ(totals.previous_cost, 15.33);
  }
  totals.clear();
  expect_values(totals.won, {0, 0, 0, 0, 0, 0});
  EXPECT_DOUBLE_EQ(totals.best_option, 0);
  EXPECT_DOUBLE_EQ(totals.previous_cost, 0);
}

}  // namespace
