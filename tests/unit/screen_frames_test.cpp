#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "tests/support/harness.hpp"

namespace {

using testing_support::TestRig;

// Appends the whole glyph n times, because a box-drawing character takes several bytes in UTF-8
// and std::string(n, c) could repeat only one. With n at 0 the result is empty.
std::string run(const char* glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

struct Header : ::testing::Test {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  void SetUp() override {
    // The year is not set here: each header test chooses its own before drawing.
    r.shared.header_day = "05";
    r.shared.header_month = "Mar";
    r.shared.company_name = "COMERCIAL DEL NORTE";
    r.screen_title = "SISTEMA ORDENES DE COMPRA";
    r.header_left_text = "Proveedores";
  }
};

TEST_F(Header, WidensATwoDigitYearOnceAndKeepsOthers) {
  struct Case {
    const char* year;
    const char* shown;
    const char* saved;
  };
  const Case cases[] = {{"79", "05-Mar-2079", "79"},
                        {"80", "05-Mar-1980", "80"},
                        {"03", "05-Mar-2003", "03"},
                        {"1996", "05-Mar-1996", ""},
                        {"7", "05-Mar-7", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    r.shared.header_year = c.year;
    r.saved_header_year.clear();
    r.draw_screen_header();
    EXPECT_EQ(rig.row(2, 3, static_cast<int>(std::string(c.shown).size())), c.shown);
    EXPECT_EQ(r.shared.header_year, std::string(c.shown).substr(7));
    EXPECT_EQ(r.saved_header_year, c.saved);
    // A second header finds the widened year and leaves it.
    r.draw_screen_header();
    EXPECT_EQ(r.shared.header_year, std::string(c.shown).substr(7));
  }
}

TEST_F(Header, ShortYearVariantLeavesTheYearAsItIs) {
  r.shared.header_year = "96";
  r.draw_screen_header_short_year();
  // Ten cells are read for a nine-character date, so the blank at the end shows that no longer
  // year was written.
  EXPECT_EQ(rig.row(2, 3, 10), "05-Mar-96 ");
  EXPECT_EQ(r.shared.header_year, "96");
  EXPECT_TRUE(r.saved_header_year.empty());
}

TEST_F(Header, CentresTitlesAndCompanyOver79Columns) {
  r.shared.header_year = "96";
  struct Case {
    std::string title;
    int col;
  };
  const Case cases[] = {{std::string(25, 'T'), 28}, {std::string(26, 'U'), 27}};
  for (const auto& c : cases) {
    r.screen_title = c.title;
    r.draw_screen_header();
    EXPECT_EQ(rig.row(2, c.col, static_cast<int>(c.title.size())), c.title);
    EXPECT_NE(rig.row(2, c.col - 1, 1), c.title.substr(0, 1));
    EXPECT_EQ(rig.attr(2, c.col), 0x1E);
  }
  // 19 characters: (79 - 19) / 2 + 1 = 31.
  EXPECT_EQ(rig.row(3, 31, 19), "COMERCIAL DEL NORTE");
  EXPECT_EQ(rig.row(3, 3, 11), "Proveedores");
  EXPECT_EQ(rig.attr(3, 3), 0x1E);
  EXPECT_EQ(rig.console.foreground(), 7);
  EXPECT_EQ(rig.console.background(), 0);
}

TEST_F(Header, BannerStandsOverTheTitlesAndEndsBeforeTheFrameSide) {
  r.shared.header_year = "96";
  // From column 3, 77 characters reach exactly column 79. Column 61 lies within that stretch, yet
  // has to show something other than the banner.
  r.header_left_text = std::string(77, '=');
  r.draw_screen_header();
  EXPECT_NE(rig.row(3, 61, 1), "=");
  EXPECT_NE(rig.row(2, 59, 1), " ");
  EXPECT_EQ(rig.attr(2, 59), 0x1E);
  EXPECT_EQ(rig.attr(3, 61), 0x1E);
  // Nothing of the header reaches column 80, where the frame stands.
  EXPECT_EQ(rig.row(2, 80, 1), " ");
  EXPECT_EQ(rig.row(3, 80, 1), " ");
}

// One stretch of expected cells starting at row and col. The text is compared over its whole
// length, the attribute only at the first cell, so a change of colour within a row needs a Spot of
// its own.
struct Spot {
  int row, col;
  std::string text;
  std::uint8_t attr;
};

// A callable instead of a member pointer, because some cases set a member first or run two
// routines in a row.
struct FrameCase {
  const char* name;
  std::function<void(common::CommonRoutines&)> draw;
  std::vector<Spot> spots;
  int fg, bg;  // left in force
};

TEST(Frames, CornersRunsSeparatorsBandsAndColourLeft) {
  const std::uint8_t line = 0x0E, band = 0x11, none = 0x07;
  const FrameCase cases[] = {
      {"standard",
       [](auto& r) { r.draw_standard_frame(); },
       {{1, 1, "┌" + run("─", 78) + "┐", line},
        {4, 1, "├" + run("─", 78) + "┤", line},
        {22, 1, "└" + run("─", 78) + "┘", line},
        {21, 1, "│", line},
        {21, 80, "│", line},
        {2, 1, "│" + run("█", 78) + "│", line},
        {3, 2, run("█", 78), band},
        {5, 2, " ", none},
        {23, 1, " ", none}},
       15,
       1},
      {"79 with separator on row 4",
       [](auto& r) { r.draw_frame_79_sep4(); },
       {{1, 1, "┌" + run("─", 77) + "┐ ", line},
        {4, 1, "├" + run("─", 77) + "┤", line},
        {21, 1, "└" + run("─", 77) + "┘", line},
        {20, 79, "│", line},
        {2, 1, "│ " + run("█", 75) + " │", line},
        {3, 3, run("█", 75), band},
        {22, 1, " ", none}},
       15,
       1},
      {"79 with separator on row 5",
       [](auto& r) { r.draw_frame_79_sep5(); },
       {{5, 1, "├" + run("─", 77) + "┤", line},
        {4, 1, "│ " + run("█", 75) + " │", line},
        {4, 3, "█", band},
        {6, 1, "│", line}},
       15,
       1},
      {"plain 80",
       [](auto& r) { r.draw_frame_80_plain(); },
       {{1, 1, "┌" + run("─", 78) + "┐", line},
        {4, 1, "│", line},
        {2, 2, " ", none},
        {22, 1, "└" + run("─", 78) + "┘", line}},
       15,
       0},
      {"small",
       [](auto& r) { r.draw_small_frame(); },
       {{4, 1, "├" + run("─", 78) + "┤", line},
        {6, 1, "└" + run("─", 78) + "┘", line},
        {5, 1, "│" + run("░", 78) + "│", line},
        {5, 2, "░", 0x1F},
        {3, 2, "█", band},
        {7, 1, " ", none}},
       15,
       1},
      {"solid outline",
       [](auto& r) { r.draw_solid_outline(); },
       {{1, 1, "█" + run("▀", 78) + "█", band},
        {21, 1, "█", band},
        {21, 80, "█", band},
        {21, 2, " ", none},
        {22, 1, run("▀", 80), band}},
       1,
       1},
      {"solid fill",
       [](auto& r) {
         r.draw_solid_outline();
         r.fill_screen_solid();
       },
       {{1, 1, run("█", 80), band}, {23, 1, run("█", 80), band}, {24, 1, " ", none}},
       15,
       0},
      {"lower half line",
       [](auto& r) {
         r.cursor_row = 10;
         r.draw_lower_half_line();
       },
       {{10, 1, " " + run("▄", 77) + "  ", none}},
       7,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    common::CommonRoutines r{rig.platform};
    c.draw(r);
    for (const auto& s : c.spots) {
      SCOPED_TRACE(std::to_string(s.row) + "," + std::to_string(s.col));
      const std::string cells = rig.row(s.row, s.col, static_cast<int>(pc::utf8_to_cp437(s.text).size()));
      EXPECT_EQ(cells, s.text);
      EXPECT_EQ(rig.attr(s.row, s.col), s.attr);
    }
    EXPECT_EQ(rig.console.foreground(), c.fg);
    EXPECT_EQ(rig.console.background(), c.bg);
  }
}

TEST(Frames, ShadeAreaFillsItsRowsInTheColourInForce) {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  r.set_color_1_7();
  r.shade_first_row = 5;
  r.shade_last_row = 6;
  r.shade_col = 2;
  r.shade_width = 78;
  r.shade_area();
  EXPECT_EQ(rig.row(5, 1), " " + run("░", 78) + " ");
  EXPECT_EQ(rig.row(6, 1), " " + run("░", 78) + " ");
  EXPECT_EQ(rig.attr(6, 79), 0x71);
  EXPECT_EQ(rig.row(7, 1, 3), "   ");

  const std::string before = rig.screen_text();
  r.shade_first_row = 10;
  r.shade_last_row = 9;
  r.shade_area();
  EXPECT_EQ(rig.screen_text(), before);

  // The area given as arguments is kept in the shade variables.
  r.shade_area(8, 9, 3, 75);
  EXPECT_EQ(rig.row(8, 1), "  " + run("░", 75) + "   ");
  EXPECT_EQ(rig.row(9, 1), "  " + run("░", 75) + "   ");
  EXPECT_EQ(rig.row(10, 1, 3), "   ");
  EXPECT_EQ(r.shade_first_row, 8);
  EXPECT_EQ(r.shade_last_row, 9);
  EXPECT_EQ(r.shade_col, 3);
  EXPECT_EQ(r.shade_width, 75);
}

TEST(Colours, EachRoutineSetsItsPair) {
  using R = common::CommonRoutines;
  struct Case {
    void (R::*set)();
    int fg, bg;
  };
  const Case cases[] = {{&R::set_color_14_4, 14, 4}, {&R::set_color_14_1, 14, 1}, {&R::set_color_14_0, 14, 0},
                        {&R::set_color_0_7, 0, 7},   {&R::set_color_7_0, 7, 0},   {&R::set_color_1_4, 1, 4},
                        {&R::set_color_1_1, 1, 1},   {&R::set_color_1_7, 1, 7},   {&R::set_color_30_4, 30, 4},
                        {&R::set_color_30_1, 30, 1}, {&R::set_color_30_0, 30, 0}, {&R::set_color_4_1, 4, 1},
                        {&R::set_color_4_7, 4, 7},   {&R::set_color_4_4, 4, 4}};
  TestRig rig;
  R r{rig.platform};
  for (const auto& c : cases) {
    (r.*c.set)();
    EXPECT_EQ(rig.console.foreground(), c.fg);
    EXPECT_EQ(rig.console.background(), c.bg);
  }
  // The one-number routines keep the background.
  r.set_color_1_7();
  r.set_color(30);
  EXPECT_EQ(rig.console.foreground(), 30);
  EXPECT_EQ(rig.console.background(), 7);
  r.set_bright_text();
  EXPECT_EQ(rig.console.foreground(), 15);
  r.set_normal_text();
  EXPECT_EQ(rig.console.foreground(), 7);
  EXPECT_EQ(rig.console.background(), 7);

  // set_color_1 .. set_color_31: the number of the name, background kept.
  const Case by_number[] = {
      {&R::set_color_1, 1, 4},   {&R::set_color_2, 2, 4},   {&R::set_color_3, 3, 4},   {&R::set_color_4, 4, 4},
      {&R::set_color_5, 5, 4},   {&R::set_color_6, 6, 4},   {&R::set_color_7, 7, 4},   {&R::set_color_8, 8, 4},
      {&R::set_color_9, 9, 4},   {&R::set_color_10, 10, 4}, {&R::set_color_11, 11, 4}, {&R::set_color_12, 12, 4},
      {&R::set_color_13, 13, 4}, {&R::set_color_14, 14, 4}, {&R::set_color_15, 15, 4}, {&R::set_color_16, 16, 4},
      {&R::set_color_17, 17, 4}, {&R::set_color_18, 18, 4}, {&R::set_color_19, 19, 4}, {&R::set_color_20, 20, 4},
      {&R::set_color_21, 21, 4}, {&R::set_color_22, 22, 4}, {&R::set_color_23, 23, 4}, {&R::set_color_24, 24, 4},
      {&R::set_color_25, 25, 4}, {&R::set_color_26, 26, 4}, {&R::set_color_27, 27, 4}, {&R::set_color_28, 28, 4},
      {&R::set_color_29, 29, 4}, {&R::set_color_30, 30, 4}, {&R::set_color_31, 31, 4},
  };
  r.set_color_4_4();
  for (const auto& c : by_number) {
    (r.*c.set)();
    EXPECT_EQ(rig.console.foreground(), c.fg);
    EXPECT_EQ(rig.console.background(), c.bg);
  }
}

TEST(Boxes, RuleJoinsTheSidesOfTheRowsAboveAndBelowIt) {
  struct Case {
    const char *above, *below, *rule;
  };
  const Case cases[] = {
      {"", "│ab│c│", "┌──┬─┐"},
      {"│ab│c│", "│  │ │", "├──┼─┤"},
      {"│  │ │", "", "└──┴─┘"},
      {"│ title │", "│ │     │", "├─┬─────┤"},
      {"│ │     │", "│ title │", "├─┴─────┤"},
      {"│ │     │", "", "└─┴─────┘"},
      {"", "│    │", "┌────┐"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.above) + " / " + c.below);
    EXPECT_EQ(pc::cp437_to_utf8(common::box_rule(pc::utf8_to_cp437(c.above), pc::utf8_to_cp437(c.below))), c.rule);
  }
  EXPECT_EQ(pc::cp437_to_utf8(common::box_row("ab")), "│ab│");
}

// Each box in the colour in force, nothing drawn beside it.
TEST(Boxes, EmptyTextAndTableBoxesStandWhereTheyAreAsked) {
  struct Case {
    const char* name;
    std::function<void(common::CommonRoutines&)> draw;
    int row, col;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"empty", [](auto& r) { r.draw_box(3, 5, 4, 2); }, 3, 5, {"┌────┐", "│    │", "│    │", "└────┘"}},
      {"text",
       [](auto& r) { r.draw_text_box(10, 2, 6, "\nab\n\ncdefgh"); },
       10,
       2,
       {"┌──────┐", "│      │", "│ab    │", "│      │", "│cdefgh│", "└──────┘"}},
      {"table",
       [](auto& r) { r.draw_table_box(15, 60, pc::utf8_to_cp437("│AB│C│"), 2); },
       15,
       60,
       {"┌──┬─┐", "│AB│C│", "├──┼─┤", "│  │ │", "│  │ │", "└──┴─┘"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    common::CommonRoutines r{rig.platform};
    r.set_color_14_4();
    c.draw(r);
    const int width = static_cast<int>(pc::utf8_to_cp437(c.rows[0]).size());
    for (int i = -1; i <= static_cast<int>(c.rows.size()); ++i) {
      const int row = c.row + i;
      SCOPED_TRACE(row);
      const bool inside = i >= 0 && i < static_cast<int>(c.rows.size());
      EXPECT_EQ(rig.row(row, c.col - 1, width + 2), inside ? " " + c.rows[static_cast<std::size_t>(i)] + " "
                                                           : std::string(static_cast<std::size_t>(width + 2), ' '));
      if (inside) {
        EXPECT_EQ(rig.attr(row, c.col + width - 1), 0x4E);
      }
    }
  }
}

// Whatever the pieces before it set, blinking or on another background.
TEST(Colours, NormalColoursAreBrightTextOnBlack) {
  const common::Colour before[] = {{30, 4}, {1, 7}, {14, 1}, {0, 0}};
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  for (const auto& c : before) {
    SCOPED_TRACE(c.foreground * 10 + c.background);
    r.set_color(c);
    r.normal_colours();
    EXPECT_EQ(rig.console.foreground(), 15);
    EXPECT_EQ(rig.console.background(), 0);
  }
}

}  // namespace
