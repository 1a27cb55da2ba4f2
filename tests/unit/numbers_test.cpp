#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/numbers.hpp"

namespace {

using common::format_mask;

TEST(NumericValue, ReadsTheLeadingNumberOnly) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"53", 53},      {"  42abc", 42},
      {"-7", -7},      {"+8", 8},
      {"12E3", 12},    {"--5", 0},
      {"-", 0},        {"", 0},
      {"abc", 0},      {".", 0},
      {" 1.2.3", 1.2}, {"-.5", -0.5},
      {"0A", 0},       {"1-", 1},
      {"3 4", 3},      {"  -12.75x", -12.75},
      {"0012", 12},    {"999999.99", 999999.99},
  };
  for (const auto& k : cases) EXPECT_EQ(common::numeric_value(k.text), k.value) << '"' << k.text << '"';
}

TEST(NumberText, BlankBeforeUnlessNegativeAndOneAfter) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{53, " 53 "},   {-2, "-2 "},   {0, " 0 "},       {-0.0, " 0 "},
               {120, " 120 "}, {0.5, " .5 "}, {-0.25, "-.25 "}, {1.5, " 1.5 "}};
  for (const auto& k : cases) EXPECT_EQ(common::number_text(k.value), k.text) << k.value;
}

struct MaskCase {
  const char* mask;
  double value;
  const char* shown;
};

TEST(FormatMask, DigitPlacesAndZeros) {
  const MaskCase cases[] = {
      {"###.##", 12.5, " 12.50"},   {"###.##", 0, "  0.00"}, {"###", 0, "  0"},      {"###.##", -0.0, "  0.00"},
      {"###.##", -0.001, "  0.00"},                                                   // rounds to zero: no sign
      {"###.##", -3.5, " -3.50"},   {"###", -12, "-12"},     {"#.##", -0.5, "-.50"},  // zero dropped to fit the sign
      {".##", 0.5, ".50"},          {".##", 0, ".00"},       {"###.", 5, "  5."},    {"######", 123456, "123456"},
  };
  for (const auto& k : cases) EXPECT_EQ(format_mask(k.mask, k.value), k.shown) << k.mask << " " << k.value;
}

TEST(FormatMask, RoundsHalfAwayFromZeroOnTheStoredValue) {
  const MaskCase cases[] = {
      {"###.##", 0.125, "  0.13"},  // exact half
      {"###.##", -0.125, " -0.13"},
      {"#.##", 0.375, "0.38"},
      {"###.##", 2.675, "  2.67"},  // stored just below the half
      {"#.##", 1.005, "1.00"},
      {"#.##", 0.285, "0.28"},
      {"#.#", 1.45, "1.4"},
      {"###.##", -0.005, " -0.01"},  // stored just beyond the half
      {"###", 2.5, "  3"},
      {"###", -2.5, " -3"},
      {"###", 0.5, "  1"},
      {"#.##", 0.999, "1.00"},
      {"###,###.##", 1234.565, "  1,234.57"},
  };
  for (const auto& k : cases) EXPECT_EQ(format_mask(k.mask, k.value), k.shown) << k.mask << " " << k.value;
}

TEST(FormatMask, ThousandsSeparators) {
  const MaskCase cases[] = {
      {"###,###.##", 1234.5, "  1,234.50"},
      {"###,###.##", -1234.5, " -1,234.50"},
      {"###,###.##", 999.0, "    999.00"},
      {"###,###.##", 123456.78, "123,456.78"},
      {"##,###,###.##", 1234567.891, " 1,234,567.89"},
      {"###,###", 1000000 - 1, "999,999"},
      {"###,", 5, "  5,"},  // a comma after the last place is the mask's own text
  };
  for (const auto& k : cases) EXPECT_EQ(format_mask(k.mask, k.value), k.shown) << k.mask << " " << k.value;
}

