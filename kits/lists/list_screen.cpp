#include "kits/lists/list_screen.hpp"

#include <algorithm>

#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace kits {

using namespace pc::literals;

namespace {
constexpr auto top_left = "┌"_cp, top_right = "┐"_cp, bottom_left = "└"_cp, bottom_right = "┘"_cp;
constexpr auto side = "│"_cp, tee_left = "├"_cp, tee_right = "┤"_cp, line = "─"_cp;
constexpr auto tee_down = "┬"_cp, tee_up = "┴"_cp, full_block = "█"_cp;
}  // namespace

std::string ListScreen::ruled_line(std::string_view left, std::string_view fill, std::string_view tee,
                                   std::string_view right) const {
  std::string out{left};
  for (int col = 2; col <= 79; ++col)
    out += std::find(columns_.bars.begin(), columns_.bars.end(), col) != columns_.bars.end() ? tee : fill;
  out += right;
  return out;
}

void ListScreen::paint_list_screen(std::string_view left_text) {
  r_.clear_screen();
  r_.set_color_14_0();
  r_.print_at(1, 1, std::string(top_left) + common::repeat(line, 78) + std::string(top_right));
  for (int row : {2, 3}) {
    r_.print_at(row, 1, side);
    r_.print_at(row, 80, side);
  }
  r_.print_at(4, 1, ruled_line(tee_left, line, tee_down, tee_right));
  r_.print_at(5, 1, side);
  for (int col : columns_.bars) r_.print_at(5, col, side);
  r_.print_at(5, 80, side);
  r_.print_at(22, 1, common::repeat(line, 80));
  r_.set_color_1_1();
  for (int row : {2, 3}) r_.print_at(row, 2, common::repeat(full_block, 78));
  r_.screen_title = "SISTEMA ORDENES DE COMPRA";
  r_.header_left_text = std::string(left_text);
  r_.draw_screen_header();
  r_.set_color_14_1();
  for (const ListHead& head : columns_.heads) r_.print_at(5, head.col, head.text);
  r_.normal_colours();
}

void ListScreen::print_bottom_border() {
  r_.set_color_14_0();
  r_.print_text(ruled_line(bottom_left, line, tee_up, bottom_right));
  r_.print_line_end();
  r_.normal_colours();
}

bool ListScreen::print_paused_border(ListWindow& list) {
  if (list.list_page_cancelled()) return false;
  print_bottom_border();
  return !list.list_page_cancelled();
}

}  // namespace kits
