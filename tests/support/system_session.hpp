// The system in a real terminal, as a user meets it: a fresh copy of the
// demo data set, a folder of installed programs, and the start-up program
// started from it in an 80 x 25 tmux pane.
//
//   if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
//   SystemSession s({"kivole", "wimalu"});
//   ASSERT_TRUE(s.start_at_menu());
//   ASSERT_TRUE(s.walk({{"3", "4) Ordenes de compra"}, {"4", "2) Ordenes de compra"}, {"2", "Enter=todas"}}));
//   s->send_key("Escape");
//   ASSERT_TRUE(s.at_menu());
//
// Waits that fail say what was waited for and show the screen.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/harness.hpp"
#include "tests/support/tmux.hpp"

namespace testing_support {

class SystemSession {
 public:
  using Programs = std::vector<std::string>;
  using Env = TmuxSession::Env;

  // Installs the start-up program, the menu and `programs` (executables of
  // the build) into the bin folder, over a fresh demo data set. `settings`
  // are added to (or replace) the three every start has: COMPRAS_DATA,
  // COMPRAS_BIN and COMPRAS_POLL_MS=0.
  explicit SystemSession(const Programs& programs, const Env& settings = {});
  // Every executable of the system that is built.
  static Programs every_program();

  // Starts duvane in a new terminal, with `settings` for this start on top
  // of the session's; a terminal started before is closed first.
  TmuxSession& start(const Env& settings = {});
  // The same, duvane run as framed() runs a command.
  TmuxSession& start_framed(const Env& settings = {});
  // The access key at its prompt, then the date at its own: Enter (the
  // date the clock gives) when `date` is empty; then the menu.
  ::testing::AssertionResult log_in(std::string_view date = {});
  ::testing::AssertionResult start_at_menu(std::string_view date = {}) {
    start();
    return log_in(date);
  }

  // The main menu shows, with its first pull-down.
  ::testing::AssertionResult at_menu() const;
  // `text` shows on the screen before the time runs out.
  ::testing::AssertionResult shows(std::string_view text) const;

  // One step of a walk: the keys (typed as text; "{Enter}", "{Esc}", "{F7}"
  // and the like for one named key; empty for none), then the text the
  // screen shows next.
  struct Step {
    std::string keys;
    std::string shows;
  };
  // Each step in turn, down the pull-downs or through a program's questions;
  // it stops at the first text that does not show.
  ::testing::AssertionResult walk(const std::vector<Step>& steps);

  // The printer file (LPT1.PRN of the data folder), and the same once it
  // holds `text` `times` times (a job is written line by line) or the time
  // runs out.
  std::string printed() const;
  std::string printed_once_it_holds(std::string_view text, std::size_t times = 1) const;

  // The terminal of the last start.
  TmuxSession& terminal() const;
  TmuxSession* operator->() const { return &terminal(); }
  const std::filesystem::path& data() const { return data_.path(); }
  const std::filesystem::path& bin() const { return bin_.path(); }

 private:
  TmuxSession& start_command(const std::string& command, const Env& settings);

  TempDir data_, bin_;
  Env settings_;
  std::unique_ptr<TmuxSession> terminal_;
};

// `command` under a shell that records the terminal mode before and after
// it (stty.before and stty.after in the working folder) and then shows
// "EXIT:" and its exit status.
std::string framed(std::string_view command);
// A framed command has ended and the terminal mode is as it found it.
void expect_terminal_given_back(const TmuxSession& t, const std::filesystem::path& workdir);

// The pane once it shows `expected` (a screen taken earlier), or as it is
// when the time runs out.
std::string screen_once_equal(const TmuxSession& t, const std::string& expected);

}  // namespace testing_support
