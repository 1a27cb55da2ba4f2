// The supplier directories in a real terminal on a fresh copy of the demo
// set, reached from the menu as a user would: the general-data report (3, 1,
// 1) by number, the telephone report (3, 1, 2) by name, the query (2, 1, 2)
// by name and by number; each one's Esc leads back to the menu, and the
// printed jobs land in the printer file.
#include <gtest/gtest.h>

#include "tests/support/system_session.hpp"

namespace {

using testing_support::SystemSession;

class DirectoriesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(s.start_at_menu());
  }
  // From the main pull-down through the keys of an entry to the question.
  void open(std::string_view keys) {
    s->send_text(keys);
    ASSERT_TRUE(s.shows("ORDENADO POR NOMBRE"));
    EXPECT_EQ(s->text_at(3, 3, 22), "Directorio proveedores");
  }

  SystemSession s{{"vopeku", "hulike", "qulave"}};
};

TEST_F(DirectoriesEndToEnd, TheGeneralDataReportByNumberAndBack) {
  open("311");
  s->send_text("NO");
  ASSERT_TRUE(s.shows("Efectúe el siguiente procedimiento"));
  s->send_text("1");
  const std::string job = s.printed_once_it_holds("TOTAL:   12 PROVEEDORES");
  // The run ends back at a freshly painted question.
  ASSERT_TRUE(s.shows("ORDENADO POR NOMBRE"));
  EXPECT_NE(job.find("PROVEEDORES"), std::string::npos);
  EXPECT_NE(job.find("NOMBRE DEL PROVEEDOR / DOMICILIO"), std::string::npos);
  EXPECT_NE(job.find("FERRETERIA LA PALMA SA DE CV"), std::string::npos);
  EXPECT_NE(job.find("TOTAL:   12 PROVEEDORES"), std::string::npos);
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());
}

TEST_F(DirectoriesEndToEnd, TheTelephoneReportByNameAndBack) {
  open("312");
  s->send_key("Enter");  // "SI"
  ASSERT_TRUE(s.shows("Efectúe el siguiente procedimiento"));
  s->send_text("1");
  const std::string job = s.printed_once_it_holds("TOTAL:   12 PROVEEDORES");
  ASSERT_NE(job.find("TOTAL:   12 PROVEEDORES"), std::string::npos);
  EXPECT_NE(job.find("TELEFON "), std::string::npos);
  // By name: the groceries before the hardware store.
  EXPECT_LT(job.find("ABARROTES LA GUADALUPANA"), job.find("FERRETERIA LA PALMA"));
  EXPECT_TRUE(std::filesystem::exists(s.data() / "084001.ZOT"));
  ASSERT_TRUE(s.shows("ORDENADO POR NOMBRE"));
  // The printer box cancelled: the question again.
  s->send_text("NO");
  ASSERT_TRUE(s.shows("Efectúe el siguiente procedimiento"));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("ORDENADO POR NOMBRE"));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());
}

TEST_F(DirectoriesEndToEnd, TheQueryByNameThenByNumberAndBack) {
  open("212");
  s->send_text("SI");
  ASSERT_TRUE(s.shows("TOTAL:    12 PROVEEDORES"));
  EXPECT_EQ(s->text_at(5, 1, 6), "│ No │");
  EXPECT_EQ(s->text_at(6, 1, 31), "│   9│ABARROTES LA GUADALUPANA ");
  EXPECT_EQ(s->text_at(23, 2, 40), " <CR> para continuar   <C> para cancelar");
  s->send_text("x");
  ASSERT_TRUE(s.shows("Invalido..."));
  s->send_text("x");
  ASSERT_TRUE(s.shows("Fin de archivo...   <C> para cancelar."));
  s->send_text("C");
  ASSERT_TRUE(s.shows("ORDENADO POR NOMBRE"));
  s->send_text("NO");
  ASSERT_TRUE(s.shows("TOTAL:    12 PROVEEDORES"));
  EXPECT_EQ(s->text_at(6, 1, 31), "│   1│COMERCIALIZADORA DEMO SA ");
  s->send_text("C");
  ASSERT_TRUE(s.shows("ORDENADO POR NOMBRE"));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());
}

}  // namespace
