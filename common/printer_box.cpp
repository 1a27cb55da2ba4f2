// The printer-ready box, the print pause and the printer trouble message.
#include <string>

#include "common/printer_box.hpp"
#include "platform/cp437.hpp"

namespace common {

using namespace pc::literals;

namespace {
constexpr int box_top_row = 7, box_col = 10, box_width = 59;
constexpr auto box_text =
    "\n"
    "   Efectúe el siguiente procedimiento antes de imprimir:\n"
    "\n"
    "   1.- Verifique que la impresora este prendida (On line).\n"
    "   2.- Verifique que se encuentre el papel adecuado para\n"
    "       la impresión.\n"
    "   3.- Oprima el número <1> para transmitir.\n"
    "\n"
    "\n"
    "       <Enter> para cancelar  ══> ▒"_cp;

constexpr auto pause_prompt = "<CR> para continuar    <C > para cancelar ";
// The reply stands on the "▒" of the cancel row, the box's tenth.
constexpr std::string_view cancel_row = std::string_view(box_text).substr(std::string_view(box_text).rfind('\n') + 1);
constexpr Cell box_reply_cell{box_top_row + 10, box_col + 1 + static_cast<int>(cancel_row.find('\xB1')), 1, {7, 4}};
}  // namespace

void PrinterBox::show_printer_instructions() {
  set_color(7);
  set_color_14_4();
  draw_text_box(box_top_row, box_col, box_width, box_text);
  set_color(15);
  print_at(15, 18, "Para detener la impresión, oprima una <P>."_cp);
  set_color(7);
  ask_cell(box_reply_cell);
  reply_key = field_text;
  set_color_7_0();
}

bool PrinterBox::pause_asked() {
  poll_key = inkey();
  if (poll_key == "P") return true;
  print_state = 3;
  return false;
}

void PrinterBox::read_pause_reply(Colour colour) {
  ask_cell({23, 44, 1, colour});
  reply_key = field_key;
}

void PrinterBox::check_print_pause() {
  if (!pause_asked()) return;
  set_color_14_4();
  clear_row_23();
  print_row_23(pause_prompt);
  read_pause_reply({14, 4});
  clear_row_23();
  set_color_7_0();
  if (reply_key == "C") {
    print_state = 1;
    notice_print_cancelled();
  } else {
    print_state = 2;
    notice_printing();
  }
}

void PrinterBox::take_quiet_pause_reply() {
  if (reply_key == "C") {
    print_state = 1;
    return;
  }
  print_line_end();
  print_state = 2;
}

void PrinterBox::check_print_pause_inline() {
  if (!pause_asked()) return;
  print_line_end();
  set_color_14_1();
  print_text("<C> para cancelar ");
  reply_key = wait_key_text();
  set_color_7_0();
  take_quiet_pause_reply();
}

void PrinterBox::check_print_pause_quiet() {
  if (!pause_asked()) return;
  clear_row_23();
  set_color_14_1();
  print_at(23, 2, pause_prompt);
  read_pause_reply({7, 0});
  set_color(15);
  clear_row_23();
  take_quiet_pause_reply();
}

void PrinterBox::show_check_printer() {
  clear_row_23();
  set_color_30_4();
  message_text = "Verifique el impresor...";
  show_message();
}

void PrinterBox::wait_printer_retry() {
  ring_bell();
  set_color(30);
  wait_on_message_text();
  notice_printing();
}

}  // namespace common
