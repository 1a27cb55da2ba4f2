// The tender reports and the requested quotation query in a real terminal
// on a fresh demo set, each reached from the menu as a user would (TIBOGU
// 3, 3, 3; ZUNEKA 3, 3, 2; NEBAZU F5; LOKIPA 3, 2, 2; POVITA 2, 3, 1), and
// every Esc path (and the query's "C") back at the menu.
#include <gtest/gtest.h>

#include "tests/support/harness.hpp"
#include "tests/support/tmux.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::TempDir;
using testing_support::TmuxSession;

TEST(ReportsEndToEnd, EachFromTheMenuAndBack) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempDir data, bin;
  demo::build_demo_data(data.path());
  for (const char* p : {"duvane", "betuxa", "tibogu", "zuneka", "nebazu", "lokipa", "povita"})
    std::filesystem::create_symlink(std::filesystem::path(BIN_DIR) / p, bin.path() / p);

  TmuxSession t(std::string(bin.path() / "duvane"),
                {{"COMPRAS_DATA", data.path().string()}, {"COMPRAS_BIN", bin.path().string()}, {"COMPRAS_POLL_MS", "0"}},
                data.path());
  auto at_menu = [&] { return t.wait_for("Menú Principal") && t.wait_for("1) Alta, Bajas y Modif"); };
  ASSERT_TRUE(t.wait_for("CLAVE DEL SISTEMA")) << t.screen_text();
  t.send_text("1234");
  ASSERT_TRUE(t.wait_for("Si indica Enter")) << t.screen_text();
  t.send_text("261215");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- TIBOGU: Esc at the order question ----
  t.send_text("33");
  ASSERT_TRUE(t.wait_for("3) Comparativo")) << t.screen_text();
  t.send_text("3");
  ASSERT_TRUE(t.wait_for("COMPARATIVO DE PRECIOS")) << t.screen_text();
  EXPECT_EQ(t.text_at(3, 3, 19), "Comparativo precios");
  ASSERT_TRUE(t.wait_for("Insumos ordenados por nombre")) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- ZUNEKA: a position, Esc at the order, Esc at the position ----
  t.send_text("33");
  ASSERT_TRUE(t.wait_for("2) Por proveedor")) << t.screen_text();
  t.send_text("2");
  ASSERT_TRUE(t.wait_for("PROVEEDORES EN CONCURSO")) << t.screen_text();
  EXPECT_EQ(t.text_at(3, 3, 22), "Cotización x proveedor");
  t.send_text("2");
  ASSERT_TRUE(t.wait_for("Insumos ordenados por nombre")) << t.screen_text();
  EXPECT_EQ(t.text_at(7, 20, 23), "PAPELERIA DEL CENTRO SA");
  EXPECT_EQ(t.text_at(9, 13, 6), "PC1207");
  t.send_key("Escape");
  ASSERT_TRUE(t.wait_for("PROVEEDORES EN CONCURSO")) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- NEBAZU: F5, Esc at the cost question, Esc at the order ----
  t.send_key("F5");
  ASSERT_TRUE(t.wait_for("IMPRIME COSTO")) << t.screen_text();
  t.send_text("0");
  ASSERT_TRUE(t.wait_for("Imprime costo actual")) << t.screen_text();
  EXPECT_EQ(t.text_at(6, 59, 6), "C-0042");
  t.send_key("Escape");
  ASSERT_TRUE(t.wait_for("Insumos ordenados por nombre")) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- LOKIPA: Esc at the second question, Esc at the first ----
  t.send_text("32");
  ASSERT_TRUE(t.wait_for("2) Solicitud de precios")) << t.screen_text();
  t.send_text("2");
  ASSERT_TRUE(t.wait_for("POR PROVEEDOR")) << t.screen_text();
  EXPECT_EQ(t.text_at(3, 3, 20), "Solicitud de precios");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("Una sola lista")) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(t.wait_for("Insumos ordenados por nombre")) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- POVITA: the demo tender's 22 supplies; "C" at the first wait ----
  t.send_text("23");
  ASSERT_TRUE(t.wait_for("1) Solicitada")) << t.screen_text();
  t.send_text("1");
  ASSERT_TRUE(t.wait_for("DESCRIPCION DEL INSUMO")) << t.screen_text();
  EXPECT_EQ(t.text_at(3, 3, 21), "Cotización solicitada");
  ASSERT_TRUE(t.wait_for("│ 14│")) << t.screen_text();
  EXPECT_EQ(t.text_at(6, 1, 5), "│  1│");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("│ 22│")) << t.screen_text();
  ASSERT_TRUE(t.wait_for("TOTAL A PRECIO ANTERIOR")) << t.screen_text();
  t.send_text("x");
  ASSERT_TRUE(t.wait_for("Invalido...")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("Fin de archivo...")) << t.screen_text();
  t.send_text("C");
  ASSERT_TRUE(at_menu()) << t.screen_text();
}

}  // namespace
