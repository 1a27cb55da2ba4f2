// The four tender queries in a real terminal on a fresh copy of the demo
// set, reached from the menu as a user reaches them (2) Consultas, 3)
// Cotizaciones, 2) to 4); 2) Consultas, 4) Ordenes de compra, 1)): each
// list paged to its end lines, and every Esc path, and the C that ends a
// comparison, back at the menu. The data files are left as they were.
#include <gtest/gtest.h>

#include <map>

#include "tests/support/file_bytes.hpp"
#include "tests/support/system_session.hpp"

namespace {

using testing_support::SystemSession;

std::map<std::string, std::string> folder_bytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    // The start-up's own flag file: "0" while the system runs.
    if (e.path().filename() == "SISTEMA.KLN") continue;
    out[e.path().filename().string()] = testing_support::slurp(e.path());
  }
  return out;
}

const char* const list_prompt = "<CR> para continuar   <C> para cancelar";
const char* const question = "<CR> continuar   <C> cancelar   <ESC> regresar";
const char* const position_help = "Posición del proveedor en concurso.";

// From the menu through the pull-downs: "2" Consultas, then the two keys.
::testing::AssertionResult open_query(SystemSession& s, const std::string& keys, const std::string& shows) {
  return s.walk({{"2", "3) Cotizaciones"},
                 {keys.substr(0, 1), keys[0] == '3' ? "4) Concurso" : "1) Concurso actual"},
                 {keys.substr(1, 1), shows}});
}

TEST(TenderQueriesEndToEnd, EachQueryFromTheMenuOnTheDemoTenderAndBack) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SystemSession s({"jekota", "mipose", "nukemi", "sobeki"});
  const auto before = folder_bytes(s.data());
  ASSERT_TRUE(s.start_at_menu());

  // ---- JEKOTA: Esc at its question, then the list to its end ----
  ASSERT_TRUE(open_query(s, "33", question));
  EXPECT_EQ(s->text_at(7, 10, 22), "COMPARATIVO DE PRECIOS");
  EXPECT_EQ(s->text_at(9, 13, 6), "C-0042");
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());
  ASSERT_TRUE(open_query(s, "33", question));
  s->send_key("Enter");
  // Twenty-two requested supplies: the page stops before the fifteenth.
  ASSERT_TRUE(s.shows("│ 14│"));
  EXPECT_EQ(s->text_at(5, 29, 9), "COSTO PV1");
  EXPECT_TRUE(s.shows(list_prompt));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows(" TOTAL MEJOR OPCION   :"));
  EXPECT_TRUE(s.shows(" TOTALES POR PROVEEDOR:"));
  EXPECT_TRUE(s.shows(" TOTAL PRECIO ANTERIOR:"));
  s->send_text("C");
  ASSERT_TRUE(s.at_menu());

  // ---- MIPOSE: the supplies with a winner ----
  ASSERT_TRUE(open_query(s, "34", question));
  EXPECT_EQ(s->text_at(7, 10, 23), "CONCURSO DE PROVEEDORES");
  s->send_text("C");
  ASSERT_TRUE(s.at_menu());
  ASSERT_TRUE(open_query(s, "34", question));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("│ 14│"));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows(" PROVEEDOR MAS BAJO   :"));
  EXPECT_TRUE(s.shows(" COMPRAS POR PROVEEDOR:"));
  s->send_text("C");
  ASSERT_TRUE(s.at_menu());

  // ---- SOBEKI: position 1's quotation, back to the position, Esc ----
  ASSERT_TRUE(open_query(s, "32", position_help));
  EXPECT_TRUE(s.shows("PROVEEDORES EN CONCURSO"));
  s->send_text("1");
  ASSERT_TRUE(s.shows(question));
  EXPECT_EQ(s->text_at(9, 13, 6), "FLP-88");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("│ 14│"));
  EXPECT_EQ(s->text_at(3, 3, 22), "Cotización x proveedor");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows(" TOTAL COTIZADO:"));
  s->send_text("x");  // only a capital C ends the list
  ASSERT_TRUE(s.shows("Invalido..."));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Fin de archivo..."));
  s->send_text("C");
  ASSERT_TRUE(s.shows(position_help));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // ---- NUKEMI: what position 3 wins; Esc at the question, then at the position ----
  ASSERT_TRUE(open_query(s, "41", position_help));
  s->send_text("3");
  ASSERT_TRUE(s.shows(question));
  s->send_key("Escape");
  ASSERT_TRUE(s.shows(position_help));
  s->send_text("3");
  ASSERT_TRUE(s.shows(question));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows(" TOTAL A ORDENAR:"));
  EXPECT_EQ(s->text_at(3, 3, 15), "Orden de compra");
  EXPECT_EQ(s->text_at(6, 1, 5), "│  1│");
  s->send_text("C");
  ASSERT_TRUE(s.shows(position_help));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  EXPECT_EQ(folder_bytes(s.data()), before);
}

}  // namespace
