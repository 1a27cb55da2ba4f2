// The four tender queries in a real terminal on a fresh copy of the demo
// set, reached from the menu as a user reaches them (2) Consultas, 3)
// Cotizaciones, 2) to 4); 2) Consultas, 4) Ordenes de compra, 1)): each
// list paged to its end lines, and every Esc path, and the C that ends a
// comparison, back at the menu. The data files are left as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "tests/support/harness.hpp"
#include "tests/support/tmux.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::TempDir;
using testing_support::TmuxSession;

std::map<std::string, std::vector<char>> folder_bytes(const std::filesystem::path& folder) {
  std::map<std::string, std::vector<char>> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    // The start-up's own flag file: "0" while the system runs.
    if (e.path().filename() == "SISTEMA.KLN") continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename().string()] = std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

const char* const list_prompt = "<CR> para continuar   <C> para cancelar";
const char* const question = "<CR> continuar   <C> cancelar   <ESC> regresar";
const char* const position_help = "Posición del proveedor en concurso.";

struct Session {
  TempDir data, bin;
  std::unique_ptr<TmuxSession> t;

  Session() {
    demo::build_demo_data(data.path());
    for (const char* p : {"duvane", "betuxa", "jekota", "mipose", "nukemi", "sobeki"})
      std::filesystem::create_symlink(std::filesystem::path(BIN_DIR) / p, bin.path() / p);
  }
  void start() {
    t = std::make_unique<TmuxSession>(std::string(bin.path() / "duvane"),
                                      TmuxSession::Env{{"COMPRAS_DATA", data.path().string()},
                                                       {"COMPRAS_BIN", bin.path().string()},
                                                       {"COMPRAS_POLL_MS", "0"}},
                                      data.path());
    ASSERT_TRUE(t->wait_for("CLAVE DEL SISTEMA")) << t->screen_text();
    t->send_text("1234");
    ASSERT_TRUE(t->wait_for("Si indica Enter")) << t->screen_text();
    t->send_key("Enter");
    ASSERT_TRUE(at_menu()) << t->screen_text();
  }
  bool at_menu() const { return t->wait_for("Menú Principal") && t->wait_for("1) Alta, Bajas y Modif"); }
  // From the menu through the pull-downs: "2" Consultas, then the two keys.
  void open(const std::string& keys, const std::string& shows) {
    t->send_text("2");
    ASSERT_TRUE(t->wait_for("3) Cotizaciones")) << t->screen_text();
    t->send_text(keys.substr(0, 1));
    ASSERT_TRUE(t->wait_for(keys[0] == '3' ? "4) Concurso" : "1) Concurso actual")) << t->screen_text();
    t->send_text(keys.substr(1, 1));
    ASSERT_TRUE(t->wait_for(shows)) << t->screen_text();
  }
};

TEST(TenderQueriesEndToEnd, EachQueryFromTheMenuOnTheDemoTenderAndBack) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  Session s;
  const auto before = folder_bytes(s.data.path());
  s.start();
  auto& t = *s.t;

  // ---- JEKOTA: Esc at its question, then the list to its end ----
  s.open("33", question);
  EXPECT_EQ(t.text_at(7, 10, 22), "COMPARATIVO DE PRECIOS");
  EXPECT_EQ(t.text_at(9, 13, 6), "C-0042");
  t.send_key("Escape");
  ASSERT_TRUE(s.at_menu()) << t.screen_text();
  s.open("33", question);
  t.send_key("Enter");
  // Twenty-two requested supplies: the page stops before the fifteenth.
  ASSERT_TRUE(t.wait_for("│ 14│")) << t.screen_text();
  EXPECT_EQ(t.text_at(5, 29, 9), "COSTO PV1");
  EXPECT_TRUE(t.wait_for(list_prompt)) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for(" TOTAL MEJOR OPCION   :")) << t.screen_text();
  EXPECT_TRUE(t.wait_for(" TOTALES POR PROVEEDOR:")) << t.screen_text();
  EXPECT_TRUE(t.wait_for(" TOTAL PRECIO ANTERIOR:")) << t.screen_text();
  t.send_text("C");
  ASSERT_TRUE(s.at_menu()) << t.screen_text();

  // ---- MIPOSE: the supplies with a winner ----
  s.open("34", question);
  EXPECT_EQ(t.text_at(7, 10, 23), "CONCURSO DE PROVEEDORES");
  t.send_text("C");
  ASSERT_TRUE(s.at_menu()) << t.screen_text();
  s.open("34", question);
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("│ 14│")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for(" PROVEEDOR MAS BAJO   :")) << t.screen_text();
  EXPECT_TRUE(t.wait_for(" COMPRAS POR PROVEEDOR:")) << t.screen_text();
  t.send_text("C");
  ASSERT_TRUE(s.at_menu()) << t.screen_text();

  // ---- SOBEKI: position 1's quotation, back to the position, Esc ----
  s.open("32", position_help);
  EXPECT_TRUE(t.wait_for("PROVEEDORES EN CONCURSO")) << t.screen_text();
  t.send_text("1");
  ASSERT_TRUE(t.wait_for(question)) << t.screen_text();
  EXPECT_EQ(t.text_at(9, 13, 6), "FLP-88");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("│ 14│")) << t.screen_text();
  EXPECT_EQ(t.text_at(3, 3, 22), "Cotización x proveedor");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for(" TOTAL COTIZADO:")) << t.screen_text();
  t.send_text("x");  // only a capital C ends the list
  ASSERT_TRUE(t.wait_for("Invalido...")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("Fin de archivo...")) << t.screen_text();
  t.send_text("C");
  ASSERT_TRUE(t.wait_for(position_help)) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(s.at_menu()) << t.screen_text();

  // ---- NUKEMI: what position 3 wins; Esc at the question, then at the position ----
  s.open("41", position_help);
  t.send_text("3");
  ASSERT_TRUE(t.wait_for(question)) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(t.wait_for(position_help)) << t.screen_text();
  t.send_text("3");
  ASSERT_TRUE(t.wait_for(question)) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for(" TOTAL A ORDENAR:")) << t.screen_text();
  EXPECT_EQ(t.text_at(3, 3, 15), "Orden de compra");
  EXPECT_EQ(t.text_at(6, 1, 5), "│  1│");
  t.send_text("C");
  ASSERT_TRUE(t.wait_for(position_help)) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(s.at_menu()) << t.screen_text();

  EXPECT_EQ(folder_bytes(s.data.path()), before);
}

}  // namespace
