// The order dialog that KIVOLE and MUTAXE share: its screen, the answers
// it takes and refuses, and where Esc leads from each question.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "platform/console.hpp"
#include "platform/cp437.hpp"
#include "reports/kivole.hpp"
#include "reports/mutaxe.hpp"
#include "tests/programs/order_keys.hpp"

namespace {

using namespace order_fixture;
using pc::attribute_of;

// Every text row 23 showed while the program ran.
struct Messages {
  explicit Messages(OrderFixture& f) {
    f.rig.keys.on_present = [this](const pc::Screen& s) { seen.insert(pc::row_text(s, 23, 2, 40)); };
  }
  bool saw(const std::string& text) const {
    for (const auto& s : seen)
      if (s.rfind(text, 0) == 0) return true;
    return false;
  }
  std::set<std::string> seen;
};

// Screen cells a UTF-8 text takes.
int width(const std::string& utf8) { return static_cast<int>(pc::utf8_to_cp437(utf8).size()); }

TEST(OrderDialog, ScreenLabelsAndBlankCellsThenTheTenderBox) {
  OrderFixture f;
  ASSERT_EQ(f.run<reports::Kivole>("").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(3, 3, 17), "Ordenes de compra");
  const std::pair<int, int> label_cells[] = {{9, 2},  {9, 25}, {9, 53}, {10, 2}, {10, 25},
                                             {12, 2}, {13, 2}, {15, 2}, {16, 2}};
  const char* labels[] = {"COTIZACION", "FECHA COT",  "FECHA ENT",  "COND PAGO ", "CONF PED ",
                          "ORDENADO  ", "REG FOLIO ", "COMENTARIO", "COMENTARIO"};
  EXPECT_EQ(f.rig.row(7, 2, 10), "PROVEEDOR ");
  EXPECT_EQ(f.rig.attr(7, 2), attribute_of(14, 4));
  for (int i = 0; i < 9; ++i) {
    const auto [row, col] = label_cells[i];
    EXPECT_EQ(f.rig.row(row, col, static_cast<int>(std::string(labels[i]).size())), labels[i]);
    EXPECT_EQ(f.rig.attr(row, col), attribute_of(14, 1)) << labels[i];
  }
  EXPECT_EQ(f.rig.row(7, 13, 3), " ░░");
  EXPECT_EQ(f.rig.attr(7, 13), attribute_of(14, 4));
  EXPECT_EQ(f.rig.row(9, 35, 6), "aammdd");
  EXPECT_EQ(f.rig.row(12, 13, 8), " ░░░░░░░");
  EXPECT_EQ(f.rig.attr(12, 13), attribute_of(1, 7));
  EXPECT_EQ(f.rig.row(15, 13, 27), std::string(27, ' '));  // the box covers the rest
  EXPECT_EQ(f.rig.attr(15, 13), attribute_of(1, 7));
  EXPECT_EQ(f.rig.row(13, 40, 39), "│       PROVEEDORES EN CONCURSO       │");
  const std::string help = " Posición del proveedor en concurso.  De 1 a 5.  Enter=todos.  ESC=terminar.";
  EXPECT_EQ(f.rig.row(23, 2, width(help)), help);
}

// Enter (or a function key with nothing typed) asks for every position:
// the header then shows position 1's supplier as stored and "TODOS".
TEST(OrderDialog, EnterOrAFunctionKeyAtThePositionAsksForEveryPosition) {
  for (const char* key : {"{Enter}", "{F8}", "{F10}"}) {
    SCOPED_TRACE(key);
    OrderFixture f;
    ASSERT_EQ(f.run<reports::Kivole>(key).kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(7, 13, 63), "1░   2░TODOS" + std::string(35, ' ') + "░CONCURSO░C00042");
    EXPECT_EQ(f.rig.attr(7, 13), attribute_of(30, 4));
    EXPECT_EQ(f.rig.attr(7, 20), attribute_of(1, 7));
    EXPECT_EQ(f.rig.row(9, 13, 6), "Q-0101");
    EXPECT_EQ(f.rig.row(9, 35, 6), "261115");
    EXPECT_EQ(f.rig.row(9, 63, 6), "261130");
    EXPECT_EQ(f.rig.row(10, 13, 3), " 30");
    EXPECT_EQ(f.rig.row(10, 35, 1), "1");
    EXPECT_EQ(f.rig.row(23, 2, 71), " Insumos ordenados por nombre ?.  1=SI  0=NO.  Enter=1.  ESC=regresar. ");
    EXPECT_EQ(f.rig.row(13, 40, 10), "░░░░░░░░░░") << "the tender box is gone";
  }
}

// A position outside the tender's count, or one whose supplier number is
// out of range, is "Invalido..."; a deleted supplier "No existe...". The
// question is asked again.
TEST(OrderDialog, PositionsOutsideTheTenderOrWithoutASupplierAreRefused) {
  struct Case {
    std::int16_t count;
    std::int16_t supplier_at_2;
    std::string typed;
    std::string message;
  };
  const Case cases[] = {
      {5, 3, "6", "Invalido..."},  {5, 3, "0", "Invalido..."},       {5, 3, "-", "Invalido..."},
      {3, 3, "4", "Invalido..."},  {5, 8, "2", "Invalido..."},       {5, 0, "2", "Invalido..."},
      {5, 3, "3", "No existe..."}, {0, 3, "{Enter}", "Invalido..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " of " + std::to_string(c.count));
    OrderFixture f;
    auto control = f.control();
    control.set(control.tender_supplier_count, c.count);
    control.set(control.tender_supplier, 2, c.supplier_at_2);
    f.write_control(control);
    Messages m(f);
    ASSERT_EQ(f.run<reports::Kivole>(c.typed + "x").kind, Outcome::Kind::KeysExhausted);
    EXPECT_TRUE(m.saw(c.message));
    EXPECT_EQ(f.rig.row(23, 2, 36), " Posición del proveedor en concurso.");
    EXPECT_EQ(f.rig.row(9, 13, 6), "      ");
  }
}

// Where each question goes back to, and what it refuses.
TEST(OrderDialog, EscGoesBackOneQuestionAndTheSortAnswerBlanksEveryCell) {
  struct Case {
    std::string keys;
    std::string message;     // seen on the way, if any
    std::string help_start;  // the question the dialog stands at
    std::string row_7;       // from 7,13
  };
  const std::string every = "1░   2░TODOS";
  const Case cases[] = {
      {"{Enter}{Esc}", "", " Posición del proveedor", " ░░░░░░░░░░░"},
      {"{Enter}5x", "Invalido...", " Insumos ordenados por nombre", every},
      {"{Enter}0{Esc}", "", " Insumos ordenados por nombre", every},
      {"{Enter}02x", "Invalido...", " Registra folio", every},
      {"{Enter}01{Esc}", "", " Registra folio", every},
      {"{Enter}01HOLA{Enter}{Esc}", "", " Mensaje a imprimir.  Linea 1.", every},
      {"{Enter}01" + std::string(35, 'A'), "", " Mensaje a imprimir.  Linea 2.", every},
      {"{Enter}01UNO{Enter}DOS{Enter}{Enter}", "", " Posición del proveedor", " ░░░░░░░░░░░"},
      {"{Enter}01UNO{Enter}DOS{Enter}2", "", " Posición del proveedor", " ░░░░░░░░░░░"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    OrderFixture f;
    Messages m(f);
    ASSERT_EQ(f.run<reports::Kivole>(c.keys).kind, Outcome::Kind::KeysExhausted);
    if (!c.message.empty()) {
      EXPECT_TRUE(m.saw(c.message));
    }
    EXPECT_EQ(f.rig.row(23, 2, width(c.help_start)), c.help_start);
    EXPECT_EQ(f.rig.row(7, 13, width(c.row_7)), c.row_7);
    EXPECT_TRUE(f.printed().empty());
  }
}

// The folio question shows the stored last folio and the answer's meaning.
TEST(OrderDialog, FolioQuestionShowsTheLastFolioAndWhetherItRegisters) {
  struct Case {
    std::string answer;
    std::string shown;  // at 20,5
  };
  const Case cases[] = {
      {"1", "Está solicitando registrar las ordenes de compra al momento de imprimir"},
      {"{Enter}", "Está solicitando registrar las ordenes de compra al momento de imprimir"},
      {"0", "  Es una impresión de prueba. No se registrarán las ordenes de compra  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    OrderFixture f;
    ASSERT_EQ(f.run<reports::Mutaxe>("2" + std::string("1") + c.answer).kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(13, 13, 8), (c.answer == "0" ? "0░" : "1░") + std::string("000041"));
    EXPECT_EQ(f.rig.attr(13, 15), attribute_of(30, 4));
    EXPECT_EQ(f.rig.row(20, 5, width(c.shown)), c.shown);
    EXPECT_EQ(f.rig.attr(20, 5), attribute_of(30, 4));
    EXPECT_EQ(f.rig.row(7, 20, 40), "PAPELERIA DEL CENTRO SA" + std::string(17, ' '));
    EXPECT_EQ(f.rig.row(12, 13, 8), "1░NOMBRE");
  }
}

// With the last folio at the order file's limit, "1" is refused with "No
// hay espacio" and the question asked again; a test print is still taken.
TEST(OrderDialog, NoRegistrationAnswerWhenTheOrderFileIsFull) {
  OrderFixture f;
  f.set_last_folio(50);
  Messages m(f);
  ASSERT_EQ(f.run<reports::Kivole>("{Enter}01x").kind, Outcome::Kind::KeysExhausted);
  EXPECT_TRUE(m.saw("No hay espacio"));
  EXPECT_EQ(f.rig.row(23, 2, 16), " Registra folio ");
  EXPECT_EQ(f.rig.row(13, 15, 6), "000050");

  OrderFixture g;
  g.set_last_folio(50);
  const auto orders_before = g.rig.read_file("AOC007.ZOT");
  ASSERT_EQ(g.run<reports::Kivole>("{Enter}01x0UNO{Enter}{Enter}1" + idles() + "{Esc}").kind, Outcome::Kind::HandOver);
  EXPECT_EQ(printed_folios(g.printed()), (std::vector<std::string>{"000051", "000051", "000052", "000053"}));
  EXPECT_EQ(g.rig.read_file("AOC007.ZOT"), orders_before);
  EXPECT_EQ(g.control().get(rec::TenderControlRecord::last_folio), 50.0f);
}

// The folio limit and the last folio are 4-byte reals of the control
// record. A limit that no enlargement writes (not a number, infinite, past
// six digits) lets no folio through, and neither does a last folio past the
// limit: the registration answer meets "No hay espacio", as for a full
// order file, and a job prints nothing to register.
TEST(OrderDialog, ADamagedFolioLimitTakesNoRegistration) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float last, limit;
  };
  const Case cases[] = {
      {"limit not a number", 41, nan},
      {"limit infinite", 41, inf},
      {"limit minus infinite", 41, -inf},
      {"limit past six digits", 41, 2e6f},
      {"last folio 2^63 under an infinite limit", 9.3e18f, inf},
      {"last folio not a number", nan, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrderFixture f;
    f.set_last_folio(c.last, c.limit);
    Messages m(f);
    ASSERT_EQ(f.run<reports::Kivole>("{Enter}01x").kind, Outcome::Kind::KeysExhausted);
    EXPECT_TRUE(m.saw("No hay espacio"));
    EXPECT_EQ(f.rig.row(23, 2, 16), " Registra folio ");

    OrderFixture g;
    g.set_last_folio(c.last, c.limit);
    const auto orders_before = g.rig.read_file("AOC007.ZOT");
    const auto control_before = g.rig.read_file("TOC007.ZOT");
    ASSERT_EQ(g.run<reports::Kivole>("{Enter}01x0UNO{Enter}{Enter}1" + idles() + "{Esc}").kind,
              Outcome::Kind::HandOver);
    EXPECT_EQ(g.rig.read_file("AOC007.ZOT"), orders_before);
    EXPECT_EQ(g.rig.read_file("TOC007.ZOT"), control_before);
  }
}

TEST(OrderDialog, TheFormsScreenShowsTheYearAsStored) {
  OrderFixture plain, form;
  ASSERT_EQ(plain.run<reports::Kivole>("").kind, Outcome::Kind::KeysExhausted);
  ASSERT_EQ(form.run<reports::Mutaxe>("").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(plain.rig.row(2, 3, 11), "26-Dic-2026");
  EXPECT_EQ(form.rig.row(2, 3, 9), "26-Dic-26");
}

}  // namespace
