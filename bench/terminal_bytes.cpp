// Bytes sent to the terminal per keystroke, beside a reference count of the
// bytes the same change needs. Starts itself in an 80 x 25 pseudo-terminal;
// the child paints a screen with a pull-down and a field through the real
// terminal back end, then makes one change per key the parent sends: a digit
// echoed in the field, or the pull-down's highlight moved one item. After
// each change it marks the end of its bytes on the terminal with a string
// terminals ignore (an APC string, which carries the change's minimal bytes
// and is not counted), and the parent counts what reached the terminal.
// Prints figures; never fails. The reference bytes: bench/terminal_measure.hpp.
//
//   bench_terminal_bytes [TERM]   (default xterm-256color)
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/terminal_measure.hpp"
#include "platform/console.hpp"
#include "platform/terminal.hpp"

namespace {

using namespace terminal_measure;

// The menu's pull-down (rows 9 to 12, columns 11 to 34) and a six-digit
// field at row 4, column 24, on a framed screen.
constexpr int menu_top = 8, menu_left = 10, menu_items = 4;
constexpr int field_row = 4, field_col = 24;

void paint_item(pc::Console& con, int item, bool highlighted) {
  static const char* const texts[] = {"1) Alta, Bajas y Modif", "2) Consultas", "3) Reportes", "4) Mantenimiento"};
  std::string text = std::string(" ") + texts[item - 1];
  text.resize(24, ' ');
  con.set_color(highlighted ? 0 : 7, highlighted ? 7 : 0);
  con.locate(menu_top + item, menu_left + 1);
  con.write(text);
}

void paint_screen(pc::Console& con) {
  con.set_color(7, 1);
  con.clear();
  con.set_color(15, 1);
  con.locate(1, 1);
  con.write(std::string(80, '\xCD'));
  con.locate(2, 30);
  con.write("SISTEMA ORDENES DE COMPRA");
  con.set_color(7, 1);
  for (int r = 5; r <= 20; ++r) {
    con.locate(r, 3);
    con.write(std::string(75, '\xB0'));
  }
  con.set_color(14, 4);
  con.locate(field_row, 2);
  con.write("FECHA DE HOY         ");
  con.set_color(7, 0);
  con.locate(field_row, field_col);
  con.write("      ");
  for (int item = 1; item <= menu_items; ++item) paint_item(con, item, item == 1);
  con.locate(field_row, field_col);
}

int child_main() {
  auto backend = pc::TerminalBackend::start(std::nullopt);
  if (!backend) return 90;
  pc::Console con(*backend);
  paint_screen(con);
  con.flush();
  int kept = -1;
  int selection = 1;
  int typed = 0;
  for (;;) {
    const auto key = backend->read_key(-1);
    if (!key || key->code == 'q') break;
    const pc::Screen before = con.screen();
    if (key->code == 'e') {
      // The field editor echoes in the colour in force and moves on.
      con.set_color(7, 0);
      con.locate(field_row, field_col + typed % 6);
      con.write_char(static_cast<std::uint8_t>('0' + typed % 10));
      ++typed;
    } else {
      const int next = key->code == 'd' ? selection % menu_items + 1 : (selection + menu_items - 2) % menu_items + 1;
      paint_item(con, selection, false);
      paint_item(con, next, true);
      selection = next;
      con.set_color(7, 0);
      con.locate(25, 79);
    }
    con.flush();
    if (!send_mark(before, con.screen(), kept)) break;
  }
  backend->restore();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) return child_main();
  Figures echo, highlight;
  const ScriptRun run = measure_script(argc, argv, std::string(12, 'e') + "dddddduuuuuu",
                                       [&](char k) -> Figures& { return k == 'e' ? echo : highlight; });
  if (!run.started) return 0;

  std::printf("Bytes to the terminal per keystroke (TERM=%s, 80 x 25 pseudo-terminal; first paint %zu bytes)\n",
              run.term, run.first_paint);
  echo.print("echoed digit");
  highlight.print("highlight moved one item");
  return 0;
}
