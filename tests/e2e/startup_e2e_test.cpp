// The start-up program in a real terminal, started as a user starts it, on
// a fresh demo data set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/file_bytes.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/system_session.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::slurp;
using testing_support::TempDir;
using testing_support::TmuxSession;

// Records the terminal mode before and after the program and its exit status.
std::string framed() { return testing_support::framed(BIN_DIR "/duvane"); }

bool menu_is_built() { return std::filesystem::exists(std::filesystem::path(BIN_DIR) / "betuxa"); }

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    demo::build_demo_data(dir.path());
  }
  // One pass of the logo waits: 1 ms, so each wait lasts a few seconds and
  // is seen on the screen until Enter ends it.
  TmuxSession::Env env() const {
    return {{"COMPRAS_DATA", dir.path().string()}, {"COMPRAS_BIN", BIN_DIR}, {"COMPRAS_POLL_MS", "1"}};
  }
  std::string flag() const { return slurp(dir.path() / "SISTEMA.KLN"); }

  void pass_logo(TmuxSession& t) {
    ASSERT_TRUE(t.wait_for("███████   █████")) << t.screen_text();
    EXPECT_EQ(t.text_at(5, 3, 17), "  ███████   █████");
    EXPECT_EQ(t.text_at(15, 3, 17), "  ███████   █████");
    t.send_key("Enter");  // ends the first wait
    t.send_key("Enter");  // and the second
  }
  void at_key_prompt(TmuxSession& t) {
    ASSERT_TRUE(t.wait_for("CLAVE DEL SISTEMA")) << t.screen_text();
    EXPECT_EQ(t.text_at(2, 2, 21), "CLAVE DEL SISTEMA... ");
    EXPECT_EQ(t.text_at(23, 2, 30), " Indique su clave confidencial");
  }
  // The menu takes over, or, when it is not built, the failed hand-over is
  // reported and the program ends.
  void expect_menu(TmuxSession& t, const std::string& header_date) {
    if (menu_is_built()) {
      ASSERT_TRUE(t.wait_for("1) Alta, Bajas y Modif")) << t.screen_text();
      EXPECT_NE(t.screen_text().find(header_date), std::string::npos) << t.screen_text();
    } else {
      ASSERT_TRUE(t.wait_for("No existe...")) << t.screen_text();
      t.send_key("Enter");
      expect_ended(t);
    }
  }
  void expect_ended(TmuxSession& t, int status = 0) {
    ASSERT_TRUE(t.wait_for("EXIT:" + std::to_string(status))) << t.screen_text();
    testing_support::expect_terminal_given_back(t, dir.path());
  }

  TempDir dir;
};

TEST_F(StartUp, FullStartToTheMenu) {
  TmuxSession t(framed(), env(), dir.path());
  pass_logo(t);
  at_key_prompt(t);
  EXPECT_EQ(t.text_at(2, 30, 24), "COMERCIALIZADORA DEMO SA");
  t.send_text("1234");
  ASSERT_TRUE(t.wait_for("FECHA DE HOY")) << t.screen_text();
  EXPECT_EQ(t.text_at(4, 24, 6), "aammdd");
  EXPECT_EQ(t.text_at(23, 2, 20), " Si indica Enter, el");
  t.send_text("261215");  // six digits end the answer
  expect_menu(t, "15-Dic-2026");
  EXPECT_EQ(flag(), "0");
}

TEST_F(StartUp, WrongKeyThenTheRightOne) {
  TmuxSession t(framed(), env(), dir.path());
  pass_logo(t);
  at_key_prompt(t);
  t.send_text("4321");
  ASSERT_TRUE(t.wait_for("CLAVE INVALIDA...")) << t.screen_text();
  EXPECT_EQ(t.text_at(2, 60, 17), "CLAVE INVALIDA...");
  t.send_text("1234");
  ASSERT_TRUE(t.wait_for("FECHA DE HOY")) << t.screen_text();
}

// Not the normal end: a status a script can tell, and the last words still
// on the shell once the terminal is given back.
TEST_F(StartUp, TwoWrongKeysEndTheProgramAndLeaveTheFlagAlone) {
  std::ofstream(dir.path() / "SISTEMA.KLN", std::ios::binary) << "0";  // as a crash leaves it
  TmuxSession t(framed(), env(), dir.path());
  pass_logo(t);
  at_key_prompt(t);
  t.send_text("4321");
  ASSERT_TRUE(t.wait_for("CLAVE INVALIDA...")) << t.screen_text();
  t.send_text("abcd");
  expect_ended(t, 1);
  const std::string shell = t.screen_text();
  EXPECT_LT(shell.find("CLAVE INVALIDA..."), shell.find("EXIT:1")) << shell;
  EXPECT_EQ(shell.find("CLAVE DEL SISTEMA"), std::string::npos) << shell;  // the program's screen is gone
  EXPECT_EQ(flag(), "0");
}

// A file named in TORVAL.ZOT that is not there: said on the screen, then on
// the shell, with a status that is not 0; nothing is created in its place.
// The words left on the shell name the program that stopped.
TEST_F(StartUp, MissingCompanyFileIsReportedAndNothingIsCreated) {
  std::filesystem::remove(dir.path() / "CIA001.ZOT");
  TmuxSession t(framed(), env(), dir.path());
  pass_logo(t);
  ASSERT_TRUE(t.wait_for("No se pudo abrir el archivo 4 de TORVAL.ZOT: C:CIA001.ZOT")) << t.screen_text();
  t.send_key("Enter");
  expect_ended(t, 1);
  const std::string shell = t.screen_text();
  EXPECT_LT(shell.find("No se pudo abrir el archivo 4 de TORVAL.ZOT: C:CIA001.ZOT (DUVANE)"), shell.find("EXIT:1"))
      << shell;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "CIA001.ZOT"));
}

TEST_F(StartUp, MissingCatalogueListIsReportedUnderTheProgramsName) {
  std::filesystem::remove(dir.path() / "TORVAL.KLN");
  TmuxSession t(framed(), env(), dir.path());
  pass_logo(t);
  expect_ended(t, 1);
  const std::string shell = t.screen_text();
  EXPECT_LT(shell.find("No existe el archivo TORVAL.KLN. Llame a TORVAL. (DUVANE)"), shell.find("EXIT:1")) << shell;
  EXPECT_EQ(shell.find(".cpp"), std::string::npos) << shell;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "TORVAL.KLN"));
}

TEST_F(StartUp, QuickStartAfterLeavingThroughTheMenu) {
  std::ofstream(dir.path() / "SISTEMA.KLN", std::ios::binary) << "1";
  TmuxSession t(framed(), env(), dir.path());
  at_key_prompt(t);
  // No logo and no company name on this path.
  EXPECT_EQ(t.text_at(5, 3, 17), std::string(17, ' '));
  EXPECT_EQ(t.text_at(2, 30, 24), std::string(24, ' '));
  t.send_text("1234");
  // FECHARG.KLN of the demo set holds 18 December 2026.
  expect_menu(t, "18-Dic-2026");
  EXPECT_EQ(t.screen_text().find("FECHA DE HOY"), std::string::npos);
  EXPECT_EQ(flag(), "0");
}

}  // namespace
