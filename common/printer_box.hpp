// The printer-ready box, the print pause and the printer trouble message.
#pragma once
#include "common/message_line.hpp"

namespace common {

class PrinterBox : public MessageLine {
 public:
  using MessageLine::MessageLine;

  int print_state = 3;

  void show_printer_instructions();
  void check_print_pause();
  void check_print_pause_inline();
  void check_print_pause_quiet();
  void show_check_printer();
  void wait_printer_retry();

 private:
  // The pause routines: true when "P" was pressed (else print_state = 3);
  // the one-key reply of the pause prompt at 23,44 into reply_key.
  bool pause_asked();
  void read_pause_reply(Colour colour);
  // The end of the pauses without a notice: "C" cancels (print_state 1);
  // any other reply goes on after a line end (print_state 2).
  void take_quiet_pause_reply();
};

}  // namespace common
