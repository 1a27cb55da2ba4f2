#include "tests/support/system_session.hpp"

#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

#include "tests/support/file_bytes.hpp"
#include "tools/demo_data.hpp"

namespace testing_support {

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(20);
// 250 rounds of 20 ms give the loops below about 5 seconds before they return what they last read.
constexpr int poll_rounds = 250;

::testing::AssertionResult not_shown(std::string_view text, const TmuxSession& t) {
  return ::testing::AssertionFailure() << "\"" << text << "\" does not show\n" << t.screen_text();
}

}  // namespace

SystemSession::SystemSession(const Programs& programs, const Env& settings)
    : settings_{
          {"COMPRAS_DATA", data_.path().string()}, {"COMPRAS_BIN", bin_.path().string()}, {"COMPRAS_POLL_MS", "0"}} {
  demo::build_demo_data(data_.path());
  std::set<std::string> installed = {"duvane", "betuxa"};
  installed.insert(programs.begin(), programs.end());
  for (const auto& p : installed) std::filesystem::create_symlink(std::filesystem::path(BIN_DIR) / p, bin_.path() / p);
  for (const auto& [name, value] : settings) settings_.insert_or_assign(name, value);
}

SystemSession::Programs SystemSession::every_program() {
  Programs out;
  for (const auto& e : std::filesystem::directory_iterator(BIN_DIR))
    if (e.is_regular_file() && e.path().filename() != "demodata") out.push_back(e.path().filename().string());
  return out;
}

TmuxSession& SystemSession::terminal() const {
  if (!terminal_) throw std::logic_error("the system is not started");
  return *terminal_;
}

TmuxSession& SystemSession::start(const Env& settings) {
  return start_command((bin_.path() / "duvane").string(), settings);
}

TmuxSession& SystemSession::start_framed(const Env& settings) {
  return start_command(framed((bin_.path() / "duvane").string()), settings);
}

TmuxSession& SystemSession::start_command(const std::string& command, const Env& settings) {
  Env env = settings_;
  for (const auto& [name, value] : settings) env.insert_or_assign(name, value);
  // Closes the old terminal before the new one opens. The assignment alone would build the new
  // session first, and two systems would run on one data folder for a while.
  terminal_.reset();
  terminal_ = std::make_unique<TmuxSession>(command, env, data_.path());
  return *terminal_;
}

::testing::AssertionResult SystemSession::log_in(std::string_view date) {
  auto& t = terminal();
  if (!t.wait_for("CLAVE DEL SISTEMA")) return not_shown("CLAVE DEL SISTEMA", t);
  t.send_text(demo::Options{}.access_key);
  if (!t.wait_for("Si indica Enter")) return not_shown("Si indica Enter", t);
  if (date.empty()) t.send_key("Enter");
  else t.send_text(date);
  return at_menu();
}

::testing::AssertionResult SystemSession::at_menu() const {
  for (const char* text : {"Menú Principal", "1) Alta, Bajas y Modif"})
    if (auto r = shows(text); !r) return r;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SystemSession::shows(std::string_view text) const {
  if (!terminal().wait_for(text)) return not_shown(text, terminal());
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SystemSession::walk(const std::vector<Step>& steps) {
  auto& t = terminal();
  for (const auto& [keys, next] : steps) {
    if (keys.size() > 2 && keys.front() == '{' && keys.back() == '}')
      t.send_key(std::string_view(keys).substr(1, keys.size() - 2));
    else if (!keys.empty()) t.send_text(keys);
    if (!t.wait_for(next)) return ::testing::AssertionFailure() << keys << " -> " << not_shown(next, t).message();
  }
  return ::testing::AssertionSuccess();
}

std::string SystemSession::printed() const { return slurp(data_.path() / "LPT1.PRN"); }

std::string SystemSession::printed_once_it_holds(std::string_view text, std::size_t times) const {
  std::string now = printed();
  for (int i = 0; i < poll_rounds && count_of(now, text) < times; ++i) {
    std::this_thread::sleep_for(poll_interval);
    now = printed();
  }
  return now;
}

std::string framed(std::string_view command) {
  // The script's own exit status is that of the last stty, so the command's status is found only
  // in the EXIT: line.
  return "stty -g > stty.before; " + std::string(command) + "; echo EXIT:$?; stty -g > stty.after";
}

void expect_terminal_given_back(const TmuxSession& t, const std::filesystem::path& workdir) {
  // The exit status appears only after the whole script has ended, so stty.after is complete when
  // it is read below.
  ASSERT_TRUE(t.wait_exit().has_value()) << t.screen_text();
  const std::string before = slurp(workdir / "stty.before");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(slurp(workdir / "stty.after"), before);
}

std::string screen_once_equal(const TmuxSession& t, const std::string& expected) {
  std::string now = t.screen_text();
  for (int i = 0; i < poll_rounds && now != expected; ++i) {
    std::this_thread::sleep_for(poll_interval);
    now = t.screen_text();
  }
  return now;
}

}  // namespace testing_support
