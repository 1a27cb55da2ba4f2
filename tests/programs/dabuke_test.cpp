// DABUKE: the control record after each way through the dialog, the count
// and position refusals, the supplier refusals, and the box beside the
// questions.
#include <gtest/gtest.h>

#include "common/text.hpp"
#include "entry/dabuke.hpp"
#include "tests/programs/tender_fixture.hpp"

namespace {

using namespace tender_fixture;

std::string help_line(const TestRig& rig) { return common::trim_right(rig.row(23, 2, 78)); }

TEST(Dabuke, ScreenWithTheStoredCountAndTheBoxAtThePositionQuestion) {
  TenderFixture f;
  Outcome out = f.run<entry::Dabuke>("");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(3, 3, 20), "Proveedores concurso");
  EXPECT_EQ(f.rig.row(7, 2, 13), "PROVEEDORES░5");
  EXPECT_EQ(f.rig.attr(7, 14), pc::attribute_of(30, 4));
  EXPECT_EQ(f.rig.row(9, 2, 13), "POSICION   ░ ");
  EXPECT_EQ(f.rig.attr(9, 2), pc::attribute_of(1, 7));
  EXPECT_EQ(f.rig.row(10, 2, 58), "PROVEEDOR  ░    ░" + std::string(40, ' ') + "░");
  EXPECT_EQ(f.rig.attr(10, 14), pc::attribute_of(14, 1));
  EXPECT_EQ(f.rig.attr(10, 19), pc::attribute_of(1, 7));
  EXPECT_EQ(help_line(f.rig), " Indique el número de proveedores en concurso.  Máximo 5.  ESC=terminar.");

  TenderFixture g;
  out = g.run<entry::Dabuke>("{Enter}");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(g.rig.row(13, 40, 39), "│       PROVEEDORES EN CONCURSO       │");
  EXPECT_EQ(g.rig.row(15, 40, 39), "│1│   2 PROVEEDOR NUMERO 2 DE LA LISTA│");
  EXPECT_EQ(help_line(g.rig), " Posición del proveedor.  En caso de empate toma el primero.  ESC=regresar.");

  // Hidden again before the answer is examined; shown again at the supplier.
  TenderFixture h;
  out = h.run<entry::Dabuke>("{Enter}2");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(h.rig.row(9, 14, 1), "2");
  EXPECT_EQ(h.rig.row(13, 40, 39), "│       PROVEEDORES EN CONCURSO       │");
  EXPECT_EQ(help_line(h.rig), " Número de proveedor en concurso. 0=baja. F8 para consultar. ESC=regresar.");
}

// The control record after the dialog: only the position's supplier and
// the count change, and the count only together with a supplier.
TEST(Dabuke, ControlRecordAfterTheDialog) {
  struct Case {
    const char* script;
    std::vector<std::pair<int, int>> suppliers;  // position, supplier after
    int count;
    std::int16_t stored_count = 5;
  };
  const std::vector<Case> cases = {
      {"{Enter}28{Enter}{Esc}{Esc}", {{2, 8}}, 5},
      {"{Enter}28{Enter}16{Enter}{Esc}{Esc}", {{2, 8}, {1, 6}}, 5},
      {"326{Enter}{Esc}{Esc}", {{2, 6}}, 3},  // lowered: positions 4 and 5 keep theirs
      {"{Enter}30000{Esc}{Esc}", {{3, 0}}, 5},
      {"{Enter}40{Enter}{Esc}{Esc}", {{4, 0}}, 5},
      {"{Enter}4-{Enter}{Esc}{Esc}", {{4, 0}}, 5},  // a lone minus is 0
      {"3{Esc}{Esc}", {}, 5},                       // a count not followed by a supplier
      {"32{Esc}{Esc}{Esc}", {}, 5},
      {"7x{Esc}", {}, 5},
      {"{Esc}", {}, 5},
      {"{Enter}58{Enter}{Esc}{Esc}", {{5, 8}}, 5, 9},  // a damaged count stored clamped
      {"{Enter}1x{Esc}{Esc}", {}, 0, -3},              // none of the positions can be chosen
  };
  for (const auto& c : cases) {
    TenderFixture f;
    auto before = stored_control();
    before.set(before.tender_supplier_count, c.stored_count);
    f.write_control(before);
    const Outcome out = f.run<entry::Dabuke>(c.script);
    EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << c.script;
    auto want = before;
    if (!c.suppliers.empty()) want.set(want.tender_supplier_count, static_cast<std::int16_t>(c.count));
    for (const auto& [p, s] : c.suppliers) want.set(want.tender_supplier, p, static_cast<std::int16_t>(s));
    EXPECT_EQ(f.control().bytes, want.bytes) << c.script;
  }
}

