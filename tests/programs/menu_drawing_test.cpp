#include <gtest/gtest.h>

#include "platform/cp437.hpp"
#include "startup/menu_drawing.hpp"
#include "tests/support/harness.hpp"

using testing_support::Outcome;
using testing_support::TestRig;

namespace {

// The member order matters: routines is built from the rig's platform and menu from routines. The
// key starts at -1 so that a result of 0 shows it was really written.
struct MenuDrawingFixture : ::testing::Test {
  TestRig rig;
  common::CommonRoutines routines{rig.platform};
  startup::MenuDrawing menu{routines};
  int selection = 1;
  int drawn = 0;
  int key = -1;

  // A pull-down of three items in the box 5, 10, 9, 30.
  Outcome pulldown(std::string_view keys) {
    menu.set_menu_items({"1) Uno", "2) Dos", "3) Tres"});
    // The box takes rows 5 to 9, so items 1 to 3 stand on rows 6 to 8, and columns 11 to 29 leave
    // 19 cells inside the border.
    return rig.run([&] { menu.run_pulldown(5, 10, 9, 30, 3, 257, selection, drawn, key); }, keys);
  }
  std::uint8_t item_attr(int item) const { return rig.attr(5 + item, 11); }
  int highlighted() const {
    // Gives 0 when no item is highlighted and -1 when more than one is, so a stale highlight
    // cannot pass for a valid item.
    int found = 0;
    for (int i = 1; i <= 3; ++i)
      if (item_attr(i) == 0x70) found = found ? -1 : i;
    return found;
  }
};

TEST_F(MenuDrawingFixture, BoxStylesUseTheirCharacters) {
  struct Case {
    int style;
    const char* top;
    const char* middle;
    const char* bottom;
  };
  const Case cases[] = {
      {256, "╒═══┐", "│   │", "╘═══╛"}, {257, "┌───┐", "│   │", "└───┘"}, {258, "╔═══╗", "│   │", "╚═══╝"},
      {259, "┌───┐", "│   │", "└───┘"}, {42, "*****", "*   *", "*****"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    rig.console.set_color(14, 1);
    menu.draw_menu_box(3, 6, 6, 10, c.style);
    EXPECT_EQ(rig.row(3, 6, 5), c.top);
    EXPECT_EQ(rig.row(4, 6, 5), c.middle);
    EXPECT_EQ(rig.row(5, 6, 5), c.middle);
    EXPECT_EQ(rig.row(6, 6, 5), c.bottom);
    EXPECT_EQ(rig.attr(4, 8), pc::attribute_of(14, 1));  // blanks in the colour in force
  }
}

TEST_F(MenuDrawingFixture, PrintInMenuColourByMode) {
  // The attribute holds the background in the high digit: 0x4E is 14 on 4. Whatever the mode, the
  // colour in force afterwards must be 7 on 0, not the 15 on 1 set before.
  const std::pair<int, std::uint8_t> cases[] = {{1, 0x0E}, {2, 0x4E}, {3, 0x1F}};
  for (auto [mode, attr] : cases) {
    rig.console.set_color(15, 1);
    menu.print_in_menu_colour(2, 5, "ab", mode);
    EXPECT_EQ(rig.attr(2, 5), attr) << "mode " << mode;
    EXPECT_EQ(rig.console.foreground(), 7);
    EXPECT_EQ(rig.console.background(), 0);
  }
}

TEST_F(MenuDrawingFixture, BarLinesLabelsAndKeysAtTheirColumns) {
  menu.draw_function_key_bar(22, "Consulta,Proveed", "Proveed,Concurso", "Captura,OrdenC", "Cotiza,Proveed",
                             "Reporte,OrdenC", "OrdenC,Stock", "OrdenC,PreImpr", "Salir del,Sistema");
  EXPECT_EQ(rig.row(22, 1, 79), "───F1────┬───F2────┬───F3────┬───F4────┬───F5────┬───F6────┬───F7────┬───F8────");
  EXPECT_EQ(rig.row(25, 1, 79), "─────────┴─────────┴─────────┴─────────┴─────────┴─────────┴─────────┴─────────");
  struct Label {
    int row, col;
    const char* text;
  };
  const Label labels[] = {
      {23, 2, "Consulta"}, {24, 2, "Proveed"},  {23, 12, "Proveed"},   {24, 12, "Concurso"},
      {23, 22, "Captura"}, {24, 22, "OrdenC"},  {23, 32, "Cotiza"},    {24, 32, "Proveed"},
      {23, 42, "Reporte"}, {24, 42, "OrdenC"},  {23, 52, "OrdenC"},    {24, 53, "Stock"},
      {23, 62, "OrdenC"},  {24, 62, "PreImpr"}, {23, 71, "Salir del"}, {24, 72, "Sistema"},
  };
  for (const auto& l : labels) {
    const int len = static_cast<int>(std::string_view(l.text).size());
    EXPECT_EQ(rig.row(l.row, l.col, len), l.text) << l.row << "," << l.col;
    EXPECT_EQ(rig.row(l.row, l.col - 1, 1), l.col % 10 == 1 ? "│" : " ") << "nothing before " << l.text;
  }
  for (int box = 0; box < 8; ++box) {
    const int c = 1 + 10 * box;
    for (int r = 23; r <= 24; ++r) {
      EXPECT_EQ(rig.attr(r, c), 0x4E);
      EXPECT_EQ(rig.attr(r, c + 8), 0x4E);
      if (box < 7) {
        EXPECT_EQ(rig.row(r, c + 9, 1), "│");
        EXPECT_EQ(rig.attr(r, c + 9), 0x0E);
      }
    }
    EXPECT_EQ(rig.attr(22, c + 3), 0x0E);
  }
  EXPECT_EQ(rig.console.foreground(), 7);
  EXPECT_EQ(rig.console.background(), 0);
}

TEST_F(MenuDrawingFixture, LabelWithoutCommaAndHalfColumnsRoundToEven) {
  menu.draw_function_key_bar(1, "ABCD", "ABCD", "A,B,CDE", "x", "x", "x", "x", "x");
  EXPECT_EQ(rig.row(2, 4, 4), "ABCD");   // 1 + 2.5 -> 4
  EXPECT_EQ(rig.row(2, 14, 4), "ABCD");  // 11 + 2.5 -> 14
  EXPECT_EQ(rig.row(3, 1, 9), "         ");
  EXPECT_EQ(rig.row(2, 24, 3), "A,B");  // split at the last comma
  EXPECT_EQ(rig.row(3, 24, 3), "CDE");
}

TEST_F(MenuDrawingFixture, PulldownDrawsPaddedItemsAndHighlightsTheSelection) {
  selection = 2;
  EXPECT_EQ(pulldown("{Enter}").kind, Outcome::Kind::Returned);
  EXPECT_EQ(rig.row(5, 10, 21), "┌───────────────────┐");
  EXPECT_EQ(rig.row(7, 10, 21), "│ 2) Dos            │");
  EXPECT_EQ(rig.row(9, 10, 21), "└───────────────────┘");
  EXPECT_EQ(menu.menu_items[1], " 1) Uno            ");  // padded in place to the inner width
  EXPECT_EQ(highlighted(), 2);
  // The highlight runs to the last inner column, 29, and must not spill onto the border at 30.
  EXPECT_EQ(rig.attr(7, 29), 0x70);
  EXPECT_EQ(rig.attr(7, 30), 0x07);
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(drawn, 0);  // left to the caller
}

TEST_F(MenuDrawingFixture, KeysMoveAndChoose) {
  struct Case {
    const char* keys;
    int start;
    int want_selection;
    int want_key;
    int want_highlight;
  };
  const Case cases[] = {
      {"{Down}{Enter}", 1, 2, 0, 2},
      {"{Down}{Enter}", 3, 1, 0, 1},  // wraps to the first
      {"{Up}{Enter}", 1, 3, 0, 3},    // wraps to the last
      {"{Up}{Up}{Enter}", 3, 1, 0, 1},
      {"{End}{Enter}", 1, 3, 0, 3},
      {"{Home}{Enter}", 3, 1, 0, 1},
      {"{Home}{Down}{Enter}", 3, 2, 0, 2},
      {"{End}{Up}{Enter}", 1, 2, 0, 2},
      {"2", 1, 2, 0, 2},  // a digit chooses at once
      {"40{F9}{F10}x{PgDn}3", 1, 3, 0, 3},
      {"{Down}{Esc}", 1, 2, 27, 2},
      {"{F1}", 2, 101, 0, 2},
      {"{Down}{F8}", 1, 108, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TestRig fresh;
    common::CommonRoutines r{fresh.platform};
    startup::MenuDrawing m{r};
    m.set_menu_items({"1) Uno", "2) Dos", "3) Tres"});
    int sel = c.start, dr = 0, k = -1;
    EXPECT_EQ(fresh.run([&] { m.run_pulldown(5, 10, 9, 30, 3, 257, sel, dr, k); }, c.keys).kind,
              Outcome::Kind::Returned);
    EXPECT_EQ(sel, c.want_selection);
    EXPECT_EQ(k, c.want_key);
    EXPECT_EQ(fresh.keys.keys_left(), 0u);
    // Exactly one item carries the highlight, and it is the last one moved to.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(fresh.attr(5 + i, 11), i == c.want_highlight ? 0x70 : 0x07) << "item " << i;
  }
}

TEST_F(MenuDrawingFixture, FunctionKeyLeavesTheScreenAsItWas) {
  EXPECT_EQ(pulldown("{Down}").kind, Outcome::Kind::KeysExhausted);
  const pc::ScreenBuffer before = rig.console.screen().cells;
  // Tells the second run that the pull-down is already on the screen, left there by the first run
  // with item 2 highlighted.
  drawn = 1;
  EXPECT_EQ(pulldown("{F4}").kind, Outcome::Kind::Returned);
  EXPECT_EQ(selection, 104);
  EXPECT_TRUE(rig.console.screen().cells == before);
}

TEST_F(MenuDrawingFixture, WaitsBlockingWithTheCursorAtRow25Column79) {
  EXPECT_EQ(pulldown("").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.keys.empty_polls(), 0);
  EXPECT_EQ(rig.console.row(), 25);
  EXPECT_EQ(rig.console.col(), 79);
}

TEST_F(MenuDrawingFixture, DrawnPulldownOnlyRepaintsTheHighlight) {
  drawn = 1;
  selection = 3;
  EXPECT_EQ(pulldown("{Enter}").kind, Outcome::Kind::Returned);
  // The screen starts blank, so anything drawn outside the selected item's row, 5 + 3 = 8, would
  // show up here.
  for (int r = 5; r <= 9; ++r)
    if (r != 8) {
      EXPECT_EQ(rig.row(r, 10, 21), std::string(21, ' ')) << "row " << r;
    }
  // The item is padded to the inner width even when the box is taken as drawn.
  EXPECT_EQ(rig.row(8, 11, 19), " 3) Tres           ");
  EXPECT_EQ(rig.attr(8, 11), 0x70);
}

}  // namespace
