// TAMEZU: the request's clearing, the reference and date, the quantities
// written at once, the refusals, the F9 list, and the F10 child after which
// the catalogue is read afresh.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/text.hpp"
#include "entry/tamezu.hpp"
#include "tests/programs/tender_fixture.hpp"

namespace {

using namespace tender_fixture;

// The bytes every test compares: the stored line with the request fields
// as given.
rec::TenderLineRecord requested(long slot, std::string_view number, std::string_view date, double quantity) {
  auto l = stored_line(slot);
  l.set(l.tender_number, number);
  l.set(l.tender_date, date);
  l.set(l.requested_quantity, quantity);
  return l;
}

// The help line without its trailing blanks.
std::string help_line(const TestRig& rig) { return common::trim_right(rig.row(23, 2, 78)); }

void expect_lines_as_stored(TenderFixture& f, const std::string& why, long except = 0) {
  for (long slot = 1; slot <= group_one_slots; ++slot)
    if (slot != except) {
      EXPECT_EQ(f.line(slot).bytes, stored_line(slot).bytes) << why << " slot " << slot;
    }
}

TEST(Tamezu, ScreenAndStartQuestion) {
  TenderFixture f;
  const Outcome out = f.run<entry::Tamezu>("");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(3, 3, 15), "Orden de compra");
  EXPECT_EQ(f.rig.row(7, 2, 12), "INICIAR   ░ ");
  EXPECT_EQ(f.rig.attr(7, 13), pc::attribute_of(14, 4));
  EXPECT_EQ(f.rig.row(9, 2, 18), "CONCURSO  ░      ░");
  EXPECT_EQ(f.rig.attr(9, 13), pc::attribute_of(1, 7));
  EXPECT_EQ(f.rig.row(10, 2, 30), "FECHA     ░aammdd░░░░░░░░░░░░░");
  EXPECT_EQ(f.rig.row(13, 4, 75), "│INSUMO │CANTIDAD │UNID│   COSTO  │ FECHA│          DESCRIPCION           │");
  EXPECT_EQ(f.rig.row(15, 4, 75), "│       │         │    │          │      │                                │");
  EXPECT_EQ(f.rig.attr(15, 5), pc::attribute_of(14, 1));
  EXPECT_EQ(f.rig.attr(15, 13), pc::attribute_of(14, 1));
  EXPECT_EQ(f.rig.attr(15, 23), pc::attribute_of(14, 4));
  EXPECT_EQ(help_line(f.rig), " Iniciar orden de compra ?. 1=SI Enter=NO. Borra orden de compra capturada.");
}

TEST(Tamezu, ClearingZeroesOnlyTheQuantitiesAndTheLineCopiesOfReferenceAndDate) {
  TenderFixture f;
  std::string progress;
  f.rig.keys.on_present = [&](const pc::Screen& s) {
    const std::string row = pc::row_text(s, 23, 2, 55);
    if (row.rfind("BORRANDO", 0) == 0) progress = row;
  };
  const Outcome out = f.run<entry::Tamezu>("11{Esc}{Esc}");
  EXPECT_EQ(out.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(progress, "BORRANDO CANTIDADES DE ORDEN DE COMPRA ANTERIOR 100.00%");
  for (long slot = 1; slot <= group_one_slots; ++slot)
    EXPECT_EQ(f.line(slot).bytes, requested(slot, "", "", 0).bytes) << slot;
  EXPECT_EQ(f.control().bytes, stored_control().bytes);
  for (int n = 1; n <= supplier_limit; ++n) EXPECT_EQ(f.supplier(n).bytes, stored_supplier(n).bytes) << n;
}

TEST(Tamezu, StartAndConfirmationAnswersThatClearNothing) {
  struct Case {
    const char* script;
    const char* help_after;  // the question the script ends at
  };
  const std::vector<Case> cases = {
      {"1{Enter}", " Iniciar orden de compra"},  // Enter at the confirmation
      {"1{Esc}", " Iniciar orden de compra"},
      {"1x", " Referencia del concurso."},  // another answer goes on without clearing
      {"x", " Referencia del concurso."},
      {"{Enter}", " Referencia del concurso."},
  };
  for (const auto& c : cases) {
    TenderFixture f;
    const Outcome out = f.run<entry::Tamezu>(c.script);
    EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted) << c.script;
    EXPECT_EQ(help_line(f.rig).substr(0, std::string(c.help_after).size()), c.help_after) << c.script;
    expect_lines_as_stored(f, c.script);
  }
}

