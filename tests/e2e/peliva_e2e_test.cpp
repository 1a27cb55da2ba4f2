// The tender result printed from the menu (3, 3, 4) in a real terminal on a
// fresh demo set, by name: the printed file in the data folder compared
// whole with its golden file, and the way back to the menu.
#include <gtest/gtest.h>

#include "tests/support/golden.hpp"
#include "tests/support/system_session.hpp"

namespace {

using testing_support::SystemSession;

TEST(PelivaEndToEnd, PrintsTheDemoTenderFromTheMenu) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SystemSession s({"peliva"});
  ASSERT_TRUE(s.start_at_menu("261215"));

  ASSERT_TRUE(s.walk({{"3", "3) Cotizaciones"}, {"3", "4) Concurso"}, {"4", "CONCURSO DE PROVEEDORES"}}));
  EXPECT_EQ(s->text_at(3, 3, 18), "Resultado concurso");
  EXPECT_EQ(s->text_at(9, 13, 6), "C-0042");
  EXPECT_EQ(s->text_at(9, 35, 6), "261208");

  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Efectúe el siguiente procedimiento"));
  s->send_text("1");
  // The job done, the screen painted again for the next question.
  ASSERT_TRUE(s.shows("CONCURSO DE PROVEEDORES"));
  ASSERT_TRUE(s.shows("Insumos ordenados por nombre"));
  EXPECT_EQ(s->text_at(11, 13, 1), " ");
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  EXPECT_GOLDEN("peliva_demo_by_name.prn", s.printed());
}

}  // namespace
