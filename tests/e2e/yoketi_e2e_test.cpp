// The file creation run by hand in a real terminal, as the README says: its
// normal end, and a file-size limit that stops it part-way, which must be
// error 61 on the error line (not a signal), with the terminal given back,
// the line left on the shell and a status a script can tell.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/harness.hpp"
#include "tests/support/system_session.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::TempDir;
using testing_support::TmuxSession;

TEST(YoketiEndToEnd, NormalEndAndAFileSizeLimit) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* name;
    const char* limit;  // shell command before the program
    const char* says;
    int status;
  };
  // ulimit -f counts blocks of 512 or 1024 bytes, by shell: either way below
  // the 1,280,000 bytes of the order file.
  const Case cases[] = {
      {"no limit", "", "FIN DE PROCESO...", 0},
      {"file-size limit", "ulimit -f 900; ", "Error en los datos  61  Linea ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    demo::Options o;
    o.create_purchasing_files = false;
    demo::build_demo_data(data.path(), o);
    TmuxSession t(testing_support::framed(std::string(c.limit) + BIN_DIR "/yoketi"),
                  {{"COMPRAS_DATA", data.path().string()}}, data.path());
    ASSERT_TRUE(t.wait_for("EXIT:" + std::to_string(c.status))) << t.screen_text();
    // The terminal is as it was, and the program's own screen is gone.
    ASSERT_NO_FATAL_FAILURE(testing_support::expect_terminal_given_back(t, data.path()));
    const std::string shell = t.screen_text();
    ASSERT_NE(shell.find(c.says), std::string::npos) << shell;
    EXPECT_LT(shell.find(c.says), shell.find("EXIT:")) << shell;
    EXPECT_EQ(shell.find("Creación de archivos"), std::string::npos) << shell;

    const auto orders = std::filesystem::file_size(data.path() / "AOC001.ZOT");
    EXPECT_EQ(orders % 128, 0u);  // whole records only
    if (c.status == 0) {
      EXPECT_EQ(orders, 1'280'000u);
      EXPECT_EQ(std::filesystem::file_size(data.path() / "TOC001.ZOT"), 256u);
    } else {
      EXPECT_LT(orders, 1'280'000u);
      EXPECT_EQ(std::filesystem::file_size(data.path() / "TOC001.ZOT"), 0u);  // no bound written
    }
  }
}

}  // namespace
