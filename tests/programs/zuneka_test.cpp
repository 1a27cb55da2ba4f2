// ZUNEKA, the quotation report by supplier: one listing per tender position
// (each from page 1, no form feed between them) or one position's listing,
// as golden files in both walk orders; the screen with the supplier's
// quotation header; the position question's refusals; the pause.
#include <gtest/gtest.h>

#include "common/records/channels.hpp"
#include "reports/zuneka.hpp"
#include "tests/programs/report_fixture.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/golden.hpp"

namespace {

using report_fixture::lines_of;
using report_fixture::page_lengths;
using report_fixture::ReportFixture;
using testing_support::count_of;
using testing_support::Outcome;
using namespace pc::literals;

TEST(Zuneka, PrintedJobsAsGoldenFiles) {
  struct Case {
    const char* name;
    const char* keys;
    const char* golden;
    // Lines between form feeds: a listing's first sheet follows the last
    // one's fill with no form feed between them.
    std::vector<int> form_feed_pages;
    std::size_t listings;
  };
  // 52 requested supplies in use: each listing has two sheets; positions 4
  // (a free supplier) and 5 (none) have no listing.
  const std::vector<Case> cases = {
      {"every position by number", "{Enter}01", "zuneka_all_by_number.prn", {60, 126, 126, 66}, 3},
      {"every position by name", "{Enter}11", "zuneka_all_by_name.prn", {60, 126, 126, 66}, 3},
      {"position 2 by name", "2{Enter}1", "zuneka_position_2_by_name.prn", {60, 66}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    EXPECT_EQ(f.run<reports::Zuneka>(c.keys).kind, Outcome::Kind::KeysExhausted);
    EXPECT_GOLDEN(c.golden, f.printed());
    EXPECT_EQ(page_lengths(f.printed()), c.form_feed_pages);
    EXPECT_EQ(count_of(f.printed(), "HOJA:   1"), c.listings);
    EXPECT_EQ(count_of(f.printed(), "HOJA:   2"), c.listings);
    EXPECT_EQ(f.rig.printer.jobs_ended(), 1);
    // Back at the position question.
    EXPECT_EQ(f.rig.row(23, 2, 36), " Posición del proveedor en concurso.");
  }
}

TEST(Zuneka, TheScreenShowsTheSupplierAndItsQuotationHeader) {
  struct Case {
    const char* keys;
    const char* row_7;  // from 7,13
    const char *header_row_9, *header_row_10;
  };
  const std::vector<Case> cases = {
      {"{Enter}", "1░   2░TODOS                                   ", "C-1101", " 30░░░░░░░░░CONF PED ░1"},
      {"3", "3░   4░DISTRIBUIDORA DE LIMPIEZA DEL BAJIO     ", "L-0913", " 15░░░░░░░░░CONF PED ░3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ReportFixture f;
    ASSERT_EQ(f.run<reports::Zuneka>(c.keys).kind, Outcome::Kind::KeysExhausted);
    const auto& rig = f.rig;
    EXPECT_EQ(rig.row(3, 3, 22), "Cotización x proveedor");
    EXPECT_EQ(rig.row(7, 2, 10), "PROVEEDOR ");
    EXPECT_EQ(rig.attr(7, 2), pc::attribute_of(14, 4));
    EXPECT_EQ(rig.row(7, 13, 47), c.row_7);
    EXPECT_EQ(rig.attr(7, 13), pc::attribute_of(30, 4));
    EXPECT_EQ(rig.attr(7, 18), pc::attribute_of(14, 1));
    EXPECT_EQ(rig.attr(7, 20), pc::attribute_of(1, 7));
    EXPECT_EQ(rig.row(7, 61, 15), "CONCURSO░C-0042");
    EXPECT_EQ(rig.attr(7, 70), pc::attribute_of(30, 4));
    EXPECT_EQ(rig.row(9, 2, 10), "COTIZACION");
    EXPECT_EQ(rig.row(9, 13, 6), c.header_row_9);
    EXPECT_EQ(rig.attr(9, 13), pc::attribute_of(1, 7));
    EXPECT_EQ(rig.row(10, 13, 23), c.header_row_10);
    EXPECT_EQ(rig.row(12, 2, 10), "ORDENADO  ");
    // The order question waits.
    EXPECT_EQ(rig.row(23, 2, 31), " Insumos ordenados por nombre ?");
  }
}

// Blank dates show the computer's date, a confirmation outside 1 to 3 shows
// as 1; the supplier file keeps what it held.
TEST(Zuneka, HeaderDefaultsAreShownOnly) {
  ReportFixture f;
  f.write();
  auto suppliers = f.data.read<rec::SupplierRecord>("C:POC007.ZOT");
  auto& s = suppliers.at(2);  // supplier 3, position 2
  s.set(s.quotation_date, "");
  s.set(s.delivery_date, "");
  s.set(s.confirmation, "7");
  f.data.suppliers(suppliers);
  const auto before = f.rig.read_file("POC007.ZOT");
  f.rig.clock.fix({2027, 2, 3});
  ASSERT_EQ(f.run_again<reports::Zuneka>("2").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(9, 35, 6), "270203");
  EXPECT_EQ(f.rig.row(9, 63, 6), "270203");
  EXPECT_EQ(f.rig.row(10, 35, 1), "1");
  EXPECT_EQ(f.rig.read_file("POC007.ZOT"), before);
}

TEST(Zuneka, PositionsThatAreRefused) {
  struct Case {
    const char* name;
    const char* keys;
    int count;       // tender_supplier_count
    int position_1;  // the supplier at position 1
    const char* message;
  };
  const std::vector<Case> cases = {
      {"above the count", "6", 5, 2, "Invalido..."},
      {"above a count of 3", "4", 3, 2, "Invalido..."},
      {"zero", "0", 5, 2, "Invalido..."},
      {"a sign alone", "-", 5, 2, "Invalido..."},
      {"a position without a supplier", "5", 5, 2, "Invalido..."},
      {"a supplier free in the list", "4", 5, 2, "No existe..."},
      {"every position, position 1 free", "{Enter}", 5, 5, "No existe..."},
      {"every position, position 1 beyond the highest", "{Enter}", 5, 9, "Invalido..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    f.supplier_count = c.count;
    f.tender.suppliers[0] = c.position_1 == 9 ? 2 : c.position_1;
    f.write();
    if (c.position_1 == 9) {
      auto control = f.data.read<rec::TenderControlRecord>("C:TOC007.ZOT").at(0);
      control.set(control.tender_supplier, 1, static_cast<std::int16_t>(9));
      f.data.tender_control(control);
    }
    ASSERT_EQ(f.run_again<reports::Zuneka>(c.keys).kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(23, 2, static_cast<int>(std::string(c.message).size())), c.message);
    EXPECT_EQ(f.printed(), "");
  }
}

// "C" at the pause ends only the listing it stops: with a line printed, its
// closing lines and fill follow and the next positions are listed; with
// none, the whole run ends.
TEST(Zuneka, ACancelEndsTheCurrentListingOnly) {
  {
    ReportFixture f;
    ASSERT_EQ(f.run<reports::Zuneka>("{Enter}01{Idle}{Idle}PC").kind, Outcome::Kind::KeysExhausted);
    const std::string& bytes = f.printed();
    EXPECT_EQ(count_of(bytes, "HOJA:   1"), 3u);
    EXPECT_EQ(count_of(bytes, "TOTAL:    1 INSUMOS"), 1u);
    EXPECT_EQ(count_of(bytes, "TOTAL:   52 INSUMOS"), 2u);
    // The cut listing fills its sheet: 9 + 1 + 3 lines and 44 empty ones.
    EXPECT_EQ(page_lengths(bytes), (std::vector<int>{66 + 60, 126, 66}));
  }
  {
    ReportFixture f;
    ASSERT_EQ(f.run<reports::Zuneka>("{Enter}01PC").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.printed(), "");
  }
}

TEST(Zuneka, EscAtTheOrderGoesBackToThePositionAndEscThereToTheMenu) {
  ReportFixture f;
  const Outcome o = f.run<reports::Zuneka>("3{Esc}");
  ASSERT_EQ(o.kind, Outcome::Kind::KeysExhausted);
  // The cells blanked, the position asked again.
  EXPECT_EQ(f.rig.row(7, 13, 3), " ░░");
  EXPECT_EQ(f.rig.row(9, 13, 6), "      ");
  EXPECT_EQ(f.rig.row(9, 35, 6), "aammdd");
  EXPECT_EQ(f.rig.row(23, 2, 36), " Posición del proveedor en concurso.");
  ReportFixture g;
  const Outcome back = g.run<reports::Zuneka>("3{Esc}{Esc}");
  EXPECT_EQ(back.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(back.target, "\\DUVANE\\BETUXA");
  EXPECT_EQ(g.rig.row(23, 2, 19), "FAVOR DE ESPERAR...");
}

// Quantities of every size, and a price beyond the bound, in one listing.
TEST(Zuneka, QuantityMasksBySizeAndAPriceBeyondTheBound) {
  ReportFixture f;
  f.tender.quantities = {{f.slot("1010002"), 1500000},
                         {f.slot("1010003"), 15000000},
                         {f.slot("1010004"), 999999.5},
                         {f.slot("1010005"), 999999},
                         {f.slot("1010006"), 12.25}};
  ReportFixture::price(f.tender.quotations[0], "1010006", 1000000);
  ASSERT_EQ(f.run<reports::Zuneka>("101").kind, Outcome::Kind::KeysExhausted);
  const auto lines = lines_of(f.printed());
  ASSERT_GE(lines.size(), 14u);
  const std::string n("\x1b!\0", 3);
  EXPECT_EQ(lines[9].substr(0, 37), n + " 1010002 1500000.0 CAJA     185.50");
  EXPECT_EQ(lines[10].substr(0, 37), n + " 1010003  15000000 PZA        0.00");
  EXPECT_EQ(lines[11].substr(0, 37), n + " 1010004  999999.5 KG        28.10");
  EXPECT_EQ(lines[12].substr(0, 37), n + " 1010005 999999.00 LT        32.45");
  EXPECT_EQ(lines[13].substr(0, 37), n + " 1010006     12.25 ROLL       0.00");
}

}  // namespace
