// Colours, frames, shading, centring and the screen header.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/screen_frames.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace common {

using namespace pc::literals;

namespace {
constexpr auto side = "│"_cp;
// The single-line glyph where lines meet, by the lines it joins: 8 from
// above, 4 from below, 2 from the left, 1 from the right.
constexpr auto joins = " ───│┌┐┬│└┘┴│├┤┼"_cp;
constexpr auto full_block = "█"_cp, light_shade = "░"_cp, upper_half = "▀"_cp, lower_half = "▄"_cp;

// The banner at the top right of the header: it must end before the
// frame's right side at column 80.
constexpr auto banner_line_1 = "Módulo de Compras"_cp;  // at 2,59
constexpr auto banner_line_2 = "TORVAL"_cp;             // at 3,61
// The first line has 17 characters: 59 + 17 = 76, so it fills columns 59 to 75.
static_assert(59 + banner_line_1.size() <= 80 && 61 + banner_line_2.size() <= 80);
}  // namespace

void ScreenFrames::set_color_14_4() { screen().set_color(14, 4); }
void ScreenFrames::set_color_14_1() { screen().set_color(14, 1); }
void ScreenFrames::set_color_14_0() { screen().set_color(14, 0); }
void ScreenFrames::set_color_0_7() { screen().set_color(0, 7); }
void ScreenFrames::set_color_7_0() { screen().set_color(7, 0); }
void ScreenFrames::set_color_1_4() { screen().set_color(1, 4); }
void ScreenFrames::set_color_1_1() { screen().set_color(1, 1); }
void ScreenFrames::set_color_1_7() { screen().set_color(1, 7); }
void ScreenFrames::set_color_30_4() { screen().set_color(30, 4); }
void ScreenFrames::set_color_30_1() { screen().set_color(30, 1); }
void ScreenFrames::set_color_30_0() { screen().set_color(30, 0); }
void ScreenFrames::set_color_4_1() { screen().set_color(4, 1); }
void ScreenFrames::set_color_4_7() { screen().set_color(4, 7); }
void ScreenFrames::set_color_4_4() { screen().set_color(4, 4); }
void ScreenFrames::set_color(int foreground, int background) { screen().set_color(foreground, background); }
void ScreenFrames::set_color(int foreground) { screen().set_foreground(foreground); }
void ScreenFrames::set_bright_text() { set_color_15(); }
void ScreenFrames::set_normal_text() { set_color_7(); }
void ScreenFrames::normal_colours() {
  set_color_7_0();
  set_bright_text();
}

void ScreenFrames::clear_screen() { screen().clear(); }

void ScreenFrames::centre_column() {
  centre_length = static_cast<int>(centre_text.size());
  centre_col = static_cast<int>(std::floor((centre_width - centre_length) / 2.0)) + 1;
  cursor_row = 1;
  cursor_col = 1;
}

void ScreenFrames::shade_area() {
  const std::string run = repeat(light_shade, shade_width);
  for (shade_index = shade_first_row; shade_index <= shade_last_row; ++shade_index)
    print_at(shade_index, shade_col, run);
}

void ScreenFrames::shade_area(int first_row, int last_row, int col, int width) {
  shade_first_row = first_row;
  shade_last_row = last_row;
  shade_col = col;
  shade_width = width;
  shade_area();
}

void ScreenFrames::draw_screen_header() {
  set_color_14_1();
  std::string& year = shared.header_year;
  if (year.size() == 2) {
    saved_header_year = year;
    year = year < "80" ? "20" : "19";
    year += saved_header_year;
  }
  draw_screen_header_short_year();
}

void ScreenFrames::draw_screen_header_short_year() {
  set_color_14_1();
  std::string date = shared.header_day;
  date += '-';
  date += shared.header_month;
  date += '-';
  date += shared.header_year;
  print_at(2, 3, date);
  centre_text = screen_title;
  centre_width = 79;
  centre_column();
  print_at(2, centre_col, screen_title);
  print_at(3, 3, header_left_text);
  centre_text = shared.company_name;
  centre_width = 79;
  centre_column();
  print_at(3, centre_col, shared.company_name);
  draw_header_banner();
  set_color_7_0();
}

void ScreenFrames::draw_header_banner() {
  set_color_14_1();
  print_at(2, 59, banner_line_1);
  print_at(3, 61, banner_line_2);
  set_color_7_0();
}

namespace {
// Geometry of the lined frames: last row and column of the box, last row
// of the sides, separator row (0: none), band start column, width and last
// row (0: no band).
struct FrameShape {
  // The frames below fill these by position, so the order of the fields matters.
  int last_row, last_col, sides_to, separator, band_col, band_width, band_last_row;
};
}  // namespace

