// The three queries that award show one award: what NUKEMI lists under
// positions 1 to the count adds up to the best option of JEKOTA and of
// MIPOSE, on the same tender, read from their screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "queries/jekota.hpp"
#include "queries/mipose.hpp"
#include "queries/nukemi.hpp"
#include "tests/programs/query_fixture.hpp"

namespace {

using namespace query_fixture;

// The figure that follows `label` on the screen's list rows; none when the
// label is not shown.
std::optional<double> figure_after(const TestRig& rig, const std::string& label, int col, int width) {
  for (int row = 6; row <= 21; ++row) {
    if (rig.row(row, 1, static_cast<int>(label.size())) != label) continue;
    std::string text = rig.row(row, col, width);
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return std::stod(text);
  }
  return std::nullopt;
}

TEST(TenderQueries, TheTotalsToOrderOfEveryPositionAddUpToTheBestOption) {
  for (const int count : {3, 5}) {
    QueryFixture jekota_run{count};
    // JEKOTA's nine lines bring a page pause before its previous cost line.
    (void)jekota_run.run<queries::Jekota>("{Enter}x");
    const auto jekota = figure_after(jekota_run.rig, " TOTAL MEJOR OPCION   :", 28, 10);

    QueryFixture mipose_run{count};
    (void)mipose_run.run<queries::Mipose>("{Enter}");
    const auto mipose = figure_after(mipose_run.rig, " TOTAL MEJOR OPCION   :", 28, 10);

    double to_order = 0;
    int positions_with_lines = 0;
    for (int p = 1; p <= count; ++p) {
      QueryFixture nukemi_run{count};
      (void)nukemi_run.run<queries::Nukemi>(std::to_string(p) + "{Enter}");
      if (const auto total = figure_after(nukemi_run.rig, " TOTAL A ORDENAR:", 26, 13)) {
        to_order += *total;
        ++positions_with_lines;
      }
    }
    ASSERT_TRUE(jekota.has_value()) << count;
    ASSERT_TRUE(mipose.has_value()) << count;
    EXPECT_NEAR(*jekota, to_order, 0.001) << count;
    EXPECT_NEAR(*mipose, to_order, 0.001) << count;
    // The tender gives every query something to add: at count 5 position 3
    // wins nothing, at count 3 each position wins a supply.
    EXPECT_EQ(positions_with_lines, count == 3 ? 3 : 4) << count;
    EXPECT_NE(to_order, 0) << count;
  }
}

}  // namespace
