// The supplier directories in a real terminal on a fresh copy of the demo
// set, reached from the menu as a user would: the general-data report (3, 1,
// 1) by number, the telephone report (3, 1, 2) by name, the query (2, 1, 2)
// by name and by number; each one's Esc leads back to the menu, and the
// printed jobs land in the printer file.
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

class DirectoriesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    demo::build_demo_data(data.path());
    for (const char* p : {"duvane", "betuxa", "vopeku", "hulike", "qulave"})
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
  // From the main pull-down through the keys of an entry to the question.
  void open(std::string_view keys) {
    t->send_text(keys);
    ASSERT_TRUE(t->wait_for("ORDENADO POR NOMBRE")) << t->screen_text();
    EXPECT_EQ(t->text_at(3, 3, 22), "Directorio proveedores");
  }
  std::string printed() const { return slurp(data.path() / "LPT1.PRN"); }
  // The printer file once it holds `text` (the job is written line by line).
  std::string printed_once_it_holds(std::string_view text) const {
    std::string now = printed();
    for (int i = 0; i < 250 && now.find(text) == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      now = printed();
    }
    return now;
  }

  TempDir data, bin;
  std::unique_ptr<TmuxSession> t;
};

TEST_F(DirectoriesEndToEnd, TheGeneralDataReportByNumberAndBack) {
  open("311");
  t->send_text("NO");
  ASSERT_TRUE(t->wait_for("Efectúe el siguiente procedimiento")) << t->screen_text();
  t->send_text("1");
  const std::string job = printed_once_it_holds("TOTAL:   12 PROVEEDORES");
  // The run ends back at a freshly painted question.
  ASSERT_TRUE(t->wait_for("ORDENADO POR NOMBRE")) << t->screen_text();
  EXPECT_NE(job.find("PROVEEDORES"), std::string::npos);
  EXPECT_NE(job.find("NOMBRE DEL PROVEEDOR / DOMICILIO"), std::string::npos);
  EXPECT_NE(job.find("FERRETERIA LA PALMA SA DE CV"), std::string::npos);
  EXPECT_NE(job.find("TOTAL:   12 PROVEEDORES"), std::string::npos);
  t->send_key("Escape");
  ASSERT_TRUE(at_menu()) << t->screen_text();
}

TEST_F(DirectoriesEndToEnd, TheTelephoneReportByNameAndBack) {
  open("312");
  t->send_key("Enter");  // "SI"
  ASSERT_TRUE(t->wait_for("Efectúe el siguiente procedimiento")) << t->screen_text();
  t->send_text("1");
  const std::string job = printed_once_it_holds("TOTAL:   12 PROVEEDORES");
  ASSERT_NE(job.find("TOTAL:   12 PROVEEDORES"), std::string::npos);
  EXPECT_NE(job.find("TELEFON "), std::string::npos);
  // By name: the groceries before the hardware store.
  EXPECT_LT(job.find("ABARROTES LA GUADALUPANA"), job.find("FERRETERIA LA PALMA"));
  EXPECT_TRUE(std::filesystem::exists(data.path() / "084001.ZOT"));
  ASSERT_TRUE(t->wait_for("ORDENADO POR NOMBRE")) << t->screen_text();
  // The printer box cancelled: the question again.
  t->send_text("NO");
  ASSERT_TRUE(t->wait_for("Efectúe el siguiente procedimiento")) << t->screen_text();
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("ORDENADO POR NOMBRE")) << t->screen_text();
  t->send_key("Escape");
  ASSERT_TRUE(at_menu()) << t->screen_text();
}

TEST_F(DirectoriesEndToEnd, TheQueryByNameThenByNumberAndBack) {
  open("212");
  t->send_text("SI");
  ASSERT_TRUE(t->wait_for("TOTAL:    12 PROVEEDORES")) << t->screen_text();
  EXPECT_EQ(t->text_at(5, 1, 6), "│ No │");
  EXPECT_EQ(t->text_at(6, 1, 31), "│   9│ABARROTES LA GUADALUPANA ");
  EXPECT_EQ(t->text_at(23, 2, 40), " <CR> para continuar   <C> para cancelar");
  t->send_text("x");
  ASSERT_TRUE(t->wait_for("Invalido...")) << t->screen_text();
  t->send_text("x");
  ASSERT_TRUE(t->wait_for("Fin de archivo...   <C> para cancelar.")) << t->screen_text();
  t->send_text("C");
  ASSERT_TRUE(t->wait_for("ORDENADO POR NOMBRE")) << t->screen_text();
  t->send_text("NO");
  ASSERT_TRUE(t->wait_for("TOTAL:    12 PROVEEDORES")) << t->screen_text();
  EXPECT_EQ(t->text_at(6, 1, 31), "│   1│COMERCIALIZADORA DEMO SA ");
  t->send_text("C");
  ASSERT_TRUE(t->wait_for("ORDENADO POR NOMBRE")) << t->screen_text();
  t->send_key("Escape");
  ASSERT_TRUE(at_menu()) << t->screen_text();
}

}  // namespace
