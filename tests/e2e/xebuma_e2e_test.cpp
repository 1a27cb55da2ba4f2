// The supplies catalogue maintenance in a real terminal, reached as the
// README tells: the menu's "1) Alta, Bajas y Modif" > "2) Insumos" with
// COMPRAS_GOMEXI4=system:XEBUMA. A supply is saved at the first free code of
// its subgroup, found with F8, and Esc gives the menu back as the menu shows
// itself after the catalogue system's own maintenance.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/records/supply.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/system_session.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::screen_once_equal;
using testing_support::SystemSession;
using testing_support::TmuxSession;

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

TEST(XebumaEndToEnd, FromTheMenuSaveASupplyFindItWithF8AndBackToTheMenu) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SystemSession s({"xebuma"});

  // The menu as the catalogue system's maintenance leaves it.
  s.start({{"COMPRAS_GOMEXI4", "true"}});
  ASSERT_TRUE(s.log_in());
  s->send_text("1");
  ASSERT_TRUE(s.shows("2) Insumos"));
  s->send_text("2");
  const std::string after_child = screen_once_gone(s.terminal(), "2) Insumos");
  ASSERT_EQ(after_child.find("2) Insumos"), std::string::npos) << after_child;
  ASSERT_NE(after_child.find("1) Alta, Bajas y Modif"), std::string::npos) << after_child;

  s.start({{"COMPRAS_GOMEXI4", "system:XEBUMA"}});
  ASSERT_TRUE(s.log_in());
  ASSERT_TRUE(s.walk({{"1", "2) Insumos"}, {"2", "Indique 1010000"}}));
  EXPECT_EQ(s->text_at(3, 3, 15), "Alta de insumos");
  EXPECT_EQ(s->text_at(7, 2, 16), "CLAVE DEL INSUMO");
  EXPECT_EQ(s->text_at(19, 25, 6), "aammdd");

  // 0000: the first free item of subgroup 01 of group 1.
  s->send_text("1010000");
  ASSERT_TRUE(s.shows("Descripción del insumo."));
  const std::string code = s->text_at(7, 25, 7);
  EXPECT_EQ(code, "1010008");
  s->send_text("MARTILLO DE BOLA 16 OZ");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Unidad en que se compra"));
  s->send_text("PZA");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Precio al que se compra"));
  s->send_text("145.5");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Unidad en la que se analiza"));
  s->send_text("PZA");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("unidades de análisis"));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("fecha de la última compra"));
  EXPECT_EQ(s->text_at(17, 25, 13), "     145.5000");
  s->send_text("261215");
  ASSERT_TRUE(s.shows("<1> para transmitir"));
  EXPECT_EQ(s->text_at(19, 33, 9), "15-Dic-26");
  s->send_text("1");
  ASSERT_TRUE(s.shows("Indique 1010000"));
  EXPECT_EQ(s->text_at(7, 25, 7), "       ");

  // F8 rebuilds the name index and finds it.
  s->send_key("F8");
  ASSERT_TRUE(s.shows("Nombre del insumo a buscar"));
  s->send_text("BOLA");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Fin de archivo"));
  EXPECT_EQ(s->text_at(7, 12, 40), "1010008 MARTILLO DE BOLA 16 OZ          ");
  EXPECT_EQ(s->text_at(8, 12, 40), std::string(40, ' '));
  s->send_text("C");
  ASSERT_TRUE(s.shows("Indique 1010000"));

  // Esc: back to the menu, as after the child.
  s->send_key("Escape");
  ASSERT_TRUE(s.shows("Menú Principal"));
  EXPECT_EQ(screen_once_equal(s.terminal(), after_child), after_child);

  const auto catalogue = testing_support::slurp_bytes(s.data() / "INS001.KLN");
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
