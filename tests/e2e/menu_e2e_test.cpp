// The main menu in a real terminal, reached from the start-up program as a
// user would: the screen and its colours, the pull-downs, a function key
// whose program is not installed, and both ways of leaving.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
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

// Colours of every cell, read from the pane's SGR sequences (-1: default).
struct Colours {
  int fg = -1, bg = -1;
};
using ColourGrid = std::vector<std::vector<Colours>>;

ColourGrid colour_grid(const std::string& escaped) {
  ColourGrid grid(1);
  Colours now;
  for (std::size_t i = 0; i < escaped.size();) {
    const unsigned char c = static_cast<unsigned char>(escaped[i]);
    if (c == '\n') {
      grid.emplace_back();
      ++i;
    } else if (c == 0x1B && i + 1 < escaped.size() && escaped[i + 1] == '[') {
      const std::size_t end = escaped.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
      if (end == std::string::npos) break;
      if (escaped[end] == 'm') {
        std::vector<int> codes;
        std::string params = escaped.substr(i + 2, end - i - 2);
        if (params.empty()) params = "0";
        std::size_t at = 0;
        while (at <= params.size()) {
          const std::size_t semi = params.find(';', at);
          const std::string part = params.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
          codes.push_back(part.empty() ? 0 : std::stoi(part));
          if (semi == std::string::npos) break;
          at = semi + 1;
        }
        for (std::size_t k = 0; k < codes.size(); ++k) {
          const int v = codes[k];
          if (v == 0) now = {};
          else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) now.fg = v;
          else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) now.bg = v;
          else if (v == 39) now.fg = -1;
          else if (v == 49) now.bg = -1;
          else if ((v == 38 || v == 48) && k + 2 < codes.size() && codes[k + 1] == 5) {
            (v == 38 ? now.fg : now.bg) = 1000 + codes[k + 2];
            k += 2;
          }
        }
      }
      i = end + 1;
    } else {
      // One cell per UTF-8 character.
      std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
      grid.back().push_back(now);
      i += len;
    }
  }
  return grid;
}

Colours colours_at(const ColourGrid& g, int row, int col) {
  const auto r = static_cast<std::size_t>(row - 1), c = static_cast<std::size_t>(col - 1);
  if (r >= g.size() || c >= g[r].size()) return {};
  return g[r][c];
}

// The pane once it shows `expected` (a screen taken earlier), or as it is
// when the time runs out.
std::string screen_once_equal(const TmuxSession& t, const std::string& expected) {
  std::string now = t.screen_text();
  for (int i = 0; i < 250 && now != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    now = t.screen_text();
  }
  return now;
}

int current_year() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

class MenuEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    demo::build_demo_data(data.path());
    // Only the start-up program and the menu are installed: every other
    // program of the menu cannot be started.
    for (const char* p : {"duvane", "betuxa"})
      std::filesystem::create_symlink(std::filesystem::path(BIN_DIR) / p, bin.path() / p);
  }

  TmuxSession::Env env() const {
    return {{"COMPRAS_DATA", data.path().string()},
            {"COMPRAS_BIN", bin.path().string()},
            {"COMPRAS_POLL_MS", "0"},
            {"COMPRAS_PIRUTE", "echo PIRUTE >> outside.log"},
            {"COMPRAS_VELMO", "echo VELMO >> outside.log; echo VELMO-ENDED"},
            {"COMPRAS_VELMO2", "echo VELMO2 >> outside.log; echo VELMO2-ENDED"}};
  }

  // duvane under a shell that records the terminal mode before and after.
  std::unique_ptr<TmuxSession> start() const {
    const std::string command = "stty -g > stty.before; " + std::string(bin.path() / "duvane") +
                                "; echo EXIT:$?; stty -g > stty.after";
    return std::make_unique<TmuxSession>(command, env(), data.path());
  }

  // The full start, up to the menu.
  std::unique_ptr<TmuxSession> start_to_menu() const {
    auto t = start();
    EXPECT_TRUE(t->wait_for("CLAVE DEL SISTEMA")) << t->screen_text();
    t->send_text("1234");
    EXPECT_TRUE(t->wait_for("Si indica Enter")) << t->screen_text();
    t->send_key("Enter");
    EXPECT_TRUE(t->wait_for("Menú Principal")) << t->screen_text();
    EXPECT_TRUE(t->wait_for("1) Alta, Bajas y Modif")) << t->screen_text();
    return t;
  }

  void expect_terminal_given_back(const TmuxSession& t) const {
    ASSERT_TRUE(t.wait_exit().has_value()) << t.screen_text();
    const std::string before = slurp(data.path() / "stty.before");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(slurp(data.path() / "stty.after"), before);
  }
  std::string start_flag() const { return slurp(data.path() / "SISTEMA.KLN"); }

  TempDir data;
  TempDir bin;
};

