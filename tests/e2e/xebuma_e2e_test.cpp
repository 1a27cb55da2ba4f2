// The supplies catalogue maintenance in a real terminal, reached as the
// README tells: the menu's "1) Alta, Bajas y Modif" > "2) Insumos" with
// COMPRAS_GOMEXI4=system:XEBUMA. A supply is saved at the first free code of
// its subgroup, found with F8, and Esc gives the menu back as the menu shows
// itself after the catalogue system's own maintenance.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/records/supply.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/tmux.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::TempDir;
using testing_support::TmuxSession;

std::vector<std::uint8_t> slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The pane once it shows `expected`, or as it is when the time runs out.
std::string screen_once_equal(const TmuxSession& t, const std::string& expected) {
  std::string now = t.screen_text();
  for (int i = 0; i < 250 && now != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    now = t.screen_text();
  }
  return now;
}

// The pane once `text` no longer shows on it and the screen has settled.
std::string screen_once_gone(const TmuxSession& t, const std::string& text) {
  std::string now = t.screen_text();
  for (int i = 0; i < 250 && now.find(text) != std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    now = t.screen_text();
  }
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string later = t.screen_text();
    if (later == now) break;
    now = later;
  }
  return now;
}

struct Road {
  TempDir data, bin;
  Road() {
    demo::build_demo_data(data.path());
    for (const char* p : {"duvane", "betuxa", "xebuma"})
      std::filesystem::create_symlink(std::filesystem::path(BIN_DIR) / p, bin.path() / p);
  }
  // Up to the menu, the supplies maintenance set as `gomexi4`.
  std::unique_ptr<TmuxSession> to_menu(const std::string& gomexi4) const {
    auto t = std::make_unique<TmuxSession>(std::string(bin.path() / "duvane"),
                                           TmuxSession::Env{{"COMPRAS_DATA", data.path().string()},
                                                            {"COMPRAS_BIN", bin.path().string()},
                                                            {"COMPRAS_POLL_MS", "0"},
                                                            {"COMPRAS_GOMEXI4", gomexi4}},
                                           data.path());
    EXPECT_TRUE(t->wait_for("CLAVE DEL SISTEMA")) << t->screen_text();
    t->send_text("1234");
    EXPECT_TRUE(t->wait_for("Si indica Enter")) << t->screen_text();
    t->send_key("Enter");
    EXPECT_TRUE(t->wait_for("1) Alta, Bajas y Modif")) << t->screen_text();
    return t;
  }
};

TEST(XebumaEndToEnd, FromTheMenuSaveASupplyFindItWithF8AndBackToTheMenu) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  Road road;

  // The menu as the catalogue system's maintenance leaves it.
  std::string after_child;
  {
    auto child = road.to_menu("true");
    child->send_text("1");
    ASSERT_TRUE(child->wait_for("2) Insumos")) << child->screen_text();
    child->send_text("2");
    after_child = screen_once_gone(*child, "2) Insumos");
    ASSERT_EQ(after_child.find("2) Insumos"), std::string::npos) << after_child;
    ASSERT_NE(after_child.find("1) Alta, Bajas y Modif"), std::string::npos) << after_child;
  }

  auto t = road.to_menu("system:XEBUMA");
  t->send_text("1");
  ASSERT_TRUE(t->wait_for("2) Insumos")) << t->screen_text();
  t->send_text("2");
  ASSERT_TRUE(t->wait_for("Indique 1010000")) << t->screen_text();
  EXPECT_EQ(t->text_at(3, 3, 15), "Alta de insumos");
  EXPECT_EQ(t->text_at(7, 2, 16), "CLAVE DEL INSUMO");
  EXPECT_EQ(t->text_at(19, 25, 6), "aammdd");

  // 0000: the first free item of subgroup 01 of group 1.
  t->send_text("1010000");
  ASSERT_TRUE(t->wait_for("Descripción del insumo.")) << t->screen_text();
  const std::string code = t->text_at(7, 25, 7);
  EXPECT_EQ(code, "1010008");
  t->send_text("MARTILLO DE BOLA 16 OZ");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("Unidad en que se compra")) << t->screen_text();
  t->send_text("PZA");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("Precio al que se compra")) << t->screen_text();
  t->send_text("145.5");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("Unidad en la que se analiza")) << t->screen_text();
  t->send_text("PZA");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("unidades de análisis")) << t->screen_text();
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("fecha de la última compra")) << t->screen_text();
  EXPECT_EQ(t->text_at(17, 25, 13), "     145.5000");
  t->send_text("261215");
  ASSERT_TRUE(t->wait_for("<1> para transmitir")) << t->screen_text();
  EXPECT_EQ(t->text_at(19, 33, 9), "15-Dic-26");
  t->send_text("1");
  ASSERT_TRUE(t->wait_for("Indique 1010000")) << t->screen_text();
  EXPECT_EQ(t->text_at(7, 25, 7), "       ");

  // F8 rebuilds the name index and finds it.
  t->send_key("F8");
  ASSERT_TRUE(t->wait_for("Nombre del insumo a buscar")) << t->screen_text();
  t->send_text("BOLA");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("Fin de archivo")) << t->screen_text();
  EXPECT_EQ(t->text_at(7, 12, 40), "1010008 MARTILLO DE BOLA 16 OZ          ");
  EXPECT_EQ(t->text_at(8, 12, 40), std::string(40, ' '));
  t->send_text("C");
  ASSERT_TRUE(t->wait_for("Indique 1010000")) << t->screen_text();

  // Esc: back to the menu, as after the child.
  t->send_key("Escape");
  ASSERT_TRUE(t->wait_for("Menú Principal")) << t->screen_text();
  EXPECT_EQ(screen_once_equal(*t, after_child), after_child);

  const auto catalogue = slurp(road.data.path() / "INS001.KLN");
  ASSERT_EQ(catalogue.size(), static_cast<std::size_t>(demo::catalogue_slots) * 123);
  rec::SupplyRecord saved;
  std::copy_n(catalogue.begin() + 7 * 123, 123, saved.bytes.begin());
  EXPECT_EQ(saved.get(saved.supply_code), "1010008");
  EXPECT_EQ(saved.get(saved.status), 0);
  EXPECT_EQ(saved.get(saved.description), "MARTILLO DE BOLA 16 OZ" + std::string(23, ' '));
  EXPECT_EQ(saved.get(saved.purchase_price), 145.5);
  EXPECT_EQ(saved.get(saved.last_purchase_date), "261215");
}

}  // namespace
