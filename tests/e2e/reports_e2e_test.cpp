// The tender reports and the requested quotation query in a real terminal
// on a fresh demo set, each reached from the menu as a user would (TIBOGU
// 3, 3, 3; ZUNEKA 3, 3, 2; NEBAZU F5; LOKIPA 3, 2, 2; POVITA 2, 3, 1), and
// every Esc path (and the query's "C") back at the menu.
#include <gtest/gtest.h>

#include "tests/support/system_session.hpp"

namespace {

using testing_support::SystemSession;

TEST(ReportsEndToEnd, EachFromTheMenuAndBack) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SystemSession s({"tibogu", "zuneka", "nebazu", "lokipa", "povita"});
  ASSERT_TRUE(s.start_at_menu("261215"));

  // ---- TIBOGU: Esc at the order question ----
  ASSERT_TRUE(s.walk({{"33", "3) Comparativo"}, {"3", "COMPARATIVO DE PRECIOS"}}));
  EXPECT_EQ(s->text_at(3, 3, 19), "Comparativo precios");
  ASSERT_TRUE(s.shows("Insumos ordenados por nombre"));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // ---- ZUNEKA: a position, Esc at the order, Esc at the position ----
  ASSERT_TRUE(s.walk({{"33", "2) Por proveedor"}, {"2", "PROVEEDORES EN CONCURSO"}}));
  EXPECT_EQ(s->text_at(3, 3, 22), "Cotización x proveedor");
  s->send_text("2");
  ASSERT_TRUE(s.shows("Insumos ordenados por nombre"));
  EXPECT_EQ(s->text_at(7, 20, 23), "PAPELERIA DEL CENTRO SA");
  EXPECT_EQ(s->text_at(9, 13, 6), "PC1207");
  s->send_key("Escape");
  ASSERT_TRUE(s.shows("PROVEEDORES EN CONCURSO"));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // ---- NEBAZU: F5, Esc at the cost question, Esc at the order ----
  s->send_key("F5");
  ASSERT_TRUE(s.shows("IMPRIME COSTO"));
  s->send_text("0");
  ASSERT_TRUE(s.shows("Imprime costo actual"));
  EXPECT_EQ(s->text_at(6, 59, 6), "C-0042");
  s->send_key("Escape");
  ASSERT_TRUE(s.shows("Insumos ordenados por nombre"));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // ---- LOKIPA: Esc at the second question, Esc at the first ----
  ASSERT_TRUE(s.walk({{"32", "2) Solicitud de precios"}, {"2", "POR PROVEEDOR"}}));
  EXPECT_EQ(s->text_at(3, 3, 20), "Solicitud de precios");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Una sola lista"));
  s->send_key("Escape");
  ASSERT_TRUE(s.shows("Insumos ordenados por nombre"));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // ---- POVITA: the demo tender's 22 supplies; "C" at the first wait ----
  ASSERT_TRUE(s.walk({{"23", "1) Solicitada"}, {"1", "DESCRIPCION DEL INSUMO"}}));
  EXPECT_EQ(s->text_at(3, 3, 21), "Cotización solicitada");
  ASSERT_TRUE(s.shows("│ 14│"));
  EXPECT_EQ(s->text_at(6, 1, 5), "│  1│");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("│ 22│"));
  ASSERT_TRUE(s.shows("TOTAL A PRECIO ANTERIOR"));
  s->send_text("x");
  ASSERT_TRUE(s.shows("Invalido..."));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Fin de archivo..."));
  s->send_text("C");
  ASSERT_TRUE(s.at_menu());
}

}  // namespace
