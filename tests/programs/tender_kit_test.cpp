// The pieces the tender programs, the order programs and the queries share:
// the tender control reader, the tender-supplier box, the header cells and
// format_folio.
#include <gtest/gtest.h>

#include <filesystem>

#include "entry/dabuke.hpp"
#include "entry/zepalu.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/orders/order_header_cells.hpp"
#include "kits/tender/tender_control.hpp"
#include "kits/tender/tender_supplier_box.hpp"
#include "kits/tender/tender_suppliers.hpp"
#include "platform/console.hpp"
#include "platform/errors.hpp"
#include "tests/programs/tender_fixture.hpp"

namespace {

using namespace tender_fixture;
using pc::attribute_of;

// The common routines of a program of the fixture's company, its purchasing
// files open.
struct Routines {
  explicit Routines(TenderFixture& f) : r(f.rig.platform), files(r) {
    f.set_state(r);
    files.open_purchasing_files();
  }
  common::CommonRoutines r;
  kits::PurchasingFiles files;
};

TEST(TenderControl, StoredCountIsClampedAndPositionsAboveFiveAreNeverInTheTender) {
  struct Case {
    std::int16_t stored;
    int count;
    std::vector<double> in, out;
  };
  const std::vector<Case> cases = {
      {5, 5, {1, 3, 5}, {0, 6, 9, -1, 0.5}},
      {3, 3, {1, 2, 3}, {0, 4, 5}},
      {0, 0, {}, {0, 1, 5}},
      {-4, 0, {}, {-4, 0, 1}},
      {9, 5, {1, 5}, {6, 7, 9}},
      {32767, 5, {5}, {6, 9}},
  };
  for (const auto& c : cases) {
    TenderFixture f;
    auto stored = stored_control();
    stored.set(stored.tender_supplier_count, c.stored);
    f.write_control(stored);
    Routines routines(f);
    kits::TenderControl control(routines.r);
    control.read_tender_control();
    EXPECT_EQ(control.supplier_count, c.count) << c.stored;
    for (double p : c.in) EXPECT_TRUE(control.in_tender(p)) << c.stored << " position " << p;
    for (double p : c.out) EXPECT_FALSE(control.in_tender(p)) << c.stored << " position " << p;
    // The reader clamps; the record keeps what the file holds.
    EXPECT_EQ(control.record.get(control.record.tender_supplier_count), c.stored);
  }
  EXPECT_FALSE(kits::TenderControl::position_in(6, 9));
  EXPECT_TRUE(kits::TenderControl::position_in(2, 2));
  EXPECT_FALSE(kits::TenderControl::position_in(3, 2));
}

TEST(TenderControl, UpdateReadsTheRecordAfreshSoAnotherWriterIsNotUndone) {
  TenderFixture f;
  Routines routines(f);
  kits::TenderControl control(routines.r);
  control.read_tender_control();
  // Another clerk registers folios meanwhile.
  auto by_other = stored_control();
  by_other.set(by_other.last_folio, 15);
  f.write_in_place("TOC007.ZOT", 1, by_other);

  // Meanwhile no other copy can hold the record (an open file of its own
  // stands for one).
  pc::RecordFiles other{f.rig.settings};
  ASSERT_EQ(other.open(rec::channel::tender_control, "C:TOC007.ZOT", 256), 0);
  int others_lock = -1;
  control.update_tender_control([&](rec::TenderControlRecord& c) {
    c.set(c.tender_supplier, 2, 8);
    others_lock = other.lock_record(rec::channel::tender_control, 1);
  });
  EXPECT_EQ(others_lock, pc::err::permission_denied);
  EXPECT_EQ(other.lock_record(rec::channel::tender_control, 1), 0);  // let go after the write
  auto want = by_other;
  want.set(want.tender_supplier, 2, 8);
  EXPECT_EQ(f.control().bytes, want.bytes);
  EXPECT_EQ(control.record.bytes, want.bytes);
  EXPECT_EQ(control.supplier_at(2), 8);
}

// Box rows 12 to 20, columns 40 to 78, as the fixture shows it: positions 3
// (above the highest number) and 4 (free in the list) and an empty one show 0.
TEST(TenderSupplierBox, ListsAllFivePositionsAsTheFilesHoldThem) {
  TenderFixture f;
  auto c = stored_control();
  c.set(c.tender_supplier, 1, 3);
  c.set(c.tender_supplier, 2, 0);
  c.set(c.tender_supplier, 3, 9);
  c.set(c.tender_supplier, 4, free_supplier);
  c.set(c.tender_supplier, 5, 8);
  c.set(c.tender_supplier_count, 2);  // the box lists every position anyway
  f.write_control(c);
  Routines routines(f);
  kits::TenderSupplierBox box(routines.r);
  routines.r.set_color(2, 3);
  routines.r.print_at(15, 45, "UNDER THE BOX");
  const auto before = f.rig.console.screen().cells;
  box.show_tender_supplier_box();

  const std::vector<std::string> want = {
      "┌─────────────────────────────────────┐", "│       PROVEEDORES EN CONCURSO       │",
      "├─┬───────────────────────────────────┤", "│1│   3 PROVEEDOR NUMERO 3 DE LA LISTA│",
      "│2│   0" + std::string(31, ' ') + "│",    "│3│   0" + std::string(31, ' ') + "│",
      "│4│   0" + std::string(31, ' ') + "│",    "│5│   8 PROVEEDOR NUMERO 8 DE LA LISTA│",
      "└─┴───────────────────────────────────┘"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(f.rig.row(12 + i, 40, 39), want[static_cast<std::size_t>(i)]) << 12 + i;
  EXPECT_EQ(f.rig.attr(12, 40), attribute_of(14, 4));
  EXPECT_EQ(f.rig.attr(15, 41), attribute_of(14, 4));  // the position
  EXPECT_EQ(f.rig.attr(15, 42), attribute_of(14, 4));  // its bar
  EXPECT_EQ(f.rig.attr(15, 46), attribute_of(14, 1));  // the number
  EXPECT_EQ(f.rig.attr(15, 48), attribute_of(14, 1));  // the name
  EXPECT_EQ(f.rig.attr(15, 78), attribute_of(14, 4));
  EXPECT_EQ(f.rig.console.foreground(), 15);
  EXPECT_EQ(f.rig.console.background(), 0);

  box.hide_tender_supplier_box();
  EXPECT_EQ(f.rig.console.screen().cells, before);
  // Nothing written.
  EXPECT_EQ(f.control().bytes, c.bytes);
}

// A supplier list shorter than supplier_limit: a read past its end gives
// zero bytes, which would pass for status 0, while the supplier file may
// still hold a name there. Such a number is not in use: the box shows
// position 5's supplier 7 as 0, and a question refuses it.
TEST(TenderSuppliers, ANumberPastTheEndOfTheSupplierListIsNotInUse) {
  const auto cut_list = [](TenderFixture& f) {
    std::filesystem::resize_file(f.rig.path("PRV007.ZOT"), 6 * rec::SupplierStatusRecord::size);
  };
  TenderFixture f;
  cut_list(f);
  Routines routines(f);
  kits::TenderSuppliers suppliers(routines.r);
  EXPECT_TRUE(suppliers.in_use(6, supplier_limit));
  EXPECT_FALSE(suppliers.in_use(7, supplier_limit));
  EXPECT_FALSE(suppliers.in_use(8, supplier_limit));
  kits::TenderSupplierBox box(routines.r);
  box.show_tender_supplier_box();
  EXPECT_EQ(f.rig.row(19, 40, 39), "│5│   0" + std::string(31, ' ') + "│");

  TenderFixture g;
  cut_list(g);
  const Outcome out = g.run<entry::Dabuke>(
      "{Enter}1"
      "7{Enter}");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(g.rig.row(23, 2, 12), "No existe...");
  EXPECT_EQ(g.control().bytes, stored_control().bytes);
}

TEST(TenderSupplierBox, StandaloneLayoutWithNoFileShowsEveryPositionEmpty) {
  TestRig rig;
  common::CommonRoutines r(rig.platform);
  kits::TenderSupplierBox box(r, kits::TenderSupplierBox::Layout::Standalone);
  box.draw_standalone_box();
  EXPECT_EQ(rig.row(6, 40, 39), "┌─────────────────────────────────────┐");
  for (int p = 1; p <= 5; ++p)
    EXPECT_EQ(rig.row(6 + p, 40, 39), "│" + std::to_string(p) + "    0 " + std::string(30, ' ') + "│") << p;
  EXPECT_EQ(rig.row(12, 40, 39), "└─────────────────────────────────────┘");
  EXPECT_EQ(rig.row(13, 40, 39), std::string(39, ' '));
  // In the colour in force: it has none of its own.
  EXPECT_EQ(rig.attr(7, 41), attribute_of(7, 0));
  EXPECT_EQ(rig.attr(7, 48), attribute_of(7, 0));
}

TEST(OrderHeaderCells, EachRoutinePaintsItsCellAndEndsInBrightOnBlack) {
  using Cells = kits::OrderHeaderCells;
  struct Case {
    const char* name;
    void (Cells::*routine)();
    int row, col;
    std::string text;
    int fg, bg;
    int shade_col, shades;  // the shaded part after it, in 7 on 0
  };
  const std::vector<Case> cases = {
      {"quotation", &Cells::blank_order_quotation_cell, 9, 13, "      ", 1, 7, 0, 0},
      {"quotation date 35", &Cells::blank_order_quotation_date_cell_35, 9, 35, "aammdd", 1, 7, 42, 9},
      {"delivery date", &Cells::blank_order_delivery_date_cell, 9, 63, "aammdd", 1, 7, 70, 9},
      {"payment terms", &Cells::blank_order_payment_terms_cell, 10, 13, "   ", 1, 7, 0, 0},
      {"confirmation 35", &Cells::blank_order_confirmation_cell_35, 10, 35, " ", 1, 7, 0, 0},
      {"quotation date 37", &Cells::blank_order_quotation_date_cell, 9, 37, "aammd", 1, 7, 42, 9},
      {"confirmation 37", &Cells::blank_order_confirmation_cell, 10, 37, " ", 1, 7, 0, 0},
      {"position", &Cells::paint_position_cell, 7, 13, " ", 14, 4, 15, 62},
      {"capture position", &Cells::paint_capture_position_cell, 7, 13, " ", 14, 4, 15, 55},
      {"line unit", &Cells::blank_line_unit_cell, 15, 23, "    ", 14, 4, 0, 0},
      {"line cost", &Cells::blank_line_cost_cell, 15, 28, std::string(10, ' '), 14, 4, 0, 0},
      {"line date", &Cells::blank_line_date_cell, 15, 39, std::string(6, ' '), 14, 4, 0, 0},
      {"line description", &Cells::blank_line_description_cell, 15, 46, std::string(32, ' '), 14, 4, 0, 0},
  };
  for (const auto& c : cases) {
    TestRig rig;
    common::CommonRoutines r(rig.platform);
    r.set_color(2, 3);
    for (int row = 1; row <= 25; ++row) r.print_at(row, 1, std::string(80, 'x'));
    Cells cells(r);
    (cells.*c.routine)();
    const int width = static_cast<int>(c.text.size());
    EXPECT_EQ(rig.row(c.row, c.col, width), c.text) << c.name;
    EXPECT_EQ(rig.attr(c.row, c.col), attribute_of(c.fg, c.bg)) << c.name;
    EXPECT_EQ(rig.row(c.row, c.col - 1, 1), "x") << c.name;  // nothing before the cell
    if (c.shades > 0) {
      std::string shades;
      for (int i = 0; i < c.shades; ++i) shades += "░";
      EXPECT_EQ(rig.row(c.row, c.shade_col, c.shades), shades) << c.name;
      EXPECT_EQ(rig.attr(c.row, c.shade_col + c.shades - 1), attribute_of(7, 0)) << c.name;
      EXPECT_EQ(rig.row(c.row, c.shade_col + c.shades, 1), "x") << c.name;
    } else {
      EXPECT_EQ(rig.row(c.row, c.col + width, 1), "x") << c.name;
    }
    EXPECT_EQ(rig.console.foreground(), 15) << c.name;
    EXPECT_EQ(rig.console.background(), 0) << c.name;
  }
}

TEST(OrderHeaderCells, QuotationHeaderCellsBlankThePositionAndTheFiveHeaderCells) {
  TestRig rig;
  common::CommonRoutines r(rig.platform);
  for (int row = 1; row <= 25; ++row) r.print_at(row, 1, std::string(80, 'x'));
  kits::OrderHeaderCells cells(r);
  cells.blank_quotation_header_cells();
  std::string shades62;
  for (int i = 0; i < 62; ++i) shades62 += "░";
  EXPECT_EQ(rig.row(7, 12, 66), "x " + std::string("x") + shades62 + "x");
  EXPECT_EQ(rig.row(9, 13, 6), "      ");
  EXPECT_EQ(rig.row(9, 35, 16), "aammddx░░░░░░░░░");
  EXPECT_EQ(rig.row(9, 63, 16), "aammddx░░░░░░░░░");
  EXPECT_EQ(rig.row(10, 12, 5), "x   x");
  EXPECT_EQ(rig.row(10, 34, 3), "x x");
  EXPECT_EQ(cells.date_words("261218"), "18-Dic-26");
  EXPECT_EQ(cells.date_words("260101"), "01-Ene-26");
}

TEST(FormatFolio, SixDigitsWithLeadingZerosAndTheFirstSixOfLongerOnes) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "000000"},      {5, "000005"},       {12, "000012"},       {1234, "001234"},   {10000, "010000"},
      {123456, "123456"}, {1234567, "123456"}, {12345678, "123456"}, {999999, "999999"},
  };
  for (const auto& [folio, text] : cases) EXPECT_EQ(kits::format_folio(folio), text) << folio;
}

}  // namespace

namespace {

// Started by hand: no state, no file; the box with every position empty,
// one key, and the end to the operating system.
TEST(Zepalu, DrawsTheStandaloneBoxWaitsForAKeyAndEndsWithNoFileOpened) {
  testing_support::TestRig rig;
  entry::Zepalu zepalu(rig.platform);
  // With no key to read the run stops at the wait, so the box is still on the screen for the
  // checks that follow.
  EXPECT_EQ(rig.run(zepalu, "").kind, testing_support::Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.row(7, 40, 39), "│1    0" + std::string(31, ' ') + "│");
  EXPECT_EQ(rig.row(11, 40, 39), "│5    0" + std::string(31, ' ') + "│");
  // A second rig runs the program to its end, with one key typed.
  testing_support::TestRig rig2;
  entry::Zepalu again(rig2.platform);
  EXPECT_EQ(rig2.run(again, "x").kind, testing_support::Outcome::Kind::EndToOs);
  EXPECT_TRUE(rig2.files.open_channels().empty());
  // The directory is checked besides the channels, since a file created and closed again would
  // leave no channel open.
  EXPECT_TRUE(std::filesystem::is_empty(rig2.dir.path()));
}

}  // namespace
