// RUGAXE: a registered order shown and deleted; the refusals write nothing.
#include <gtest/gtest.h>

#include "entry/rugaxe.hpp"
#include "tests/programs/tender_fixture.hpp"

namespace {

using namespace tender_fixture;

TEST(Rugaxe, ShowsTheOrderAndOnOneWritesTheEmptyRecordKeepingTheLastFolio) {
  TenderFixture f;
  Outcome out = f.run<entry::Rugaxe>("12{Enter}");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);  // at "<1> baja"
  EXPECT_EQ(f.rig.row(3, 3, 14), "Baja de folios");
  EXPECT_EQ(f.rig.row(7, 2, 11), "FOLIO     ░");
  EXPECT_EQ(f.rig.row(7, 13, 6), "000012");
  EXPECT_EQ(f.rig.row(7, 20, 12), " ░<1> baja░░");
  EXPECT_EQ(f.rig.row(7, 32, 45), "   2░PROVEEDOR NUMERO 2 DE LA LISTA DE PRUEBA");
  EXPECT_EQ(f.rig.row(9, 13, 6), "Q12   ");
  EXPECT_EQ(f.rig.row(9, 27, 16), "FECHA COT░261020");
  EXPECT_EQ(f.rig.row(9, 63, 6), "261105");
  EXPECT_EQ(f.rig.row(10, 13, 3), " 30");
  EXPECT_EQ(f.rig.row(10, 27, 11), "CONF PED ░1");
  EXPECT_EQ(f.rig.row(12, 13, 6), "T-0041");
  EXPECT_EQ(f.rig.attr(12, 13), pc::attribute_of(30, 4));
  EXPECT_EQ(f.rig.row(12, 37, 6), "261015");
  // 12000.125 and 1800.125 each rounded to cents, the half toward zero.
  EXPECT_EQ(f.rig.row(12, 63, 13), "    13,800.24");
  EXPECT_EQ(f.rig.row(23, 2, 53), " Si indica 1, el registro será borrado.  ESC=regresar");

  TenderFixture g;
  out = g.run<entry::Rugaxe>("12{Enter}1{Esc}");
  EXPECT_EQ(out.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(g.order(12).bytes, rec::PurchaseOrderRecord::empty().bytes);
  for (long folio = 1; folio <= max_folios; ++folio)
    if (folio != 12) {
      EXPECT_EQ(g.order(folio).bytes, stored_order(folio).bytes) << folio;
    }
  EXPECT_EQ(g.control().bytes, stored_control().bytes);  // last folio not lowered
  EXPECT_EQ(g.rig.console.bell_count(), 1);
}

TEST(Rugaxe, AnOrderOfADeletedSupplierShowsItsNumberAndABlankName) {
  TenderFixture f;
  ASSERT_EQ(stored_order(3).get(rec::PurchaseOrderRecord::supplier_number), free_supplier);
  const Outcome out = f.run<entry::Rugaxe>("3{Enter}");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(7, 32, 45), "   5░" + std::string(40, ' '));
  EXPECT_EQ(f.rig.row(12, 63, 13), "     3,450.24");
}

// Every refusal shows its message, asks for a folio again from blank cells
// and writes nothing.
TEST(Rugaxe, RefusedFoliosAndAnswersWriteNothing) {
  struct Case {
    const char* script;
    const char* message;  // row 23 while it waits, or "" for none
    float stored_last = static_cast<float>(last_folio);
    float stored_limit = static_cast<float>(max_folios);
  };
  const std::vector<Case> cases = {
      {"0{Enter}", "Invalido... "},
      {"{Enter}", "Invalido... "},
      {"-3{Enter}", "Invalido... "},
      {"13{Enter}", "Invalido... "},          // above the last folio
      {"21{Enter}", "Invalido... ", 25},      // above the folio limit, below a damaged last folio
      {"25{Enter}", "Invalido... ", 30, 30},  // past the order file's 20 records, within a damaged limit
      {"5{Enter}", "No existe..."},           // deleted before
      {"12{Enter}2", ""},
      {"12{Enter}{Enter}", ""},
      {"12{Enter}-", ""},
      {"12{Enter}{Esc}", ""},
  };
  for (const auto& c : cases) {
    TenderFixture f;
    auto control = stored_control();
    control.set(control.last_folio, c.stored_last);
    control.set(control.max_folios, c.stored_limit);
    f.write_control(control);
    Outcome out = f.run<entry::Rugaxe>(c.script);
    EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted) << c.script;
    if (*c.message) {
      EXPECT_EQ(f.rig.row(23, 2, 12), c.message) << c.script;
    }
    for (long folio = 1; folio <= max_folios; ++folio)
      EXPECT_EQ(f.order(folio).bytes, stored_order(folio).bytes) << c.script << " folio " << folio;

    // After the message's key, the folio question again with blank cells.
    TenderFixture g;
    g.write_control(control);
    out = g.run<entry::Rugaxe>(std::string(c.script) + (*c.message ? "x" : ""));
    EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted) << c.script;
    EXPECT_EQ(g.rig.row(23, 2, 33), " Número de folio.  ESC=terminar. ") << c.script;
    EXPECT_EQ(g.rig.row(7, 13, 6), "      ") << c.script;
    EXPECT_EQ(g.rig.row(12, 63, 13), std::string(13, ' ')) << c.script;
    EXPECT_EQ(g.rig.row(9, 37, 14), "aammd░░░░░░░░░") << c.script;
  }
}

}  // namespace