TEST(Tamezu, EnterShowsTheStoredReferenceAndDateAnotherKeyKeepsThemUnshown) {
  TenderFixture f;
  f.run<entry::Tamezu>("{Enter}");
  EXPECT_EQ(f.rig.row(9, 13, 6), "T-0042");
  EXPECT_EQ(f.rig.row(10, 13, 6), "261201");
  TenderFixture g;
  g.run<entry::Tamezu>("x");
  EXPECT_EQ(g.rig.row(9, 13, 6), "      ");
  EXPECT_EQ(g.rig.row(10, 13, 6), "aammdd");
  // Enter at the reference keeps the stored one although the cell is blank.
  TenderFixture h;
  h.run<entry::Tamezu>("x{Enter}{Enter}");
  EXPECT_EQ(h.control().bytes, stored_control().bytes);
  EXPECT_EQ(h.rig.row(10, 13, 16), "261201░01-Dic-26");
}

TEST(Tamezu, ReferenceAndDateAreWrittenEachTimeTheDateIsPassed) {
  struct Case {
    const char* script;
    const char* reference;
    const char* date;
    const char* stored_date = "261201";  // in the control record before
  };
  const std::vector<Case> cases = {
      {"{Enter}NUEVA{Enter}261215", "NUEVA", "261215"},
      {"{Enter}{Enter}{Enter}", "T-0042", "261201"},
      {"{Enter}{Enter}{Enter}", "T-0042", "261226", "      "},      // a blank date takes the computer's
      {"{Enter}{Enter}261301x{Enter}x261220", "T-0042", "261220"},  // refused, and refused again on Enter
      {"{Enter}{Enter}2612{Enter}x261202", "T-0042", "261202"},
      {"{Enter}ABC{Enter}{Esc}{Esc}{Esc}", "T-0042", "261201"},  // Esc at the date writes nothing
  };
  for (const auto& c : cases) {
    TenderFixture f;
    auto before = stored_control();
    before.set(before.tender_date, c.stored_date);
    f.write_control(before);
    f.run<entry::Tamezu>(c.script);
    auto want = before;
    want.set(want.tender_number, c.reference);
    want.set(want.tender_date, c.date);
    EXPECT_EQ(f.control().bytes, want.bytes) << c.script;
    expect_lines_as_stored(f, c.script);
  }
}

TEST(Tamezu, InvalidDateIsRefusedAndItsCellPaintedAgain) {
  TenderFixture f;
  f.run<entry::Tamezu>("{Enter}{Enter}261301");
  EXPECT_EQ(f.rig.row(23, 2, 12), "Invalido... ");
  TenderFixture g;
  g.run<entry::Tamezu>("{Enter}{Enter}261301x");
  EXPECT_EQ(g.rig.row(10, 13, 18), "aammdd░░░░░░░░░░░░");
  EXPECT_EQ(help_line(g.rig), " Fecha de concurso.  aa=año  mm=mes  dd=dia.");
}

TEST(Tamezu, SupplyShownWithItsStoredQuantityCostAndDescription) {
  TenderFixture f;
  f.run<entry::Tamezu>("x{Enter}{Enter}1010004");
  EXPECT_EQ(f.rig.row(15, 5, 7), "1010004");
  EXPECT_EQ(f.rig.row(15, 13, 9), "     2.50");
  EXPECT_EQ(f.rig.row(15, 23, 4), "PZA ");
  EXPECT_EQ(f.rig.row(15, 28, 10), "     40.50");
  EXPECT_EQ(f.rig.row(15, 39, 6), "261104");
  EXPECT_EQ(f.rig.row(15, 46, 32), "INSUMO DE PRUEBA NUMERO 4 CON NO");
  EXPECT_EQ(f.rig.attr(15, 46), pc::attribute_of(1, 7));
  EXPECT_EQ(help_line(f.rig), " Cantidad solicitada. Máximo 999999.99.");
}

