// Colours, frames, shading, centring and the screen header.
#pragma once
#include <string>
#include <string_view>

#include "common/dates.hpp"

namespace common {

// A colour as the PC palette numbers it, foreground,background: {14, 4} is
// yellow on red; a foreground of 16 to 31 blinks.
struct Colour {
  int foreground;
  int background;
};

// A rule of a box drawn in single lines ("┌───┬──┐"), between the box's row
// above it and its row below it, both of one width (no row above the top
// rule, none below the bottom one): a corner or a tee at each end, and a
// join wherever a side "│" of either row meets it. CP437 text.
std::string box_rule(std::string_view above, std::string_view below);
// A row of a box: `inside` between two sides "│".
std::string box_row(std::string_view inside);

class ScreenFrames : public RoundingAndDates {
 public:
  using RoundingAndDates::RoundingAndDates;

  std::string screen_title;
  std::string header_left_text;
  std::string centre_text;
  int centre_width = 0;
  int centre_col = 0;
  int centre_length = 0;
  int shade_first_row = 0, shade_last_row = 0, shade_col = 0, shade_width = 0;
  int shade_index = 0;
  int loop_index = 0;
  std::string saved_header_year;

  void set_color_14_4();
  void set_color_14_1();
  void set_color_14_0();
  void set_color_0_7();
  void set_color_7_0();
  void set_color_1_4();
  void set_color_1_1();
  void set_color_1_7();
  void set_color_30_4();
  void set_color_30_1();
  void set_color_30_0();
  void set_color_4_1();
  void set_color_4_7();
  void set_color_4_4();
  // Both numbers, for the pairs that have no routine of their own.
  void set_color(int foreground, int background);
  void set_color(Colour colour) { set_color(colour.foreground, colour.background); }
  // Foreground only: the background in force is kept.
  void set_color(int foreground);
  void set_color_1() { set_color(1); }
  void set_color_2() { set_color(2); }
  void set_color_3() { set_color(3); }
  void set_color_4() { set_color(4); }
  void set_color_5() { set_color(5); }
  void set_color_6() { set_color(6); }
  void set_color_7() { set_color(7); }
  void set_color_8() { set_color(8); }
  void set_color_9() { set_color(9); }
  void set_color_10() { set_color(10); }
  void set_color_11() { set_color(11); }
  void set_color_12() { set_color(12); }
  void set_color_13() { set_color(13); }
  void set_color_14() { set_color(14); }
  void set_color_15() { set_color(15); }
  void set_color_16() { set_color(16); }
  void set_color_17() { set_color(17); }
  void set_color_18() { set_color(18); }
  void set_color_19() { set_color(19); }
  void set_color_20() { set_color(20); }
  void set_color_21() { set_color(21); }
  void set_color_22() { set_color(22); }
  void set_color_23() { set_color(23); }
  void set_color_24() { set_color(24); }
  void set_color_25() { set_color(25); }
  void set_color_26() { set_color(26); }
  void set_color_27() { set_color(27); }
  void set_color_28() { set_color(28); }
  void set_color_29() { set_color(29); }
  void set_color_30() { set_color(30); }
  void set_color_31() { set_color(31); }
  void set_bright_text();
  void set_normal_text();
  // The colours the programs go back to between their pieces: 7,0, then
  // bright text (so 15 on 0).
  void normal_colours();

  void clear_screen();
  void centre_column();
  void shade_area();
  // The same over rows first_row to last_row, `width` shades from col,
  // the shade variables set to them.
  void shade_area(int first_row, int last_row, int col, int width);
  void draw_screen_header();
  void draw_screen_header_short_year();
  void draw_header_banner();
  void draw_standard_frame();
  void draw_frame_79_sep4();
  void draw_frame_79_sep5();
  void draw_frame_80_plain();
  void draw_small_frame();
  void draw_solid_outline();
  void fill_screen_solid();
  void draw_lower_half_line();
  // A box in single lines in the colour in force, its top left corner at
  // row, col: `rows` rows of `width` blanks between its sides, a rule above
  // and below.
  void draw_box(int row, int col, int width, int rows);
  // The same box round the lines of `text` (parted by "\n", none longer
  // than `width`), a row a line, each from the column after the left side.
  void draw_text_box(int row, int col, int width, std::string_view text);
  // A table in single lines under its heading `head`, a box row whose "│"
  // part the columns: a rule, the heading, a rule, `rows` blank rows with
  // the heading's columns, and the bottom rule.
  void draw_table_box(int row, int col, std::string_view head, int rows);
  // The screen most programs start from: cleared, the standard frame, the
  // header with screen_title "SISTEMA ORDENES DE COMPRA" and left_text (the
  // year as stored with short_year), and the work area shaded, rows 5 to
  // 21 from column 2, 78 wide.
  void paint_standard_screen(std::string_view left_text, bool short_year = false);
};

}  // namespace common