TEST(Dabuke, StoredSupplierShownWithItsName) {
  TenderFixture f;
  f.run<entry::Dabuke>("{Enter}28{Enter}");
  EXPECT_EQ(f.rig.row(10, 14, 45), "   8░PROVEEDOR NUMERO 8 DE LA LISTA DE PRUEBA");
  EXPECT_EQ(help_line(f.rig), " Posición del proveedor.  En caso de empate toma el primero.  ESC=regresar.");
  EXPECT_EQ(f.rig.row(16, 40, 39), "│2│   8 PROVEEDOR NUMERO 8 DE LA LISTA│");
}

TEST(Dabuke, RefusedAnswersWriteNothingAndAskAgain) {
  struct Case {
    const char* script;
    const char* message;
    const char* help_after;  // once the message's key is given
  };
  const char* count_help = " Indique el número de proveedores en concurso.";
  const char* position_help = " Posición del proveedor.";
  const char* supplier_help = " Número de proveedor en concurso.";
  const std::vector<Case> cases = {
      {"7", "Invalido... ", count_help},
      {"0", "Invalido... ", count_help},
      {"-", "Invalido... ", count_help},
      {"{Enter}6", "Invalido... ", position_help},
      {"{Enter}9", "Invalido... ", position_help},
      {"34", "Invalido... ", position_help},  // above the count typed
      {"{Enter}0", "Invalido... ", position_help},
      {"{Enter}{Enter}", "Invalido... ", position_help},
      {"{Enter}{F9}", "Invalido... ", position_help},
      {"{Enter}2{Enter}", "Invalido... ", supplier_help},
      {"{Enter}2{F9}", "Invalido... ", supplier_help},
      {"{Enter}2{F10}", "Invalido... ", supplier_help},
      {"{Enter}29{Enter}", "Invalido... ", supplier_help},  // above the highest number
      {"{Enter}2-3{Enter}", "Invalido... ", supplier_help},
      {"{Enter}25{Enter}", "No existe...", supplier_help},  // free in the list
  };
  for (const auto& c : cases) {
    TenderFixture f;
    Outcome out = f.run<entry::Dabuke>(c.script);
    EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted) << c.script;
    EXPECT_EQ(f.rig.row(23, 2, 12), c.message) << c.script;
    TenderFixture g;
    out = g.run<entry::Dabuke>(std::string(c.script) + "x");
    EXPECT_EQ(help_line(g.rig).substr(0, std::string(c.help_after).size()), c.help_after) << c.script;
    EXPECT_EQ(g.control().bytes, stored_control().bytes) << c.script;
  }
  // A refused count leaves the stored one shown and used.
  TenderFixture f;
  f.run<entry::Dabuke>("7x");
  EXPECT_EQ(f.rig.row(7, 14, 1), "5");
}

TEST(Dabuke, EscAtThePositionDropsATypedCountAndBlanksTheCells) {
  TenderFixture f;
  f.run<entry::Dabuke>("3{Esc}");
  EXPECT_EQ(f.rig.row(7, 14, 1), "5");
  EXPECT_EQ(help_line(f.rig), " Indique el número de proveedores en concurso.  Máximo 5.  ESC=terminar.");
  TenderFixture g;
  g.run<entry::Dabuke>("{Enter}28{Enter}{Esc}");
  EXPECT_EQ(g.rig.row(10, 14, 45), "    ░" + std::string(40, ' '));
}

TEST(Dabuke, SupplierSearchAtTheCountAndTheSupplierQuestions) {
  // At the count: the search, then the load step again.
  TenderFixture f;
  Outcome out = f.run<entry::Dabuke>("{F8}{Enter}");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);  // the list of every supplier
  EXPECT_NE(f.rig.screen_text().find("CORTO 8"), std::string::npos);
  TenderFixture g;
  out = g.run<entry::Dabuke>("{F8}{Esc}");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(help_line(g.rig), " Indique el número de proveedores en concurso.  Máximo 5.  ESC=terminar.");
  EXPECT_FALSE(g.rig.files.is_open(rec::channel::index));
  EXPECT_EQ(g.rig.row(7, 14, 1), "5");
  // At the supplier: asked again, the position kept.
  TenderFixture h;
  out = h.run<entry::Dabuke>("{Enter}2{F8}{Esc}");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(help_line(h.rig), " Número de proveedor en concurso. 0=baja. F8 para consultar. ESC=regresar.");
  EXPECT_FALSE(h.rig.files.is_open(rec::channel::index));
  EXPECT_EQ(h.control().bytes, stored_control().bytes);
}

}  // namespace
