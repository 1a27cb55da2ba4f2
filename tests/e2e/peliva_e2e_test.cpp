// The tender result printed from the menu (3, 3, 4) in a real terminal on a
// fresh demo set, by name: the printed file in the data folder compared
// whole with its golden file, and the way back to the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/golden.hpp"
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

TEST(PelivaEndToEnd, PrintsTheDemoTenderFromTheMenu) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempDir data, bin;
  demo::build_demo_data(data.path());
  for (const char* p : {"duvane", "betuxa", "peliva"})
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

  t.send_text("3");
  ASSERT_TRUE(t.wait_for("3) Cotizaciones")) << t.screen_text();
  t.send_text("3");
  ASSERT_TRUE(t.wait_for("4) Concurso")) << t.screen_text();
  t.send_text("4");
  ASSERT_TRUE(t.wait_for("CONCURSO DE PROVEEDORES")) << t.screen_text();
  EXPECT_EQ(t.text_at(3, 3, 18), "Resultado concurso");
  EXPECT_EQ(t.text_at(9, 13, 6), "C-0042");
  EXPECT_EQ(t.text_at(9, 35, 6), "261208");

  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("Efectúe el siguiente procedimiento")) << t.screen_text();
  t.send_text("1");
  // The job done, the screen painted again for the next question.
  ASSERT_TRUE(t.wait_for("CONCURSO DE PROVEEDORES")) << t.screen_text();
  ASSERT_TRUE(t.wait_for("Insumos ordenados por nombre")) << t.screen_text();
  EXPECT_EQ(t.text_at(11, 13, 1), " ");
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  EXPECT_GOLDEN("peliva_demo_by_name.prn", slurp(data.path() / "LPT1.PRN"));
}

}  // namespace
