// The platform in a real terminal: probe A paints, opens channel 4 and
// hands over to probe B, which must find the screen, the shared state and
// the open channel; the terminal must be given back as it was found.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "tests/support/file_bytes.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/system_session.hpp"

namespace {

using testing_support::framed;
using testing_support::slurp;
using testing_support::TempDir;
using testing_support::TmuxSession;

// The pane's lines run together, so a message wrapped at column 80 reads whole.
std::string flowing_text(const TmuxSession& t) {
  std::string out;
  for (auto line : t.screen()) {
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
  }
  return out;
}

// The process of this test's own run of `exe` (the one whose data folder is
// `data`), or -1.
pid_t process_of(const std::filesystem::path& exe, const std::filesystem::path& data) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string wanted = "COMPRAS_DATA=" + data.string();
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code lec;
    if (fs::read_symlink(entry.path() / "exe", lec) != exe) continue;
    const std::string environ = slurp(entry.path() / "environ");
    for (std::size_t at = 0; at < environ.size(); at = environ.find('\0', at) + 1) {
      if (environ.compare(at, wanted.size() + 1, wanted + '\0') == 0) return std::stoi(name);
      if (environ.find('\0', at) == std::string::npos) break;
    }
  }
  return -1;
}

class HandOver : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }
  TmuxSession::Env env() const { return {{"COMPRAS_DATA", dir.path().string()}, {"COMPRAS_BIN", PROBE_DIR}}; }
  void expect_terminal_given_back(const TmuxSession& t) { testing_support::expect_terminal_given_back(t, dir.path()); }
  TempDir dir;
};

TEST_F(HandOver, ScreenStateAndOpenChannelReachTheNextProgram) {
  TmuxSession t(framed(PROBE_DIR "/probea"), env(), dir.path());
  ASSERT_TRUE(t.wait_for("Pulse una tecla")) << t.screen_text();

  // Probe A's screen is still there under probe B's lines.
  EXPECT_EQ(t.text_at(2, 5, 27), "SONDA A: pantalla de origen");
  EXPECT_EQ(t.text_at(3, 5, 23), "Año niño acción ░▒▓ ╔═╗");
  // Repainted by B in A's colours: yellow on red.
  EXPECT_NE(t.screen_with_escapes().find("41mSONDA A: pantalla"), std::string::npos) << t.screen_with_escapes();
  EXPECT_EQ(t.text_at(12, 5, 43), "ESTADO: COMPAÑIA DE PRUEBA|261226|2026|12/6");
  EXPECT_EQ(t.text_at(13, 5, 42), "REGISTRO: REGISTRO DE LA SONDA A          ");
  // 14 on 4 is attribute 4E; the cursor where A left it.
  EXPECT_EQ(t.text_at(14, 5, 26), "ATRIBUTO: 4E CURSOR: 20,40");
  // Channel 7 was A's own and the block was read and closed.
  EXPECT_EQ(t.text_at(15, 5, 20), "ABIERTOS: SONDA.DAT ");

  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("EXIT:0")) << t.screen_text();
  expect_terminal_given_back(t);

  // B wrote record 2 through the channel it never opened.
  const std::string data = slurp(dir.path() / "SONDA.DAT");
  ASSERT_EQ(data.size(), 64u);
  EXPECT_EQ(data.substr(32, 22), "ESCRITO POR LA SONDA B");
}

// ./run starts the system through run_in_terminal: even a program killed
// with kill -9, which can give nothing back itself, leaves a usable terminal.
TEST_F(HandOver, RunScriptGivesTheTerminalBackAfterAKill) {
  const std::string command = "bash -c '. " SOURCE_DIR "/tools/bootstrap.sh && run_in_terminal " PROBE_DIR "/probea'";
  TmuxSession t(framed(command), env(), dir.path());
  ASSERT_TRUE(t.wait_for("Pulse una tecla")) << t.screen_text();
  const pid_t b = process_of(PROBE_DIR "/probeb", dir.path());
  ASSERT_GT(b, 0);
  ASSERT_EQ(::kill(b, SIGKILL), 0);
  ASSERT_TRUE(t.wait_for("EXIT:137")) << t.screen_text();
  expect_terminal_given_back(t);
  // Back on the shell's own screen: the probes' screen is gone.
  EXPECT_EQ(t.screen_text().find("SONDA A"), std::string::npos) << t.screen_text();
}

TEST_F(HandOver, TargetThatCannotStartIsReportedToTheProgram) {
  auto e = env();
  e["PROBE_NEXT"] = "\\DUVANE\\NOHAY";
  TmuxSession t(framed(PROBE_DIR "/probea"), e, dir.path());
  ASSERT_TRUE(t.wait_for("NO SE PUEDE INICIAR, ERROR 91")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("EXIT:0")) << t.screen_text();
  expect_terminal_given_back(t);
}

// A fatal end says why on the shell, where it stays once the terminal is
// given back, and exits with a status a script can tell from a normal end.
TEST_F(HandOver, FatalEndLeavesItsLineOnTheShellAndFailsTheExitStatus) {
  auto e = env();
  e["PROBE_END"] = "fatal";
  TmuxSession t(framed(PROBE_DIR "/probea"), e, dir.path());
  ASSERT_TRUE(t.wait_for("EXIT:1")) << t.screen_text();
  expect_terminal_given_back(t);
  const std::string shell = flowing_text(t);
  EXPECT_NE(shell.find("Error en los datos  64  Linea "), std::string::npos) << t.screen_text();
  EXPECT_LT(shell.find("Llame a TORVAL."), shell.find("EXIT:1")) << t.screen_text();
  // The clerk is told which program stopped, not which source file.
  EXPECT_NE(shell.find(". Llame a TORVAL. (PROBEA)"), std::string::npos) << t.screen_text();
  EXPECT_EQ(shell.find(".cpp"), std::string::npos) << t.screen_text();
  // Nothing of the probe's own screen is left over the shell's.
  EXPECT_EQ(shell.find("SONDA A"), std::string::npos) << t.screen_text();
}

TEST_F(HandOver, ProgramOfTheRunRefusesToStartWithoutAGoodStateBlock) {
  struct Case {
    const char* name;
    std::string command;
    const char* says;
  };
  const Case cases[] = {
      {"started by hand", PROBE_DIR "/probeb", "el sistema se inicia con DUVANE"},
      {"damaged block", "printf 'no es un bloque' > blk; COMPRAS_STATE_FD=7 " PROBE_DIR "/probeb 7<blk",
       "No se pudo leer el estado del sistema"},
      {"descriptor not open", "COMPRAS_STATE_FD=42 " PROBE_DIR "/probeb", "No se pudo leer el estado del sistema"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession t(framed(c.command), env(), dir.path());
    ASSERT_TRUE(t.wait_for("EXIT:1")) << t.screen_text();
    EXPECT_NE(flowing_text(t).find(c.says), std::string::npos) << t.screen_text();
    expect_terminal_given_back(t);
  }
}

}  // namespace
