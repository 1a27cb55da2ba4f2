// The F9 list window of the request and the capture: 13 lines a page, the
// page wait, an upper-case C that ends it at once, the total after the
// last line.
#include <gtest/gtest.h>

#include "entry/request_list_window.hpp"
#include "kits/files/purchasing_files.hpp"
#include "tests/programs/tender_fixture.hpp"

namespace {

using namespace tender_fixture;

// Thirty requested lines, quantity n on line n, over a catalogue as long.
struct LongRequest {
  TenderFixture f;
  common::CommonRoutines r{f.rig.platform};
  kits::PurchasingFiles files{r};
  LongRequest() {
    std::vector<rec::TenderLineRecord> lines;
    std::vector<rec::SupplyRecord> catalogue;
    for (long slot = 1; slot <= 30; ++slot) {
      auto l = rec::TenderLineRecord::empty();
      l.set(l.requested_quantity, static_cast<double>(slot));
      l.set(l.quoted_price, 3, 2.0);
      lines.push_back(l);
      char code[48];
      std::snprintf(code, sizeof code, "1%02ld%04ld", (slot - 1) / 6 + 1, (slot - 1) % 6 + 1);
      auto s = rec::SupplyRecord::free_slot(code);
      s.set(s.description, "LINEA " + std::to_string(slot));
      s.set(s.purchase_unit, "KG");
      catalogue.push_back(s);
    }
    f.data.tender_lines(lines).catalogue(catalogue);
    f.set_state(r);
    r.shared.group_dimensions = {5, 6, 0, 0, 0, 0};
    files.open_purchasing_files();
    r.open_file<rec::SupplyRecord>(rec::channel::catalogue, "C:INS007.KLN");
  }
};

TEST(RequestListWindow, ThirteenLinesAPageAndTheWaitBeforeTheFourteenth) {
  LongRequest l;
  entry::RequestListWindow list(l.r, entry::RequestListWindow::Shows::Quantities);
  EXPECT_EQ(l.f.rig.run([&] { list.list_supplies(); }, "").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(l.f.rig.row(7, 24, 28), "  1 1010001      1.00 KG   L");
  EXPECT_EQ(l.f.rig.row(19, 24, 28), " 13 1030001     13.00 KG   L");
  EXPECT_EQ(l.f.rig.row(23, 2, 40), " <CR> para continuar   <C> para cancelar");

  LongRequest m;
  entry::RequestListWindow next(m.r, entry::RequestListWindow::Shows::Quantities);
  EXPECT_EQ(m.f.rig.run([&] { next.list_supplies(); }, "x").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(m.f.rig.row(7, 24, 28), " 14 1030002     14.00 KG   L");
  EXPECT_EQ(m.f.rig.row(19, 24, 28), " 26 1050002     26.00 KG   L");

  // The third page: lines 27 to 30 and the total at the last costs (10 n +
  // 0.50 on the fixture's 19 inventory records, 0 past them).
  LongRequest n;
  entry::RequestListWindow last(n.r, entry::RequestListWindow::Shows::Quantities);
  EXPECT_EQ(n.f.rig.run([&] { last.list_supplies(); }, "xx").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(n.f.rig.row(10, 24, 28), " 30 1050006     30.00 KG   L");
  EXPECT_EQ(n.f.rig.row(11, 24, 21), "TOTAL:      24,795.00");
  EXPECT_EQ(n.f.rig.row(12, 24, 54), std::string(54, ' '));
  EXPECT_EQ(n.f.rig.row(23, 2, 38), " Fin de archivo...  <C> para continuar");
  EXPECT_EQ(last.line_count, 30);
}

TEST(RequestListWindow, UpperCaseCAtAPageWaitEndsItAndTheScreenComesBack) {
  LongRequest l;
  l.r.print_at(10, 30, "UNDER THE LIST");
  const auto before = l.f.rig.console.screen().cells;
  entry::RequestListWindow list(l.r, entry::RequestListWindow::Shows::Prices);
  EXPECT_EQ(l.f.rig.run([&] { list.list_supplies(3); }, "C").kind, Outcome::Kind::Returned);
  EXPECT_EQ(l.f.rig.console.screen().cells, before);
  EXPECT_EQ(list.line_count, 13);
  // Position 3's price, 2.00, times quantities 1 to 13.
  EXPECT_EQ(list.total, 182.0);
}

}  // namespace