static void draw_lined_frame(ScreenFrames& r, const FrameShape& f) {
  const std::string row = box_row(std::string(static_cast<std::size_t>(f.last_col - 2), ' '));
  r.set_color(15);
  r.set_color_14_0();
  r.print_at(1, 1, box_rule({}, row));
  for (r.loop_index = 2; r.loop_index <= f.sides_to; ++r.loop_index) {
    r.print_at(r.loop_index, 1, side);
    r.print_at(r.loop_index, f.last_col, side);
  }
  if (f.separator > 0) r.print_at(f.separator, 1, box_rule(row, row));
  r.print_at(f.last_row, 1, box_rule(row, {}));
  if (f.band_last_row > 0) {
    r.set_color(7);
    r.set_color_1_1();
    const std::string band = repeat(full_block, f.band_width);
    for (r.loop_index = 2; r.loop_index <= f.band_last_row; ++r.loop_index) r.print_at(r.loop_index, f.band_col, band);
  }
  r.set_color(15);
}

void ScreenFrames::draw_standard_frame() { draw_lined_frame(*this, {22, 80, 21, 4, 2, 78, 3}); }
void ScreenFrames::draw_frame_79_sep4() { draw_lined_frame(*this, {21, 79, 20, 4, 3, 75, 3}); }
void ScreenFrames::draw_frame_79_sep5() { draw_lined_frame(*this, {21, 79, 20, 5, 3, 75, 4}); }
void ScreenFrames::draw_frame_80_plain() { draw_lined_frame(*this, {22, 80, 22, 0, 2, 0, 0}); }

void ScreenFrames::draw_small_frame() {
  const std::string inside = box_row(std::string(78, ' '));
  set_color(15);
  set_color_14_0();
  print_at(1, 1, box_rule({}, inside));
  for (const int row : {2, 3, 5}) {
    loop_index = row;
    print_at(row, 1, side);
    print_at(row, 80, side);
  }
  print_at(4, 1, box_rule(inside, inside));
  print_at(6, 1, box_rule(inside, {}));
  set_color(7);
  set_color_1_1();
  for (loop_index = 2; loop_index <= 3; ++loop_index) print_at(loop_index, 2, repeat(full_block, 78));
  set_color(15);
  print_at(5, 2, repeat(light_shade, 78));
}

void ScreenFrames::draw_solid_outline() {
  set_color_1_1();
  print_at(1, 1, full_block);
  print_at(1, 80, full_block);
  print_at(1, 2, repeat(upper_half, 78));
  for (loop_index = 2; loop_index <= 21; ++loop_index) {
    print_at(loop_index, 1, full_block);
    print_at(loop_index, 80, full_block);
  }
  print_at(22, 1, repeat(upper_half, 80));
}

void ScreenFrames::fill_screen_solid() {
  set_color_1_1();
  const std::string row = repeat(full_block, 80);
  for (loop_index = 1; loop_index <= 23; ++loop_index) print_at(loop_index, 1, row);
  normal_colours();
}

void ScreenFrames::paint_standard_screen(std::string_view left_text, bool short_year) {
  clear_screen();
  draw_standard_frame();
  screen_title = "SISTEMA ORDENES DE COMPRA";
  header_left_text = std::string(left_text);
  if (short_year) draw_screen_header_short_year();
  else draw_screen_header();
  shade_area(5, 21, 2, 78);
}

void ScreenFrames::draw_lower_half_line() { print_at(cursor_row, 2, repeat(lower_half, 77)); }

std::string box_rule(std::string_view above, std::string_view below) {
  const std::size_t width = std::max(above.size(), below.size());
  const char bar = side.bytes[0];
  std::string rule(width, ' ');
  for (std::size_t i = 0; i < width; ++i) {
    const bool up = i < above.size() && above[i] == bar;
    const bool down = i < below.size() && below[i] == bar;
    rule[i] = joins.bytes[(up ? 8 : 0) + (down ? 4 : 0) + (i > 0 ? 2 : 0) + (i + 1 < width ? 1 : 0)];
  }
  return rule;
}

std::string box_row(std::string_view inside) {
  std::string row{side};
  row += inside;
  row += side;
  return row;
}

// Under the rule at row, `rows` rows of `blank`, then the bottom rule.
static void draw_box_under(ScreenFrames& r, int row, int col, std::string_view rule, std::string_view blank, int rows) {
  r.print_at(row, col, rule);
  for (int i = 1; i <= rows; ++i) r.print_at(row + i, col, blank);
  r.print_at(row + rows + 1, col, box_rule(blank, {}));
}

void ScreenFrames::draw_box(int row, int col, int width, int rows) {
  const std::string blank = box_row(std::string(static_cast<std::size_t>(width), ' '));
  draw_box_under(*this, row, col, box_rule({}, blank), blank, rows);
}

void ScreenFrames::draw_text_box(int row, int col, int width, std::string_view text) {
  const auto rows = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  draw_box(row, col, width, rows);
  for (int at = row + 1; !text.empty(); ++at) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (end > 0) print_at(at, col + 1, text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

void ScreenFrames::draw_table_box(int row, int col, std::string_view head, int rows) {
  std::string blank{head};
  for (char& c : blank)
    if (c != side.bytes[0]) c = ' ';
  print_at(row, col, box_rule({}, head));
  print_at(row + 1, col, head);
  draw_box_under(*this, row + 2, col, box_rule(head, blank), blank, rows);
}

}  // namespace common
