// End-to-end tests: a real executable in a real terminal emulator. Each
// session runs on its own tmux server (its own socket), exactly 80 x 25,
// with no status line, so tests can run side by side.
//
//   if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
//   testing_support::TmuxSession t(BIN_DIR "/duvane", {{"COMPRAS_DATA", dir}}, dir);
//   ASSERT_TRUE(t.wait_for("Clave de acceso"));
//   t.send_text("1234");
//   t.send_key("Enter");
//
// Tests of the system itself start it through SystemSession
// (system_session.hpp), which owns such a session.
#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

bool tmux_available();

class TmuxSession {
 public:
  using Env = std::map<std::string, std::string>;
  using Timeout = std::chrono::milliseconds;
  static constexpr Timeout default_timeout{10000};

  // Starts `command` (a /bin/sh command line) in a new detached session.
  // The pane stays as the command left it after it ends, so its last screen
  // and exit status can still be read.
  TmuxSession(const std::string& command, const Env& env = {}, const std::filesystem::path& workdir = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Text typed as it stands (UTF-8).
  void send_text(std::string_view text);
  // A named key: Enter, Escape, BSpace, Tab, F1..F10, Up, Down, Left, Right,
  // Home, End, PageUp, PageDown, Insert, Delete, C-c ...
  void send_key(std::string_view name);

  // The pane as 25 lines of UTF-8, each padded with blanks to 80 columns.
  std::vector<std::string> screen() const;
  // The pane with its colour escape sequences, as tmux reports them.
  std::string screen_with_escapes() const;
  std::string screen_text() const;  // the 25 lines joined with '\n'
  // Columns [col, col + len) of a row, 1-based, as UTF-8.
  std::string text_at(int row, int col, int len) const;

  // Polls the pane until text shows anywhere on it; false when time runs out.
  bool wait_for(std::string_view text, Timeout timeout = default_timeout) const;
  // Polls until the command has ended; its exit status, or nothing on time out.
  std::optional<int> wait_exit(Timeout timeout = default_timeout) const;

 private:
  std::string tmux(const std::vector<std::string>& args, int* status = nullptr) const;
  std::string socket_;
  std::filesystem::path folder_;  // its config, command and exit status
};

}  // namespace testing_support