TEST_F(MenuEndToEnd, MenuScreenWithItsColours) {
  auto t = start_to_menu();
  EXPECT_EQ(t->text_at(1, 1, 1), "┌");
  EXPECT_EQ(t->text_at(1, 79, 1), "┐");
  EXPECT_EQ(t->text_at(21, 1, 1), "└");
  EXPECT_EQ(t->text_at(4, 1, 1), "├");
  const std::string date = t->text_at(2, 3, 11);
  EXPECT_EQ(date.substr(2, 1), "-");
  EXPECT_EQ(date.substr(7), std::to_string(current_year()));
  EXPECT_EQ(t->text_at(2, 28, 25), "SISTEMA ORDENES DE COMPRA");
  EXPECT_EQ(t->text_at(3, 3, 14), "Menú Principal");
  EXPECT_EQ(t->text_at(3, 28, 24), "COMERCIALIZADORA DEMO SA");
  EXPECT_EQ(t->text_at(5, 3, 3), "░░░");
  EXPECT_EQ(t->text_at(20, 75, 3), "░░░");
  EXPECT_EQ(t->text_at(22, 1, 10), "───F1────┬");
  EXPECT_EQ(t->text_at(23, 71, 9), "Salir del");
  EXPECT_EQ(t->text_at(24, 72, 7), "Sistema");
  EXPECT_EQ(t->text_at(23, 52, 6), "OrdenC");
  EXPECT_EQ(t->text_at(24, 53, 5), "Stock");
  EXPECT_EQ(t->text_at(8, 10, 26), "┌────────────────────────┐");
  EXPECT_EQ(t->text_at(9, 10, 26), "│ 1) Alta, Bajas y Modif │");
  EXPECT_EQ(t->text_at(12, 10, 26), "│ 4) Mantenimiento       │");

  const ColourGrid g = colour_grid(t->screen_with_escapes());
  const Colours highlight = colours_at(g, 9, 11), plain = colours_at(g, 10, 11), label = colours_at(g, 23, 71);
  EXPECT_EQ(highlight.fg, 30);  // black on white
  EXPECT_EQ(highlight.bg, 47);
  EXPECT_EQ(colours_at(g, 9, 34).bg, 47);
  EXPECT_NE(colours_at(g, 9, 35).bg, 47);
  EXPECT_NE(plain.bg, 47);
  EXPECT_EQ(label.bg, 41);  // the bar's labels on red
}

TEST_F(MenuEndToEnd, PulldownsThroughEveryLevelAndBack) {
  auto t = start_to_menu();
  const std::string main_screen = t->screen_text();
  t->send_text("3");
  ASSERT_TRUE(t->wait_for("4) Ordenes de compra")) << t->screen_text();
  EXPECT_EQ(t->text_at(11, 24, 1), "┌");
  const std::string level1 = t->screen_text();
  t->send_key("End");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("1) Concurso actual")) << t->screen_text();
  const std::string level2 = t->screen_text();
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("2) Forma preimpresa")) << t->screen_text();
  EXPECT_EQ(t->text_at(13, 50, 23), "┌─────────────────────┐");
  EXPECT_EQ(t->text_at(14, 50, 23), "│ 1) Papel stock      │");

  // Each Esc gives back the screen of the level below, exactly.
  t->send_key("Escape");
  ASSERT_TRUE(t->wait_for("1) Concurso actual")) << t->screen_text();
  EXPECT_EQ(screen_once_equal(*t, level2), level2);
  t->send_key("Escape");
  EXPECT_EQ(screen_once_equal(*t, level1), level1);
  t->send_key("Escape");
  EXPECT_EQ(screen_once_equal(*t, main_screen), main_screen);
}

TEST_F(MenuEndToEnd, FunctionKeyFromTheThirdLevelToAProgramNotInstalled) {
  auto t = start_to_menu();
  const std::string main_screen = t->screen_text();
  t->send_text("341");
  ASSERT_TRUE(t->wait_for("2) Forma preimpresa")) << t->screen_text();
  t->send_key("F3");
  ASSERT_TRUE(t->wait_for("No existe...")) << t->screen_text();
  EXPECT_EQ(t->text_at(23, 2, 12), "No existe...");
  // After a key the menu starts afresh.
  t->send_text("x");
  EXPECT_EQ(screen_once_equal(*t, main_screen), main_screen);
}

TEST_F(MenuEndToEnd, LeavingWithEscThenTheQuickStart) {
  {
    auto t = start_to_menu();
    t->send_key("Escape");
    ASSERT_TRUE(t->wait_for("VELMO2-ENDED")) << t->screen_text();
    expect_terminal_given_back(*t);
    EXPECT_EQ(start_flag(), "1");
    EXPECT_EQ(slurp(data.path() / "outside.log"), "PIRUTE\nVELMO2\n");
  }
  // The next start is the quick one: the key, then the menu with the saved date.
  auto t = start();
  ASSERT_TRUE(t->wait_for("CLAVE DEL SISTEMA")) << t->screen_text();
  t->send_text("1234");
  ASSERT_TRUE(t->wait_for("Menú Principal")) << t->screen_text();
  EXPECT_EQ(t->text_at(2, 3, 11), "18-Dic-2026");
}

TEST_F(MenuEndToEnd, LeavingWithF8) {
  auto t = start_to_menu();
  t->send_text("2");
  ASSERT_TRUE(t->wait_for("4) Ordenes de compra")) << t->screen_text();
  t->send_key("F8");
  ASSERT_TRUE(t->wait_for("VELMO-ENDED")) << t->screen_text();
  expect_terminal_given_back(*t);
  EXPECT_EQ(start_flag(), "1");
  EXPECT_EQ(slurp(data.path() / "outside.log"), "VELMO\n");
}

}  // namespace
