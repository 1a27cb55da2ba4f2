// The main menu in a real terminal, reached from the start-up program as a
// user would: the screen and its colours, the pull-downs, a function key
// whose program is not installed, and both ways of leaving.
#include <gtest/gtest.h>

#include <ctime>

#include "tests/support/file_bytes.hpp"
#include "tests/support/system_session.hpp"

namespace {

using testing_support::screen_once_equal;
using testing_support::slurp;
using testing_support::SystemSession;

// Colours of every cell, read from the pane's SGR sequences (-1: default).
struct Colours {
  // Both fields hold the SGR code as received, so white background reads as 47 and bright codes
  // stay in 90-97 or 100-107; a 256-colour index n is kept as 1000 + n to stay apart from them.
  int fg = -1, bg = -1;
};
using ColourGrid = std::vector<std::vector<Colours>>;

// Walks the bytes once and files one entry per printed character under the current line. The
// colours in force carry over from cell to cell and also across a line end, since only an SGR code
// changes them. The grid starts with one row, so back() is valid even before the first newline;
// rows may differ in length.
ColourGrid colour_grid(const std::string& escaped) {
  ColourGrid grid(1);
  Colours now;
  for (std::size_t i = 0; i < escaped.size();) {
    const unsigned char c = static_cast<unsigned char>(escaped[i]);
    if (c == '\n') {
      grid.emplace_back();
      ++i;
    } else if (c == 0x1B && i + 1 < escaped.size() && escaped[i + 1] == '[') {
      // The search stops at the letter that closes the sequence. Only those ending in m change
      // colours, the others are skipped without adding a cell, and a sequence cut off by the end
      // of the text ends the walk with the rows read so far.
      const std::size_t end = escaped.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
      if (end == std::string::npos) break;
      if (escaped[end] == 'm') {
        std::vector<int> codes;
        std::string params = escaped.substr(i + 2, end - i - 2);
        // A bare ESC[m means the same as ESC[0m, a full reset.
        if (params.empty()) params = "0";
        std::size_t at = 0;
        // The bound includes params.size() so that a trailing semicolon still yields its empty
        // last code: "30;" gives 30 and then 0.
        while (at <= params.size()) {
          const std::size_t semi = params.find(';', at);
          const std::string part = params.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
          codes.push_back(part.empty() ? 0 : std::stoi(part));
          if (semi == std::string::npos) break;
          at = semi + 1;
        }
        // Codes apply from left to right, so "0;30;47" first resets and then sets black on white.
        // Attributes such as bold match no branch and leave the colours as they are.
        for (std::size_t k = 0; k < codes.size(); ++k) {
          const int v = codes[k];
          if (v == 0) now = {};
          else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) now.fg = v;
          else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) now.bg = v;
          else if (v == 39) now.fg = -1;
          else if (v == 49) now.bg = -1;
          else if ((v == 38 || v == 48) && k + 2 < codes.size() && codes[k + 1] == 5) {
            (v == 38 ? now.fg : now.bg) = 1000 + codes[k + 2];
            // Steps over the two arguments just used. In "38;5;41" the foreground becomes 1041,
            // and without the skip the 41 would then be taken for a red background.
            k += 2;
          }
        }
      }
      i = end + 1;
    } else {
      // One cell per UTF-8 character.
      std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
      // The lead byte alone gives the length: "┌" begins with 0xE2, so its three bytes make one
      // cell and the grid's columns match those on the screen.
      grid.back().push_back(now);
      i += len;
    }
  }
  return grid;
}

// Rows and columns count from 1, as in text_at, so (9, 11) reads g[8][10]. A position outside the
// grid gives the default colours, -1 for both.
Colours colours_at(const ColourGrid& g, int row, int col) {
  const auto r = static_cast<std::size_t>(row - 1), c = static_cast<std::size_t>(col - 1);
  if (r >= g.size() || c >= g[r].size()) return {};
  return g[r][c];
}

