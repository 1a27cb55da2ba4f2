// The supplier enlargement in a real terminal, reached from the menu as a
// user would (4, 1, 1), and the way back to the menu: the kept-open supplier
// list and company file are written through the hand-overs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/records/sibling.hpp"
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

TEST(SemiloEndToEnd, FromTheMenuToTheEnlargementAndBack) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempDir data, bin;
  demo::build_demo_data(data.path());
  for (const char* p : {"duvane", "betuxa", "semilo"})
    std::filesystem::create_symlink(std::filesystem::path(BIN_DIR) / p, bin.path() / p);
  const auto company_before = slurp(data.path() / "CIA001.ZOT");
  ASSERT_EQ(company_before.size(), 535u);

  TmuxSession t(std::string(bin.path() / "duvane"),
                {{"COMPRAS_DATA", data.path().string()}, {"COMPRAS_BIN", bin.path().string()}, {"COMPRAS_POLL_MS", "0"}},
                data.path());
  ASSERT_TRUE(t.wait_for("CLAVE DEL SISTEMA")) << t.screen_text();
  t.send_text("1234");
  ASSERT_TRUE(t.wait_for("Si indica Enter")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("1) Alta, Bajas y Modif")) << t.screen_text();
  t.send_text("4");
  ASSERT_TRUE(t.wait_for("1) Aumentar archivos")) << t.screen_text();
  t.send_text("1");
  ASSERT_TRUE(t.wait_for("1) Proveedores")) << t.screen_text();
  t.send_text("1");

  ASSERT_TRUE(t.wait_for("Nuevo número máximo de proveedores.")) << t.screen_text();
  EXPECT_EQ(t.text_at(3, 3, 20), "Aumentar proveedores");
  EXPECT_EQ(t.text_at(11, 19, 43), "CUIDADO!!!... ESTE PROCESO ES MUY DELICADO.");
  EXPECT_EQ(t.text_at(13, 10, 61), "│ crecimiento del archivo !!!.                              │");
  EXPECT_EQ(t.text_at(18, 2, 7), "NUMERO ");
  EXPECT_EQ(t.text_at(18, 10, 5), "   50");

  t.send_text("40");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("Invalido...")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("Nuevo número máximo de proveedores.")) << t.screen_text();
  t.send_text("60");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("<1> para transmitir")) << t.screen_text();
  t.send_text("1");

  ASSERT_TRUE(t.wait_for("Menú Principal")) << t.screen_text();
  ASSERT_TRUE(t.wait_for("1) Alta, Bajas y Modif")) << t.screen_text();

  EXPECT_EQ(slurp(data.path() / "PRV001.ZOT").size(), 60u * 135u);
  EXPECT_EQ(slurp(data.path() / "POC001.ZOT").size(), 60u * 384u);
  const auto company = slurp(data.path() / "CIA001.ZOT");
  ASSERT_EQ(company.size(), 535u);
  rec::CompanyRecord want;
  std::copy(company_before.begin(), company_before.end(), want.bytes.begin());
  want.set(want.max_supplier_number, 60);
  EXPECT_TRUE(std::equal(company.begin(), company.end(), want.bytes.begin()));
}

}  // namespace
