#include "startup/menu_drawing.hpp"

#include <cmath>

#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace startup {

using namespace pc::literals;

namespace {

struct BoxChars {
  std::string_view top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

// A column given as a real is rounded as the PC's LOCATE did: to the
// nearest whole number, halves to the even one.
int rounded_column(double col) { return static_cast<int>(std::nearbyint(col)); }

// The box characters of the styles.
constexpr auto tl_single = "┌"_cp, tr_single = "┐"_cp, bl_single = "└"_cp, br_single = "┘"_cp;
constexpr auto tl_double = "╔"_cp, tr_double = "╗"_cp, bl_double = "╚"_cp, br_double = "╝"_cp;
constexpr auto tl_top = "╒"_cp, bl_top = "╘"_cp, br_top = "╛"_cp;
constexpr auto h_single = "─"_cp, h_double = "═"_cp, v_single = "│"_cp;

}  // namespace

void MenuDrawing::set_menu_items(std::initializer_list<std::string_view> texts) {
  // Drops the previous items but keeps a blank entry 0, so item numbers serve directly as indexes.
  menu_items.assign(1, std::string{});
  for (auto t : texts) menu_items.emplace_back(t);
}

void MenuDrawing::draw_menu_box(int top, int left, int bottom, int right, int style) {
  const std::string own(1, static_cast<char>(static_cast<unsigned char>(style)));
  BoxChars c{own, own, own, own, own, own};
  switch (style) {
    case 256:
      c = {tl_top, tr_single, bl_top, br_top, h_double, v_single};
      break;
    case 257:
    case 259:
      c = {tl_single, tr_single, bl_single, br_single, h_single, v_single};
      break;
    case 258:
      c = {tl_double, tr_double, bl_double, br_double, h_double, v_single};
      break;
    default:
      break;
  }
  const int w = right - left - 1;
  std::string line{c.top_left};
  line += common::repeat(c.horizontal, w);
  line += c.top_right;
  r_.print_at(top, left, line);
  std::string middle{c.vertical};
  middle += std::string(static_cast<std::size_t>(std::max(w, 0)), ' ');
  middle += c.vertical;
  for (int row = top + 1; row <= bottom - 1; ++row) r_.print_at(row, left, middle);
  line = c.bottom_left;
  line += common::repeat(c.horizontal, w);
  line += c.bottom_right;
  r_.print_at(bottom, left, line);
}

void MenuDrawing::print_entry(int row, int left, int selection) {
  if (selection < 1 || selection >= static_cast<int>(menu_items.size())) return;
  r_.print_at(row, left + 1, menu_items[static_cast<std::size_t>(selection)]);
}

void MenuDrawing::draw_menu_items(int top, int left, int count) {
  for (int i = 1; i <= count; ++i) print_entry(top + i, left, i);
}

void MenuDrawing::print_in_menu_colour(int row, int col, std::string_view text, int mode) {
  // Any other mode prints in the colour already set; afterwards the colour is 7, 0 in each case.
  if (mode == 1) r_.set_color_14_0();
  if (mode == 2) r_.set_color_14_4();
  r_.print_at(row, col, text);
  r_.set_color_7_0();
}

// The old entry is repainted plain before row and selection move. With first_row 5 and 3 items,
// row runs from 5 to 7 and the entries stand on screen rows 6 to 8; going down from item 3 makes
// selection 4, which wraps to item 1 and row 5.
void MenuDrawing::menu_highlight_down(int& row, int left, int first_row, int count, int& selection) {
  r_.set_color_7_0();
  print_entry(row + 1, left, selection);
  row += 1;
  selection += 1;
  if (selection > count) {
    selection = 1;
    row = first_row;
  }
  r_.set_color_0_7();
  print_entry(row + 1, left, selection);
  r_.set_color_7_0();
}

void MenuDrawing::menu_highlight_up(int& row, int left, int first_row, int count, int& selection) {
  r_.set_color_7_0();
  print_entry(row + 1, left, selection);
  row -= 1;
  selection -= 1;
  if (selection < 1) {
    selection = count;
    // The last item's row: first_row 5 and count 3 give 7, printed on screen row 8.
    row = first_row + count - 1;
  }
  r_.set_color_0_7();
  print_entry(row + 1, left, selection);
  r_.set_color_7_0();
}

void MenuDrawing::print_label_line(int row, int first_col, std::string_view text) {
  const double len = static_cast<double>(text.size());
  // Centres the text in a 9-column box: 4 letters in the box at column 1 give 3.5, rounded to 4.
  print_in_menu_colour(row, rounded_column(first_col + (9.0 - len) / 2.0), text, 2);
}

void MenuDrawing::draw_function_key_bar(int row, std::string_view label1, std::string_view label2,
                                        std::string_view label3, std::string_view label4, std::string_view label5,
                                        std::string_view label6, std::string_view label7, std::string_view label8) {
  const std::array<std::string_view, 8> labels{label1, label2, label3, label4, label5, label6, label7, label8};
  print_in_menu_colour(row, 1, "─────────┬─────────┬─────────┬─────────┬─────────┬─────────┬─────────┬─────────"_cp, 1);
  print_in_menu_colour(row + 1, 1, "         │         │         │         │         │         │         │         "_cp,
                       1);
  print_in_menu_colour(row + 2, 1, "         │         │         │         │         │         │         │         "_cp,
                       1);
  print_in_menu_colour(row + 3, 1, "─────────┴─────────┴─────────┴─────────┴─────────┴─────────┴─────────┴─────────"_cp,
                       1);
  for (int i = 1; i <= 8; ++i) {
    const int c = 1 + 10 * (i - 1);
    print_in_menu_colour(row + 1, c, "         ", 2);
    print_in_menu_colour(row + 2, c, "         ", 2);
    const std::string_view label = labels[static_cast<std::size_t>(i - 1)];
    const auto comma = label.rfind(',');
    if (comma == std::string_view::npos) {
      print_label_line(row + 1, c, label);
    } else {
      print_label_line(row + 1, c, label.substr(0, comma));
      print_label_line(row + 2, c, label.substr(comma + 1));
    }
    std::string key_name = "F";
    key_name += static_cast<char>('0' + i);
    print_in_menu_colour(row, c + 3, key_name, 1);
  }
  r_.set_color_7_0();
}

void MenuDrawing::run_pulldown(int top, int left, int bottom, int right, int count, int style, int& pulldown_selection,
                               int& pulldown_drawn, int& key) {
  r_.locate(25, 79);
  key = 0;
  if (static_cast<int>(menu_items.size()) <= count) menu_items.resize(static_cast<std::size_t>(count) + 1);
  const std::size_t inner = static_cast<std::size_t>(std::max(right - left - 1, 0));
  for (int i = 1; i <= count; ++i) {
    auto& entry = menu_items[static_cast<std::size_t>(i)];
    entry.insert(0, 1, ' ');
    if (entry.size() < inner) entry.append(inner - entry.size(), ' ');
  }
  if (pulldown_drawn == 0) {
    draw_menu_box(top, left, bottom, right, style);
    draw_menu_items(top, left, count);
  }
  r_.set_color_0_7();
  print_entry(top + pulldown_selection, left, pulldown_selection);
  r_.set_color_7_0();
  int row = top + pulldown_selection - 1;
  const int first_row = top;

  auto move_highlight_to = [&](int selection) {
    r_.set_color_7_0();
    print_entry(top + pulldown_selection, left, pulldown_selection);
    pulldown_selection = selection;
    r_.set_color_0_7();
    print_entry(top + pulldown_selection, left, pulldown_selection);
    r_.set_color_7_0();
    row = top + pulldown_selection - 1;
  };

  for (;;) {
    r_.locate(25, 79);
    const pc::Key k = r_.wait_pc_key();
    if (k.extended) {
      if (k.code == pc::scan::Up) {
        menu_highlight_up(row, left, first_row, count, pulldown_selection);
      } else if (k.code == pc::scan::Down) {
        menu_highlight_down(row, left, first_row, count, pulldown_selection);
      } else if (k.code == pc::scan::Home) {
        move_highlight_to(1);
      } else if (k.code == pc::scan::End) {
        move_highlight_to(count);
      } else if (k.code >= pc::scan::F1 && k.code <= pc::scan::F8) {
        pulldown_selection = 101 + (k.code - pc::scan::F1);
        return;
      }
      continue;
    }
    if (k.code >= '1' && k.code <= '9' && k.code - '0' <= count) {
      move_highlight_to(k.code - '0');
      return;
    }
    if (k.code == pc::ascii::Enter) return;
    if (k.code == pc::ascii::Esc) {
      key = 27;
      return;
    }
  }
}

}  // namespace startup
