// NEBAZU, the requested quotation report: its printed jobs as golden files
// in both walk orders (with the current cost, and with a line to write a
// price on), the screen and its questions, the cost beyond the bound, the
// quantity masks by size, and a tender with nothing requested.
#include <gtest/gtest.h>

#include "common/records/channels.hpp"
#include "reports/nebazu.hpp"
#include "tests/programs/report_fixture.hpp"
#include "tests/support/golden.hpp"

namespace {

using report_fixture::lines_of;
using report_fixture::page_lengths;
using report_fixture::ReportFixture;
using testing_support::Outcome;
using namespace pc::literals;

TEST(Nebazu, PrintedJobsAsGoldenFiles) {
  struct Case {
    const char* name;
    const char* keys;
    const char* golden;
    std::vector<int> pages;
  };
  // 52 requested supplies in use (the free one and the titles are never
  // listed): 51 on page 1, one on page 2 with the closing lines.
  const std::vector<Case> cases = {
      {"by number with the current cost", "0{Enter}1", "nebazu_by_number_cost.prn", {60, 66}},
      {"by name with a line for the price", "{Enter}01", "nebazu_by_name_no_cost.prn", {60, 66}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    EXPECT_EQ(f.run<reports::Nebazu>(c.keys).kind, Outcome::Kind::KeysExhausted);
    EXPECT_GOLDEN(c.golden, f.printed());
    EXPECT_EQ(page_lengths(f.printed()), c.pages);
    EXPECT_EQ(f.rig.printer.jobs_ended(), 1);
    EXPECT_EQ(f.rig.row(23, 2, 31), " Insumos ordenados por nombre ?");
  }
}

std::string shades(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "░";
  return out;
}

// Row 6 from column 16 to 64: the answer, its word (shades when none), and
// the tender number after "CONCURSO".
std::string row_6(const std::string& answer, const std::string& word, const std::string& number) {
  return answer + "░" + (word.empty() ? shades(6) : word) + shades(26) + "CONCURSO░" + number;
}

TEST(Nebazu, TheScreenAndItsQuestions) {
  struct Case {
    const char* name;
    const char* keys;
    std::string row_6;
    const char* row_8;  // 8,16
    const char* help;   // row 23 from column 2
    int bells;
  };
  const std::vector<Case> cases = {
      {"the order question", "", row_6(" ", "", "      "), " ", " Insumos ordenados por nombre ?", 0},
      {"the cost question after 0", "0", row_6("0", "NUMERO", "C-0042"), " ", " Imprime costo actual ?", 0},
      // The word stays where it stood: only the cells are blanked.
      {"Esc at the cost blanks the cells", "0{Esc}", row_6(" ", "NUMERO", "      "), " ",
       " Insumos ordenados por nombre ?", 0},
      {"an invalid cost answer", "{Enter}9{Enter}", row_6("1", "NOMBRE", "C-0042"), "9", " Imprime costo actual ?", 1},
      {"the printer box refused: the screen again", "{Enter}0{Enter}", row_6(" ", "", "      "), " ",
       " Insumos ordenados por nombre ?", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    ASSERT_EQ(f.run<reports::Nebazu>(c.keys).kind, Outcome::Kind::KeysExhausted);
    const auto& rig = f.rig;
    EXPECT_EQ(rig.row(3, 3, 21), "Cotización solicitada");
    EXPECT_EQ(rig.row(6, 2, 13), "ORDENADO POR ");
    EXPECT_EQ(rig.attr(6, 2), pc::attribute_of(1, 7));
    EXPECT_EQ(rig.row(8, 2, 13), "IMPRIME COSTO");
    EXPECT_EQ(rig.row(6, 16, 49), c.row_6);
    EXPECT_EQ(rig.row(8, 16, 1), c.row_8);
    EXPECT_EQ(rig.row(23, 2, static_cast<int>(std::string(c.help).size())), c.help);
    EXPECT_EQ(rig.keys.bells(), c.bells);
    EXPECT_EQ(f.printed(), "");
  }
}

TEST(Nebazu, TheCellsAndTheTenderNumberInTheirColours) {
  ReportFixture f;
  ASSERT_EQ(f.run<reports::Nebazu>("1").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.attr(6, 16), pc::attribute_of(15, 0));
  EXPECT_EQ(f.rig.attr(6, 59), pc::attribute_of(30, 4));
  EXPECT_EQ(f.rig.attr(8, 16), pc::attribute_of(15, 0));
}

TEST(Nebazu, ATenderWithNothingRequestedPrintsNothing) {
  ReportFixture f;
  f.tender.quantities.clear();
  ASSERT_EQ(f.run<reports::Nebazu>("{Enter}{Enter}1").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.printed(), "");
  EXPECT_EQ(f.rig.row(6, 16, 1), " ");  // the screen painted again
}

TEST(Nebazu, QuantityMasksBySizeAndCostsAtTheBound) {
  ReportFixture f;
  f.tender.quantities = {{f.slot("1010002"), 1500000}, {f.slot("1010003"), 15000000}, {f.slot("1010004"), 999999}};
  f.inventory[static_cast<std::size_t>(f.slot("1010002") - 1)].set(rec::InventoryRecord::last_cost, 999999.99);
  f.inventory[static_cast<std::size_t>(f.slot("1010003") - 1)].set(rec::InventoryRecord::last_cost, -1000000.0);
  ASSERT_EQ(f.run<reports::Nebazu>("0{Enter}1").kind, Outcome::Kind::KeysExhausted);
  const auto lines = lines_of(f.printed());
  ASSERT_GE(lines.size(), 15u);
  const std::string n("\x1b!\0", 3);
  EXPECT_EQ(lines[9].substr(0, 38), n + " 1010002 1500000.0 CAJA 999,999.99 ");
  EXPECT_EQ(lines[10].substr(0, 38), n + " 1010003  15000000 PZA        0.00 ");
  EXPECT_EQ(lines[11].substr(0, 38), n + " 1010004 999999.00 KG        26.13 ");
  // 1,500,000 x 999,999.99 and 999,999 x 26.13: too wide for the mask.
  EXPECT_EQ(lines[12].substr(0, 5), std::string("\x1b!\x08", 3) + "  ");
  EXPECT_EQ(lines[14], "         TOTAL:    3 INSUMOS");
}

}  // namespace
