// The supplies catalogue report and query in a real terminal on a fresh
// copy of the demo set, reached from the menu as a user would: FUXELO (3, 2,
// 1) over a range and by name, HAVETU (2, 2) by name and by number; each
// one's Esc leads back to the menu, and the printed jobs land in the printer
// file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/harness.hpp"
#include "tests/support/tmux.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::TempDir;
using testing_support::TmuxSession;

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CatalogueEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    demo::build_demo_data(data.path());
    for (const char* p : {"duvane", "betuxa", "fuxelo", "havetu"})
      std::filesystem::create_symlink(std::filesystem::path(BIN_DIR) / p, bin.path() / p);
    t = std::make_unique<TmuxSession>(
        std::string(bin.path() / "duvane"),
        TmuxSession::Env{{"COMPRAS_DATA", data.path().string()}, {"COMPRAS_BIN", bin.path().string()},
                         {"COMPRAS_POLL_MS", "0"}},
        data.path());
    ASSERT_TRUE(t->wait_for("CLAVE DEL SISTEMA")) << t->screen_text();
    t->send_text("1234");
    ASSERT_TRUE(t->wait_for("Si indica Enter")) << t->screen_text();
    t->send_key("Enter");
    ASSERT_TRUE(at_menu()) << t->screen_text();
  }
  bool at_menu() const { return t->wait_for("Menú Principal") && t->wait_for("1) Alta, Bajas y Modif"); }
  std::string printed() const { return slurp(data.path() / "LPT1.PRN"); }
  // The printer file once it holds `text` `times` times.
  std::string printed_once_it_holds(std::string_view text, int times = 1) const {
    auto count = [&](const std::string& s) {
      int n = 0;
      for (auto at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) ++n;
      return n;
    };
    std::string now = printed();
    for (int i = 0; i < 250 && count(now) < times; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      now = printed();
    }
    return now;
  }

  TempDir data, bin;
  std::unique_ptr<TmuxSession> t;
};

TEST_F(CatalogueEndToEnd, TheReportOverARangeThenByNameAndBack) {
  t->send_text("321");
  ASSERT_TRUE(t->wait_for("RANGO DE CONSULTA")) << t->screen_text();
  EXPECT_EQ(t->text_at(3, 3, 18), "Reporte de insumos");
  t->send_text("0");
  ASSERT_TRUE(t->wait_for("Primer insumo.")) << t->screen_text();
  t->send_text("1020001");  // the stationery's title
  ASSERT_TRUE(t->wait_for("Ultimo insumo.")) << t->screen_text();
  EXPECT_EQ(t->text_at(9, 20, 9), "PAPELERIA");
  t->send_text("1020003");
  ASSERT_TRUE(t->wait_for("<CR> continuar   <C> cancelar   <ESC> regresar")) << t->screen_text();
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("Efectúe el siguiente procedimiento")) << t->screen_text();
  t->send_text("1");
  std::string job = printed_once_it_holds("TOTAL:    2 INSUMOS");
  ASSERT_NE(job.find("TOTAL:    2 INSUMOS"), std::string::npos) << job;
  EXPECT_NE(job.find("PAPELERIA"), std::string::npos);
  EXPECT_NE(job.find("1020002 PAPEL BOND TAMA"), std::string::npos);
  EXPECT_EQ(job.find("FERRETERIA"), std::string::npos);
  ASSERT_TRUE(t->wait_for("ORDENADO POR")) << t->screen_text();

  // By name: the whole catalogue, the index built after the printer box.
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("Efectúe el siguiente procedimiento")) << t->screen_text();
  t->send_text("1");
  job = printed_once_it_holds("TOTAL:   65 INSUMOS");
  ASSERT_NE(job.find("TOTAL:   65 INSUMOS"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "085001.ZOT"));
  // Within the hardware, by description.
  EXPECT_LT(job.find("BISAGRA DE LATON"), job.find("TORNILLO CABEZA HEXAGONAL"));
  ASSERT_TRUE(t->wait_for("ORDENADO POR")) << t->screen_text();
  t->send_key("Escape");
  ASSERT_TRUE(at_menu()) << t->screen_text();
}

TEST_F(CatalogueEndToEnd, TheQueryByNameThenByNumberAndBack) {
  t->send_text("22");
  ASSERT_TRUE(t->wait_for("RANGO DE CONSULTA")) << t->screen_text();
  EXPECT_EQ(t->text_at(3, 3, 16), "Consulta insumos");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("Catálogo de insumos")) << t->screen_text();
  ASSERT_TRUE(t->wait_for("FERRETERIA")) << t->screen_text();
  EXPECT_EQ(t->text_at(5, 1, 9), "│ INSUMO│");
  EXPECT_EQ(t->text_at(8, 1, 9), "│1010007│");  // "BISAGRA DE LATON", the first by name
  EXPECT_EQ(t->text_at(23, 2, 40), " <CR> para continuar   <C> para cancelar");
  t->send_text("C");
  ASSERT_TRUE(t->wait_for("RANGO DE CONSULTA")) << t->screen_text();
  t->send_text("0");
  ASSERT_TRUE(t->wait_for("Primer insumo.")) << t->screen_text();
  t->send_text("3010001");
  ASSERT_TRUE(t->wait_for("Ultimo insumo.")) << t->screen_text();
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("<ESC> regresar")) << t->screen_text();
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("TOTAL:     7 INSUMOS")) << t->screen_text();
  EXPECT_NE(t->screen_text().find("SERVICIOS"), std::string::npos);
  EXPECT_NE(t->screen_text().find("CAFETERIA"), std::string::npos);
  EXPECT_EQ(t->text_at(23, 2, 38), "Fin de archivo...  <C> para continuar ");
  t->send_text("C");
  ASSERT_TRUE(t->wait_for("RANGO DE CONSULTA")) << t->screen_text();
  t->send_key("Escape");
  ASSERT_TRUE(at_menu()) << t->screen_text();
}

}  // namespace
