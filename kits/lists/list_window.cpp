#include "kits/lists/list_window.hpp"

namespace kits {

namespace {
constexpr std::string_view list_prompt = " <CR> para continuar   <C> para cancelar";
}

void ListWindow::start_list() {
  r_.set_color_14_4();
  r_.print_at(23, 2, list_prompt);
  r_.normal_colours();
  r_.set_text_window(first_row, last_row);
  page_line_count = 1;
  r_.locate(first_row, 1);
}

void ListWindow::pause_list_page() {
  page_reply.assign(1, ' ');
  if (page_line_count < page_lines) {
    ++page_line_count;
    return;
  }
  page_reply = r_.wait_key_text();
  page_line_count = 1;
}

void ListWindow::show_end_text() {
  r_.set_color_14_4();
  r_.print_at(23, 2, end_.text);
  r_.set_color_7_0();
}

void ListWindow::wait_end_of_list() {
  if (end_.shown_before_the_key) {
    show_end_text_at_each_key();
  } else {
    wait_until_capital_c();
  }
}

void ListWindow::wait_until_capital_c() {
  while (r_.wait_key_text() != "C") {
    r_.set_text_window(1, 24);
    r_.show_invalid();
    show_end_text();
    r_.set_color(15);
    r_.set_text_window(first_row, last_row);
  }
}

void ListWindow::show_end_text_at_each_key() {
  for (;;) {
    r_.set_text_window(1, 24);
    r_.clear_message_line();
    show_end_text();
    if (r_.wait_key_text() == "C") break;
    r_.ring_bell();
  }
  r_.clear_message_line();
}

void ListWindow::end_list() { r_.set_text_window(1, 24); }

}  // namespace kits
