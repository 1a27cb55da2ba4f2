// The supplies catalogue report and query in a real terminal on a fresh
// copy of the demo set, reached from the menu as a user would: FUXELO (3, 2,
// 1) over a range and by name, HAVETU (2, 2) by name and by number; each
// one's Esc leads back to the menu, and the printed jobs land in the printer
// file.
#include <gtest/gtest.h>

#include "tests/support/system_session.hpp"

namespace {

using testing_support::SystemSession;

class CatalogueEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(s.start_at_menu());
  }
  SystemSession s{{"fuxelo", "havetu"}};
};

TEST_F(CatalogueEndToEnd, TheReportOverARangeThenByNameAndBack) {
  s->send_text("321");
  ASSERT_TRUE(s.shows("RANGO DE CONSULTA"));
  EXPECT_EQ(s->text_at(3, 3, 18), "Reporte de insumos");
  s->send_text("0");
  ASSERT_TRUE(s.shows("Primer insumo."));
  s->send_text("1020001");  // the stationery's title
  ASSERT_TRUE(s.shows("Ultimo insumo."));
  EXPECT_EQ(s->text_at(9, 20, 9), "PAPELERIA");
  s->send_text("1020003");
  ASSERT_TRUE(s.shows("<CR> continuar   <C> cancelar   <ESC> regresar"));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Efectúe el siguiente procedimiento"));
  s->send_text("1");
  std::string job = s.printed_once_it_holds("TOTAL:    2 INSUMOS");
  ASSERT_NE(job.find("TOTAL:    2 INSUMOS"), std::string::npos) << job;
  EXPECT_NE(job.find("PAPELERIA"), std::string::npos);
  EXPECT_NE(job.find("1020002 PAPEL BOND TAMA"), std::string::npos);
  EXPECT_EQ(job.find("FERRETERIA"), std::string::npos);
  ASSERT_TRUE(s.shows("ORDENADO POR"));

  // By name: the whole catalogue, the index built after the printer box.
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Efectúe el siguiente procedimiento"));
  s->send_text("1");
  job = s.printed_once_it_holds("TOTAL:   65 INSUMOS");
  ASSERT_NE(job.find("TOTAL:   65 INSUMOS"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(s.data() / "085001.ZOT"));
  // Within the hardware, by description.
  EXPECT_LT(job.find("BISAGRA DE LATON"), job.find("TORNILLO CABEZA HEXAGONAL"));
  ASSERT_TRUE(s.shows("ORDENADO POR"));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());
}

TEST_F(CatalogueEndToEnd, TheQueryByNameThenByNumberAndBack) {
  s->send_text("22");
  ASSERT_TRUE(s.shows("RANGO DE CONSULTA"));
  EXPECT_EQ(s->text_at(3, 3, 16), "Consulta insumos");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Catálogo de insumos"));
  ASSERT_TRUE(s.shows("FERRETERIA"));
  EXPECT_EQ(s->text_at(5, 1, 9), "│ INSUMO│");
  EXPECT_EQ(s->text_at(8, 1, 9), "│1010007│");  // "BISAGRA DE LATON", the first by name
  EXPECT_EQ(s->text_at(23, 2, 40), " <CR> para continuar   <C> para cancelar");
  s->send_text("C");
  ASSERT_TRUE(s.shows("RANGO DE CONSULTA"));
  s->send_text("0");
  ASSERT_TRUE(s.shows("Primer insumo."));
  s->send_text("3010001");
  ASSERT_TRUE(s.shows("Ultimo insumo."));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("<ESC> regresar"));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("TOTAL:     7 INSUMOS"));
  EXPECT_NE(s->screen_text().find("SERVICIOS"), std::string::npos);
  EXPECT_NE(s->screen_text().find("CAFETERIA"), std::string::npos);
  EXPECT_EQ(s->text_at(23, 2, 38), "Fin de archivo...  <C> para continuar ");
  s->send_text("C");
  ASSERT_TRUE(s.shows("RANGO DE CONSULTA"));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());
}

}  // namespace