TEST(FormatMask, TooWideShowsPercentAndTheWholeFigure) {
  const MaskCase cases[] = {
      {"##", 123, "%123"},
      {"##", -12, "%-12"},
      {"##", 99.5, "%100"},  // widened by the rounding
      {"#.##", 9.999, "%10.00"},
      {".##", 1.5, "%1.50"},
      {".##", -0.5, "%-.50"},
      {"###,###.##", 999999.999, "%1,000,000.00"},
      {"###,###.##", -123456.7, "%-123,456.70"},
      {"###", 1e20, "%100000000000000000000"},
  };
  for (const auto& k : cases) EXPECT_EQ(format_mask(k.mask, k.value), k.shown) << k.mask << " " << k.value;
}

// In a cell the figure is cut to its field after its "%": the text is as
// wide as the mask, and a figure that fits is shown as format_mask shows it.
TEST(FormatMaskInCell, CutsTooWideFiguresToTheirFields) {
  const MaskCase cases[] = {
      {"######.##", 50408960.31, "%50408960"},
      {"#,###,###.##", 1800937701.09, "%1,800,937,7"},
      {"#,###,###.##", 1050916.55, "1,050,916.55"},
      {"#,###,###.##", -9999999.99, "%-9,999,999."},
      {"#,###,###.##", -999999.99, " -999,999.99"},
      {"###", -999, "%-9"},
      {"#", 10, "%"},
      {".##", 1.5, "%1."},
      {"###.##", std::nan(""), "%NAN  "},
      {"###.##", -HUGE_VAL, "%-INF "},
      {"###.##", -3.5, " -3.50"},
      {"TOTAL: #### INSUMOS", 123456, "TOTAL: %123 INSUMOS"},
      {"TOTAL: #### INSUMOS", 12, "TOTAL:   12 INSUMOS"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(common::format_mask_in_cell(k.mask, k.value), k.shown) << k.mask << " " << k.value;
    EXPECT_EQ(std::string(k.shown).size(), std::string(k.mask).size()) << k.mask;
  }
  EXPECT_EQ(common::format_mask_in_cell("PROVEEDOR #  #### ", {12, 77777}), "PROVEEDOR %  %777 ");
  EXPECT_EQ(common::format_mask_in_cell("##;", {1, 222, 3}), " 1;%2; 3;");
}

// Five decimals and more scale a large value past 64 bits.
TEST(FormatMask, ManyDecimalsKeepEveryDigitOfLargeValues) {
  const MaskCase cases[] = {
      {".#####", 2e14, "%200000000000000.00000"},
      {"###############.#####", 2e14, "200000000000000.00000"},
      {"###############.#####", -123456789012345.0, "%-123456789012345.00000"},
      {"##############.######", 98765432109876.5, "98765432109876.500000"},
      {"##########.#########", 1844674407.3709552, "1844674407.370955229"},
      {"###,###,###,###,###.#########", 999999999999999.0, "999,999,999,999,999.000000000"},
  };
  for (const auto& k : cases) EXPECT_EQ(format_mask(k.mask, k.value), k.shown) << k.mask << " " << k.value;
}

TEST(FormatMask, LiteralTextAndSeveralFields) {
  EXPECT_EQ(format_mask("HOJA: ###", 7), "HOJA:   7");
  // After the last place a percent sign is the mask's own text, not the mark of a figure that is
  // too wide.
  EXPECT_EQ(format_mask("###.#%", 12.34), " 12.3%");
  EXPECT_EQ(format_mask("TOTAL: #### INSUMOS", 25), "TOTAL:   25 INSUMOS");
  EXPECT_EQ(format_mask("TOTAL: #### INSUMOS ###,###.##", {12, 1500.5}), "TOTAL:   12 INSUMOS   1,500.50");
  EXPECT_EQ(format_mask("#.## y .##", {1.234, 0.456}), "1.23 y .46");
  // Fewer values: the text stops before the first field without one.
  EXPECT_EQ(format_mask("## y ## fin", {1}), " 1 y ");
  // More values: the mask is used again, as PRINT USING does.
  EXPECT_EQ(format_mask("##;", {1, 2, 3}), " 1; 2; 3;");
  // With no field to take a value the text appears once; repeating the mask until the values are
  // used up would not end.
  EXPECT_EQ(format_mask("sin campos", {1}), "sin campos");
}

}  // namespace
