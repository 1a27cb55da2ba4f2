// POVITA, the requested quotation query: its list against the requested
// quotation report's lines on the same tender (the screen twin), its total
// at previous prices, the page pauses and the empty tender.
#include <gtest/gtest.h>

#include "common/numbers.hpp"
#include "queries/povita.hpp"
#include "reports/nebazu.hpp"
#include "tests/programs/report_fixture.hpp"

namespace {

using report_fixture::lines_of;
using report_fixture::ReportFixture;
using testing_support::Outcome;
using namespace pc::literals;

// Twelve requested supplies: eleven of the first subgroup (one of them free
// in the catalogue) and one whose last cost lies beyond the bound.
void twelve_supplies(ReportFixture& f) {
  auto& q = f.tender.quantities;
  q.resize(11);
  q.push_back({f.slot("1030002"), 15.5});
}

struct Fields {
  std::string code, quantity, unit, cost, description;
  bool operator==(const Fields&) const = default;
};

// A detail line of the report: columns 3, 11, 21, 26 and 37 of the print
// column counter, after ESC "!" 0 (the counter stands at 2 after it).
Fields report_fields(const std::string& line) {
  const std::string text = pc::cp437_to_utf8(line.substr(3));
  const auto at = [&](int col, int width) { return text.substr(static_cast<std::size_t>(col - 2), width); };
  return {at(3, 7), at(11, 9), at(21, 4), at(26, 10), at(37, 40)};
}

// A list line of the query on the screen.
Fields screen_fields(const testing_support::TestRig& rig, int row) {
  return {rig.row(row, 6, 7), rig.row(row, 14, 9), rig.row(row, 24, 4), rig.row(row, 29, 10), rig.row(row, 40, 40)};
}

TEST(Povita, ListsWhatTheRequestedQuotationReportPrints) {
  ReportFixture report;
  twelve_supplies(report);
  ASSERT_EQ(report.run<reports::Nebazu>("0{Enter}1").kind, Outcome::Kind::KeysExhausted);
  std::vector<Fields> printed;
  for (const auto& l : lines_of(report.printed()))
    if (l.rfind(std::string("\x1b!\0 1", 5), 0) == 0) printed.push_back(report_fields(l));
  ASSERT_EQ(printed.size(), 11u);

  ReportFixture query;
  twelve_supplies(query);
  const Outcome o = query.run<queries::Povita>("C");
  EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(o.target, "\\DUVANE\\BETUXA");
  const auto& rig = query.rig;
  EXPECT_EQ(rig.row(3, 3, 21), "Cotización solicitada");
  EXPECT_EQ(rig.row(5, 1, 80), "│No.│ INSUMO│ CANTIDAD│UNID│   COSTO  │         DESCRIPCION DEL INSUMO         │");
  // The query lists the free supply too (it does not look at the status);
  // the report passes it over.
  std::vector<Fields> shown;
  for (int row = 6; row <= 17; ++row) {
    EXPECT_EQ(rig.row(row, 1, 5), "│" + common::format_mask("###", row - 5) + "│") << row;
    if (rig.row(row, 6, 7) != "1010009") shown.push_back(screen_fields(rig, row));
  }
  EXPECT_EQ(shown, printed);
  EXPECT_EQ(rig.row(18, 1, 5), "└───┴");
  // The total at previous prices is the report's cost total.
  std::string total;
  for (const auto& l : lines_of(report.printed()))
    if (l.rfind("\x1b!\x08 ", 0) == 0) total = l;
  ASSERT_GE(total.size(), 13u);
  EXPECT_EQ(rig.row(19, 1, 25), " TOTAL A PRECIO ANTERIOR:");
  EXPECT_EQ(rig.row(19, 26, 13), total.substr(total.size() - 13));
  EXPECT_EQ(rig.attr(19, 26), pc::attribute_of(14, 4));
  EXPECT_EQ(rig.row(19, 61, 15), "CONCURSO C-0042");
  EXPECT_EQ(rig.attr(19, 70), pc::attribute_of(30, 4));
}

// The first wait comes before the 15th call: with 14 supplies, before the
// border; "C" there ends the query without the total.
TEST(Povita, ACapitalCAtAPageWaitGoesBackToTheMenu) {
  ReportFixture f;
  f.tender.quantities.resize(14);
  const Outcome o = f.run<queries::Povita>("C");
  EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(f.rig.row(19, 1, 5), "│ 14│");
  EXPECT_EQ(f.rig.row(20, 1, 80), std::string(80, ' '));
  EXPECT_EQ(f.rig.row(21, 1, 80), std::string(80, ' '));
}

// A cost of -999999.99 needs one place more than "###,###.##": the query
// cuts it to its cell as the report does, and the description and the
// closing bar keep their columns.
TEST(Povita, ACostWiderThanItsCellIsCutAsTheReportCutsIt) {
  const auto one_supply = [](ReportFixture& f) {
    f.tender.quantities.resize(1);
    const auto slot = static_cast<std::size_t>(f.tender.quantities[0].first);
    f.inventory.at(slot - 1).set(rec::InventoryRecord::last_cost, -999999.99);
  };
  ReportFixture report;
  one_supply(report);
  ASSERT_EQ(report.run<reports::Nebazu>("0{Enter}1").kind, Outcome::Kind::KeysExhausted);
  std::vector<Fields> printed;
  for (const auto& l : lines_of(report.printed()))
    if (l.rfind(std::string("\x1b!\0 1", 5), 0) == 0) printed.push_back(report_fields(l));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].cost, "%-999,999.");

  ReportFixture query;
  one_supply(query);
  ASSERT_EQ(query.run<queries::Povita>("").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(screen_fields(query.rig, 6), printed[0]);
  EXPECT_EQ(query.rig.row(6, 39, 1), "│");
  EXPECT_EQ(query.rig.row(6, 80, 1), "│");
  EXPECT_EQ(query.rig.row(7, 1, 5), "└───┴");
}

TEST(Povita, ATenderWithNothingRequested) {
  ReportFixture f;
  f.tender.quantities.clear();
  ASSERT_EQ(f.run<queries::Povita>("x").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(23, 2, 11), "Invalido...");
  EXPECT_EQ(f.rig.row(6, 1, 80), std::string(80, ' '));
  ReportFixture g;
  g.tender.quantities.clear();
  const Outcome o = g.run<queries::Povita>("x{Enter}C");
  EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
  ReportFixture h;
  h.tender.quantities.clear();
  ASSERT_EQ(h.run<queries::Povita>("x{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(h.rig.row(23, 2, 40), " Fin de archivo...   <C> para cancelar. ");
}

}  // namespace
