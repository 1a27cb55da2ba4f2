// The printer-ready box, the print pause and the printer trouble message.
#include <string>

#include "common/printer_box.hpp"
#include "platform/cp437.hpp"

namespace common {

using namespace pc::literals;

namespace {
constexpr auto box_top = "┌───────────────────────────────────────────────────────────┐"_cp;
constexpr auto box_blank = "│                                                           │"_cp;
constexpr auto box_heading = "│   Efectúe el siguiente procedimiento antes de imprimir:   │"_cp;
constexpr auto box_step_1 = "│   1.- Verifique que la impresora este prendida (On line). │"_cp;
constexpr auto box_step_2 = "│   2.- Verifique que se encuentre el papel adecuado para   │"_cp;
constexpr auto box_step_2b = "│       la impresión.                                       │"_cp;
constexpr auto box_step_3 = "│   3.- Oprima el número <1> para transmitir.               │"_cp;
constexpr auto box_cancel = "│       <Enter> para cancelar  ══> ▒                        │"_cp;
constexpr auto box_bottom = "└───────────────────────────────────────────────────────────┘"_cp;
static_assert(box_top.size() == 61 && box_blank.size() == 61 && box_heading.size() == 61 && box_step_1.size() == 61 &&
              box_step_2.size() == 61 && box_step_2b.size() == 61 && box_step_3.size() == 61 &&
              box_cancel.size() == 61 && box_bottom.size() == 61);
// The reply field stands on the "▒" of the cancel row.
static_assert(box_cancel.bytes[35] == '\xB1');

constexpr auto pause_prompt = "<CR> para continuar    <C > para cancelar ";
// The reply stands on the "▒" of the cancel row.
constexpr Cell box_reply_cell{17, 45, 1, {7, 4}};
}  // namespace

void PrinterBox::show_printer_instructions() {
  set_color(7);
  set_color_14_4();
  const std::string_view rows[] = {box_top,    box_blank,   box_heading, box_blank, box_step_1, box_step_2,
                                   box_step_2b, box_step_3, box_blank,   box_blank, box_cancel, box_bottom};
  int row = 7;
  for (const auto text : rows) {
    print_at(row++, 10, text);
    print_line_end();
  }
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
  print_at(23, 2, pause_prompt);
  print_line_end();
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
  std::string shown = message_text;
  shown += ' ';
  print_at(23, 2, shown);
  reply_key = wait_key_text();
  set_color_7_0();
  clear_row_23();
  notice_printing();
}

}  // namespace common