// Each quantity is written at once into the line, with the working
// reference and date; the other bytes of the line stay.
TEST(Tamezu, QuantitiesWrittenAtOnceAndTheirRefusals) {
  struct Case {
    const char* keys;  // at the quantity question
    double stored;
    int invalids;
  };
  const std::vector<Case> cases = {
      {"12.5{Enter}", 12.5, 0},
      {"{Enter}", 0, 0},  // Enter takes the supply out of the request
      {"0{Enter}", 0, 0},
      {"-99999.99", -99999.99, 0},
      {"999999.99", 999999.99, 0},
      {"-100000{Enter}x{Esc}", 2.5, 1},
      {"1000000{Enter}x{Esc}", 2.5, 1},
      {"1x0{Enter}", 10, 0},  // a letter is not taken into the field
      {"{Esc}", 2.5, 0},
  };
  for (const auto& c : cases) {
    TenderFixture f;
    const Outcome out = f.run<entry::Tamezu>(std::string("xNEW{Enter}2612201010004") + c.keys + "{Esc}{Esc}{Esc}{Esc}");
    EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << c.keys;
    if (c.stored == 2.5) {
      EXPECT_EQ(f.line(4).bytes, stored_line(4).bytes) << c.keys;
    } else {
      EXPECT_EQ(f.line(4).bytes, requested(4, "NEW", "261220", c.stored).bytes) << c.keys;
    }
    expect_lines_as_stored(f, c.keys, 4);
  }
}

TEST(Tamezu, RefusedSupplyCodesWriteNothing) {
  const char* codes[] = {
      "1010001",  // a subgroup's title
      "1020001",
      "2010002",       // a valid code of group 2
      "3010002",       // and of group 3
      "1030002",       // a subgroup beyond the dimensions
      "1010007",       // an item beyond them
      "10100{Enter}",  // short
      "{Enter}",      "-101000",
  };
  for (const char* code : codes) {
    TenderFixture f;
    Outcome out = f.run<entry::Tamezu>(std::string("x{Enter}{Enter}") + code);
    EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted) << code;
    EXPECT_EQ(f.rig.row(23, 2, 12), "Invalido... ") << code;
    TenderFixture g;
    out = g.run<entry::Tamezu>(std::string("x{Enter}{Enter}") + code + "x{Esc}{Esc}{Esc}{Esc}");
    EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << code;
    expect_lines_as_stored(g, code);
  }
}

TEST(Tamezu, RequestedSuppliesListedWithTheirValueAtThePreviousCost) {
  TenderFixture f;
  // F9 without any search before: the index channel closed afterwards was
  // never opened, which does nothing.
  const Outcome out = f.run<entry::Tamezu>("x{Enter}{Enter}{F9}");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);  // at the end of the list
  EXPECT_EQ(f.rig.row(6, 23, 56), "┌──────────────────────────────────────────────────────┐");
  EXPECT_EQ(f.rig.row(7, 23, 56), "│  1 1010002     10.00 PZA  INSUMO DE PRUEBA NUMERO 2 C│");
  EXPECT_EQ(f.rig.row(8, 23, 56), "│  2 1010004      2.50 PZA  INSUMO DE PRUEBA NUMERO 4 C│");
  EXPECT_EQ(f.rig.row(9, 23, 56), "│  3 1020003    100.00 PZA  INSUMO DE PRUEBA NUMERO 9 C│");
  // 20.50 x 10 + 40.50 x 2.5 + 90.50 x 100
  EXPECT_EQ(f.rig.row(10, 23, 56), "│TOTAL:       9,356.25" + std::string(33, ' ') + "│");
  EXPECT_EQ(f.rig.attr(7, 24), pc::attribute_of(14, 1));
  EXPECT_EQ(f.rig.attr(7, 28), pc::attribute_of(14, 4));
  EXPECT_EQ(f.rig.attr(10, 24), pc::attribute_of(1, 7));
  EXPECT_EQ(f.rig.row(20, 23, 56), "└──────────────────────────────────────────────────────┘");
  EXPECT_EQ(f.rig.row(23, 2, 38), " Fin de archivo...  <C> para continuar");

  // Only an upper-case C ends it; the screen comes back whole.
  TenderFixture g;
  g.run<entry::Tamezu>("x{Enter}{Enter}{F9}cxC");
  std::string shades;
  for (int n = 0; n < 55; ++n) shades += "░";
  EXPECT_EQ(g.rig.row(7, 23, 55), shades);
  EXPECT_EQ(g.rig.row(10, 23, 10), "Dic-26░░░░");
  EXPECT_EQ(help_line(g.rig), " Insumo a concursar. F8 consulta insumo. F9 consulta orden. F10 alta insumo.");
  EXPECT_EQ(g.rig.console.bell_count(), 3);  // the end rings at each wait
}

