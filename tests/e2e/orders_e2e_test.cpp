// The order programs in a real terminal on a fresh copy of the demo set,
// each reached from the menu as a user would and left with Esc back to the
// menu: MUTAXE (F7) printing a test order, KIVOLE (3, 4, 1, 1), the order
// list WIMALU (3, 4, 2) and the order query GAPIMU (2, 4, 2) over the demo
// set's three registered orders.
#include <gtest/gtest.h>

#include "common/records/purchasing.hpp"
#include "platform/cp437.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/system_session.hpp"

namespace {

using testing_support::count_of;
using testing_support::slurp;
using testing_support::SystemSession;

TEST(OrdersEndToEnd, EachOrderProgramFromTheMenuAndBack) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SystemSession s({"kivole", "mutaxe", "wimalu", "gapimu"});
  const std::string orders_before = slurp(s.data() / "AOC001.ZOT");
  const std::string control_before = slurp(s.data() / "TOC001.ZOT");
  ASSERT_TRUE(s.start_at_menu());

  // ---- F7: the form, a test print of position 2 ----
  s->send_key("F7");
  ASSERT_TRUE(s.shows("Posición del proveedor en concurso."));
  ASSERT_TRUE(s.shows("PROVEEDORES EN CONCURSO"));
  s->send_text("2");
  ASSERT_TRUE(s.shows("Insumos ordenados por nombre ?"));
  EXPECT_EQ(s->text_at(9, 13, 6), "PC1207");
  s->send_text("1");
  ASSERT_TRUE(s.shows("Registra folio ?"));
  EXPECT_EQ(s->text_at(13, 15, 6), "000003");
  s->send_text("0");
  ASSERT_TRUE(s.shows("Linea 1."));
  EXPECT_EQ(s->text_at(20, 5, 30), "  Es una impresión de prueba. ");
  s->send_text("PRUEBA DE FORMA");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Linea 2."));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("para cancelar"));
  s->send_text("1");
  ASSERT_TRUE(s.shows("Posición del proveedor en concurso."));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());
  const std::string form = s.printed();
  EXPECT_EQ(count_of(form, "\r\n") % 66, 0u);
  EXPECT_EQ(count_of(form, "\x1b!(000004"), 1u);
  EXPECT_NE(form.find(pc::utf8_to_cp437("Esta orden de compra no fué registrada...Es un folio de prueba.")),
            std::string::npos);
  EXPECT_NE(form.find("PRUEBA DE FORMA"), std::string::npos);

  // ---- 3, 4, 1, 1: KIVOLE, and Esc ----
  ASSERT_TRUE(s.walk({{"3", "4) Ordenes de compra"},
                      {"4", "1) Concurso actual"},
                      {"1", "1) Papel stock"},
                      {"1", "Posición del proveedor en concurso."}}));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // ---- 3, 4, 2: the order list of every registered order ----
  ASSERT_TRUE(
      s.walk({{"3", "4) Ordenes de compra"}, {"4", "2) Ordenes de compra"}, {"2", "Enter=todas las ordenes."}}));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("IMPRIME TODAS LAS ORDENES DE COMPRA"));
  ASSERT_TRUE(s.shows("para cancelar"));
  s->send_text("1");
  ASSERT_TRUE(s.shows("Enter=todas las ordenes."));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());
  const std::string list = s.printed().substr(form.size());
  for (const char* line : {"\x1b!\x04 000001    2 FERRETERIA LA PALMA SA DE CV", "\x1b!\x04 000002    3 PAPELERIA",
                           "\x1b!\x04 000003    7 ELÉCTRICA INDUSTRIAL PEÑA"})
    EXPECT_NE(list.find(pc::utf8_to_cp437(line)), std::string::npos) << line;
  EXPECT_NE(list.find("      3 ORDENES DE COMPRA"), std::string::npos);

  // ---- 2, 4, 2: the order query, "C" at its end, Esc ----
  ASSERT_TRUE(
      s.walk({{"2", "4) Ordenes de compra"}, {"4", "2) Ordenes de compra"}, {"2", "Enter=todas las ordenes."}}));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("<ESC> regresar"));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("TOTAL C/IVA"));
  ASSERT_TRUE(s.shows("ORDENES DE COMPRA:"));
  EXPECT_EQ(s->text_at(6, 1, 13), "│000001│   2│");
  EXPECT_EQ(s->text_at(6, 69, 12), "    5577.50│");
  EXPECT_EQ(s->text_at(8, 1, 13), "│000003│   7│");
  s->send_text("C");
  ASSERT_TRUE(s.shows("Enter=todas las ordenes."));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // A test print and the lists wrote nothing.
  EXPECT_EQ(slurp(s.data() / "AOC001.ZOT"), orders_before);
  EXPECT_EQ(slurp(s.data() / "TOC001.ZOT"), control_before);
}

}  // namespace
