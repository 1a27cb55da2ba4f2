// The supply line tables: each case prints one table's columns for one
// supply and checks the bytes whole, with the masks that widen with their
// figure at their bounds and a fixed mask that cuts a figure to its cell.
#include "reports/supply_columns.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.hpp"

namespace {

using reports::SupplyColumn;
using reports::SupplyField;

rec::SupplyRecord supply() {
  rec::SupplyRecord s = rec::SupplyRecord::free_slot("1010002");
  s.set(s.status, 0);
  // 45 characters: the line takes the first 40.
  s.set(s.description, "TORNILLO CABEZA HEXAGONAL 1/4 X 2 PULGADA");
  s.set(s.purchase_unit, "PZA");
  return s;
}

constexpr SupplyColumn texts[] = {
    {3, SupplyField::code},
    {11, SupplyField::price_to_write},
    {22, SupplyField::unit},
    {28, SupplyField::description},
};
constexpr SupplyColumn widening[] = {{1, SupplyField::quantity}, {11, SupplyField::price}, {22, SupplyField::code}};
constexpr SupplyColumn fixed[] = {{1, SupplyField::quantity, "######.##"}, {11, SupplyField::price, "###.##"}};

TEST(SupplyColumns, LinesOfATable) {
  struct Case {
    const char* name;
    std::span<const SupplyColumn> columns;
    reports::SupplyLineValues values;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"the texts, the description cut to 40",
       texts,
       {},
       "  1010002 __________ PZA   TORNILLO CABEZA HEXAGONAL 1/4 X 2 PULGAD"},
      {"two decimals up to 999999", widening, {999999, 999999}, "999999.00 999,999.00 1010002"},
      {"one above 999999", widening, {999999.5, 1000000.4}, " 999999.5 1000000.4  1010002"},
      {"none above 9999999", widening, {10000000, 12345678}, " 10000000  12345678  1010002"},
      {"a fixed mask keeps its cell", fixed, {1234567.5, 1234.5}, "%1234567. %1234."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestRig rig;
    common::CommonRoutines r{rig.platform};
    common::PrintLine line{r};
    reports::print_supply_columns(line, c.columns, supply(), c.values);
    EXPECT_EQ(line.bytes(), c.bytes);
  }
}

}  // namespace