// The child as the catalogue system may work: the catalogue file written
// anew (another file in its place) with another description for slot 4.
std::function<void(const std::string&)> replace_catalogue(TenderFixture& f) {
  return [&f](const std::string&) {
    auto catalogue = f.data.read<rec::SupplyRecord>("C:INS007.KLN");
    catalogue.at(3).set(rec::SupplyRecord::description, "DESCRIPCION CAMBIADA POR EL CATALOGO");
    f.data.records<rec::SupplyRecord>("C:NEW.KLN", catalogue);
    std::filesystem::rename(f.rig.path("NEW.KLN"), f.rig.path("INS007.KLN"));
  };
}

TEST(Tamezu, SuppliesMaintenanceChildAndTheCatalogueReadAfresh) {
  // Not installed.
  TenderFixture f;
  f.rig.programs.missing.insert("\\KALUNE\\GOMEXI");
  Outcome out = f.run<entry::Tamezu>("x{Enter}{Enter}{F10}");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(23, 2, 12), "No existe...");

  // Installed.
  TenderFixture g;
  g.rig.programs.on_child = replace_catalogue(g);
  entry::Tamezu tamezu(g.rig.platform);
  g.set_state(tamezu);
  out = g.rig.run(tamezu, "x{Enter}{Enter}1010004{Esc}{F10}");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(g.rig.programs.children, std::vector<std::string>{"\\KALUNE\\GOMEXI"});
  // Nothing of the supply shown before the child stays on the screen.
  EXPECT_EQ(g.rig.row(15, 5, 7), "       ");
  EXPECT_EQ(g.rig.row(15, 46, 32), std::string(32, ' '));
  EXPECT_EQ(tamezu.supply_index.index_ready, 0);
  EXPECT_EQ(help_line(g.rig), " Insumo a concursar. F8 consulta insumo. F9 consulta orden. F10 alta insumo.");
  // The same supply typed again shows what the child wrote.
  TenderFixture h;
  h.rig.programs.on_child = replace_catalogue(h);
  out = h.run<entry::Tamezu>("x{Enter}{Enter}1010004{Esc}{F10}1010004");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(h.rig.row(15, 46, 32), "DESCRIPCION CAMBIADA POR EL CATA");
}

TEST(Tamezu, EscFromEveryQuestionLeadsBackToTheMenu) {
  const char* scripts[] = {
      "{Esc}",
      "1{Esc}{Esc}",
      "x{Esc}{Esc}",
      "x{Enter}{Esc}{Esc}{Esc}",
      "x{Enter}{Enter}{Esc}{Esc}{Esc}{Esc}",
      "x{Enter}{Enter}1010002{Esc}{Esc}{Esc}{Esc}{Esc}",
  };
  for (const char* s : scripts) {
    TenderFixture f;
    expect_back_at_menu(f, f.run<entry::Tamezu>(s), s);
  }
}

}  // namespace

namespace {

// F8 at the supply question: the supply search over the catalogue, its
// text asked at 15,46; the index channel closed afterwards, the index kept
// for the rest of the run.
TEST(Tamezu, SupplySearchAtTheSupplyQuestion) {
  TenderFixture f;
  entry::Tamezu tamezu(f.rig.platform);
  f.set_state(tamezu);
  Outcome out = f.rig.run(tamezu, "x{Enter}{Enter}{F8}INSUMO DE PRUEBA NUMERO 4{Enter}");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);  // at the end of the list
  EXPECT_NE(f.rig.screen_text().find("1010004 INSUMO DE PRUEBA NUMERO 4 CON NO"), std::string::npos);
  EXPECT_EQ(f.rig.screen_text().find("1010002 "), std::string::npos);

  TenderFixture g;
  entry::Tamezu again(g.rig.platform);
  g.set_state(again);
  out = g.rig.run(again, "x{Enter}{Enter}{F8}INSUMO DE PRUEBA NUMERO 4{Enter}C");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);  // back at the supply question
  EXPECT_EQ(help_line(g.rig), " Insumo a concursar. F8 consulta insumo. F9 consulta orden. F10 alta insumo.");
  EXPECT_FALSE(g.rig.files.is_open(rec::channel::index));
  EXPECT_EQ(again.supply_index.index_ready, 1);
  EXPECT_EQ(g.rig.row(15, 46, 32), std::string(32, ' '));
}

}  // namespace