int current_year() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// GoogleTest builds a new fixture for each test, so each one gets its own SystemSession and must
// call start_to_menu() before it reads the screen.
class MenuEndToEnd : public ::testing::Test {
 protected:
  // A skip raised in SetUp also keeps the test body from running.
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }

  // The full start, up to the menu, under a shell that records the terminal
  // mode before and after.
  ::testing::AssertionResult start_to_menu() {
    // Returns the result instead of asserting, because a fatal assertion in a helper would leave
    // only the helper; the caller's ASSERT_TRUE ends the test itself.
    s.start_framed();
    return s.log_in();
  }
  // The namespace must be named here: unqualified, the call would find this member and not the
  // support function.
  void expect_terminal_given_back() const { testing_support::expect_terminal_given_back(s.terminal(), s.data()); }
  std::string start_flag() const { return slurp(s.data() / "SISTEMA.KLN"); }

  // Only the start-up program and the menu are installed: every other
  // program of the menu cannot be started.
  SystemSession s{{},
                  {{"COMPRAS_PIRUTE", "echo PIRUTE >> outside.log"},
                   {"COMPRAS_VELMO", "echo VELMO >> outside.log; echo VELMO-ENDED"},
                   {"COMPRAS_VELMO2", "echo VELMO2 >> outside.log; echo VELMO2-ENDED"}}};
};

TEST_F(MenuEndToEnd, MenuScreenWithItsColours) {
  ASSERT_TRUE(start_to_menu());
  EXPECT_EQ(s->text_at(1, 1, 1), "┌");
  EXPECT_EQ(s->text_at(1, 79, 1), "┐");
  EXPECT_EQ(s->text_at(21, 1, 1), "└");
  EXPECT_EQ(s->text_at(4, 1, 1), "├");
  // Only the parts that hold on any day are checked: in a date such as "18-Dic-2026" offset 2 is
  // the first dash and offset 7 starts the year.
  const std::string date = s->text_at(2, 3, 11);
  EXPECT_EQ(date.substr(2, 1), "-");
  EXPECT_EQ(date.substr(7), std::to_string(current_year()));
  EXPECT_EQ(s->text_at(2, 28, 25), "SISTEMA ORDENES DE COMPRA");
  EXPECT_EQ(s->text_at(3, 3, 14), "Menú Principal");
  EXPECT_EQ(s->text_at(3, 28, 24), "COMERCIALIZADORA DEMO SA");
  EXPECT_EQ(s->text_at(5, 3, 3), "░░░");
  EXPECT_EQ(s->text_at(20, 75, 3), "░░░");
  EXPECT_EQ(s->text_at(22, 1, 10), "───F1────┬");
  EXPECT_EQ(s->text_at(23, 71, 9), "Salir del");
  EXPECT_EQ(s->text_at(24, 72, 7), "Sistema");
  EXPECT_EQ(s->text_at(23, 52, 6), "OrdenC");
  EXPECT_EQ(s->text_at(24, 53, 5), "Stock");
  EXPECT_EQ(s->text_at(8, 10, 26), "┌────────────────────────┐");
  EXPECT_EQ(s->text_at(9, 10, 26), "│ 1) Alta, Bajas y Modif │");
  EXPECT_EQ(s->text_at(12, 10, 26), "│ 4) Mantenimiento       │");

  const ColourGrid g = colour_grid(s->screen_with_escapes());
  const Colours highlight = colours_at(g, 9, 11), plain = colours_at(g, 10, 11), label = colours_at(g, 23, 71);
  EXPECT_EQ(highlight.fg, 30);  // black on white
  EXPECT_EQ(highlight.bg, 47);
  // The box fills columns 10 to 35, so the highlight must reach column 34, the last one inside,
  // and stop before the frame at 35.
  EXPECT_EQ(colours_at(g, 9, 34).bg, 47);
  EXPECT_NE(colours_at(g, 9, 35).bg, 47);
  EXPECT_NE(plain.bg, 47);
  EXPECT_EQ(label.bg, 41);  // the bar's labels on red
}

