// The run-time error handler: the one place that decides what follows a
// failed file or printer statement.
#include "common/numbers.hpp"
#include "common/statements.hpp"
#include "platform/cp437.hpp"
#include "platform/errors.hpp"

namespace common {

namespace {
constexpr int permission_retries = 50;
constexpr int permission_pause_ms = 100;
bool printer_error(int e) {
  return e == pc::err::device_timeout || e == pc::err::device_fault || e == pc::err::out_of_paper;
}
}  // namespace

void Statements::handle_run_time_error(int error, int line, const std::function<int()>& retry) {
  int e = error;
  int refusals = 0;
  for (;;) {
    if (!error_handler_installed) fatal_error(e, line);
    if (e == pc::err::permission_denied) {
      // A file held by another user: tried again, but not for ever.
      if (++refusals > permission_retries) fatal_error(e, line);
      cursor_row = 23;
      cursor_col = 1;
      move_cursor();
      screen().set_foreground(30);
      print_text("pd...");
      print_line_end();
      screen().pause_ms(permission_pause_ms);
    } else if (printer_error(e)) {
      show_check_printer();
    } else {
      fatal_error(e, line);
    }
    if (!retry) fatal_error(e, line);
    e = retry();
    if (e == 0) return;
  }
}

void Statements::fatal_error(int error, int line) {
  cursor_row = 23;
  cursor_col = 1;
  move_cursor();
  std::string text = "Error en los datos ";
  text += number_text(error);
  text += " Linea ";
  text += number_text(line);
  text += ". Llame a TORVAL.";
  print_text(text);
  print_line_end();
  fatal_end(text);
}

}  // namespace common