TEST_F(MenuEndToEnd, PulldownsThroughEveryLevelAndBack) {
  ASSERT_TRUE(start_to_menu());
  const std::string main_screen = s->screen_text();
  s->send_text("3");
  ASSERT_TRUE(s.shows("4) Ordenes de compra"));
  EXPECT_EQ(s->text_at(11, 24, 1), "┌");
  const std::string level1 = s->screen_text();
  // End moves to the last entry, 4, and Enter opens it; the next Enter takes entry 1, which is
  // highlighted when a pull-down opens.
  s->send_key("End");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("1) Concurso actual"));
  const std::string level2 = s->screen_text();
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("2) Forma preimpresa"));
  EXPECT_EQ(s->text_at(13, 50, 23), "┌─────────────────────┐");
  EXPECT_EQ(s->text_at(14, 50, 23), "│ 1) Papel stock      │");

  // Each Esc gives back the screen of the level below, exactly.
  s->send_key("Escape");
  ASSERT_TRUE(s.shows("1) Concurso actual"));
  EXPECT_EQ(screen_once_equal(s.terminal(), level2), level2);
  s->send_key("Escape");
  EXPECT_EQ(screen_once_equal(s.terminal(), level1), level1);
  s->send_key("Escape");
  EXPECT_EQ(screen_once_equal(s.terminal(), main_screen), main_screen);
}

TEST_F(MenuEndToEnd, FunctionKeyFromTheThirdLevelToAProgramNotInstalled) {
  ASSERT_TRUE(start_to_menu());
  const std::string main_screen = s->screen_text();
  // The digits 3, 4 and 1 open one level each, so F3 is pressed with the third level open.
  s->send_text("341");
  ASSERT_TRUE(s.shows("2) Forma preimpresa"));
  s->send_key("F3");
  ASSERT_TRUE(s.shows("No existe..."));
  EXPECT_EQ(s->text_at(23, 2, 12), "No existe...");
  // After a key the menu starts afresh.
  s->send_text("x");
  EXPECT_EQ(screen_once_equal(s.terminal(), main_screen), main_screen);
}

// Keys typed ahead of the supplies maintenance reach it; what it leaves
// comes back to the menu, which then opens the maintenance pull-down.
TEST_F(MenuEndToEnd, TheSuppliesMaintenanceGetsTheKeysTypedAheadOfIt) {
  s.start({{"COMPRAS_GOMEXI4", "timeout --foreground 5 dd bs=1 count=3 2>/dev/null > gomexi.keys"}});
  ASSERT_TRUE(s.log_in());
  s->send_text("12abc4");
  ASSERT_TRUE(s.shows("1) Aumentar archivos"));
  EXPECT_EQ(slurp(s.data() / "gomexi.keys"), "abc");
}

TEST_F(MenuEndToEnd, LeavingWithEscThenTheQuickStart) {
  {
    ASSERT_TRUE(start_to_menu());
    s->send_key("Escape");
    ASSERT_TRUE(s.shows("VELMO2-ENDED"));
    expect_terminal_given_back();
    EXPECT_EQ(start_flag(), "1");
    // Esc runs the PIRUTE command and then the VELMO2 one. Each writes its log line before any
    // ENDED text, so the log is complete once that text shows.
    EXPECT_EQ(slurp(s.data() / "outside.log"), "PIRUTE\nVELMO2\n");
  }
  // The next start is the quick one: the key, then the menu with the saved date.
  s.start_framed();
  ASSERT_TRUE(s.shows("CLAVE DEL SISTEMA"));
  s->send_text("1234");
  ASSERT_TRUE(s.shows("Menú Principal"));
  EXPECT_EQ(s->text_at(2, 3, 11), "18-Dic-2026");
}

TEST_F(MenuEndToEnd, LeavingWithF8) {
  ASSERT_TRUE(start_to_menu());
  s->send_text("2");
  ASSERT_TRUE(s.shows("4) Ordenes de compra"));
  // F8 works with a pull-down open and runs only the VELMO command, so the log holds a single
  // line.
  s->send_key("F8");
  ASSERT_TRUE(s.shows("VELMO-ENDED"));
  expect_terminal_given_back();
  EXPECT_EQ(start_flag(), "1");
  EXPECT_EQ(slurp(s.data() / "outside.log"), "VELMO\n");
}

}  // namespace
