// Row 23: messages that wait for a key, notices, prompts and the help line.
#include <string>

#include "common/message_line.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace common {

using namespace pc::literals;

namespace {
// Sizes count code page 437 bytes, one per accented letter, so they equal screen columns. Editing
// a text without adjusting its trailing blanks breaks the build at the assertion below.
constexpr auto text_initialising = "Está inicializando, Favor de esperar...    "_cp;
constexpr auto text_creating_file = "Está creando archivo MORLAK.QVR, Favor de esperar...    "_cp;
constexpr auto text_calculating = "Está calculando, Favor de esperar...       "_cp;
constexpr auto text_printing = "Está imprimiendo, Favor de esperar...      "_cp;
constexpr auto text_statistics = "Calculando estadística, Favor de esperar..."_cp;
constexpr auto text_sorting = "Está ordenando, Favor de esperar...        "_cp;
constexpr auto text_print_done = "La impresión terminó, Gracias...           "_cp;
constexpr auto text_print_cancelled = "La impresión fué cancelada...              "_cp;
constexpr auto text_process_done = "El proceso terminó, Gracias...             "_cp;
// The padding is part of the stored texts.
static_assert(text_initialising.size() == 43 && text_creating_file.size() == 56 && text_calculating.size() == 43 &&
              text_printing.size() == 43 && text_statistics.size() == 43 && text_sorting.size() == 43 &&
              text_print_done.size() == 43 && text_print_cancelled.size() == 43 && text_process_done.size() == 43);

constexpr int dot_pause_passes = 4000;
constexpr int enter_wait_passes = 5000;
}  // namespace

void MessageLine::clear_row_23() {
  blank_row_23();
  print_line_end();
}

void MessageLine::blank_row_23() { print_at(23, 2, std::string(78, ' ')); }

void MessageLine::ring_bell() {
  print_at(2, 2, "\x07");
  print_line_end();
}

void MessageLine::show_message() {
  clear_row_23();
  ring_bell();
  set_color_30_4();
  wait_on_message_text();
}

void MessageLine::wait_on_message_text() {
  std::string shown = message_text;
  shown += ' ';
  print_at(23, 2, shown);
  reply_key = wait_key_text();
  set_color_7_0();
  clear_row_23();
}

void MessageLine::show_message_of(std::string_view text) {
  message_text = text;
  show_message();
}

void MessageLine::show_no_space() { show_message_of("No hay espacio"); }
void MessageLine::show_already_exists() { show_message_of("Ya existe..."); }
void MessageLine::show_not_found() { show_message_of("No existe..."); }
void MessageLine::show_invoice_cancelled() { show_message_of("Factura cancelada..."); }
void MessageLine::show_invoice_written_off() { show_message_of("Factura dada de baja..."); }
void MessageLine::show_invalid() { show_message_of("Invalido..."); }
void MessageLine::show_out_of_stock() { show_message_of("No hay en existencia..."); }
void MessageLine::show_record_sent() { show_message_of("Registro transmitido..."); }
void MessageLine::show_price_not_authorised() { show_message_of("Precio no autorizado..."); }
void MessageLine::show_date_out_of_period() { show_message_of("Fecha fuera de periodo..."); }
void MessageLine::show_has_movements() { show_message_of("Tiene movimientos en el año..."_cp); }

// A notice does not wait for a key, so nothing else would bring it to the
// display: it must show while the work it announces runs.
void MessageLine::show_notice() {
  clear_row_23();
  set_color_30_4();
  print_message_line();
}

void MessageLine::print_message_line() {
  print_row_23(message_text);
  set_color_7_0();
  screen().flush();
}

void MessageLine::clear_message_line() {
  message_text = std::string(78, ' ');
  print_message_line();
}

void MessageLine::show_wait_notice() {
  set_color_30_4();
  message_text = "Favor de esperar...";
  print_message_line();
}

void MessageLine::show_final_notice() {
  print_row_23(message_text);
  // Every dot of the pause lands on the same cell, so one dot and one sleep
  // of the whole length give the same screen.
  print_at(23, 70, ".");
  print_line_end();
  screen().pause_ms(dot_pause_passes * platform.settings.poll_ms);
  loop_index = dot_pause_passes + 1;
  clear_row_23();
  set_color_7_0();
}

void MessageLine::show_notice_of(std::string_view text) {
  message_text = text;
  show_notice();
}

void MessageLine::show_final_notice_of(std::string_view text) {
  message_text = text;
  ring_bell();
  show_final_notice();
}

void MessageLine::notice_initialising() { show_notice_of(text_initialising); }
void MessageLine::notice_creating_file() { show_notice_of(text_creating_file); }
void MessageLine::notice_calculating() { show_notice_of(text_calculating); }
void MessageLine::notice_printing() { show_notice_of(text_printing); }
void MessageLine::notice_statistics() { show_notice_of(text_statistics); }
void MessageLine::notice_sorting() { show_notice_of(text_sorting); }
void MessageLine::notice_print_done() { show_final_notice_of(text_print_done); }
void MessageLine::notice_print_cancelled() { show_final_notice_of(text_print_cancelled); }
void MessageLine::notice_process_done() { show_final_notice_of(text_process_done); }

void MessageLine::ask_reply(std::string_view prompt, int reply_col) {
  clear_row_23();
  set_color_14_4();
  print_at(23, 2, prompt);
  ask_cell({23, reply_col, 1, {7, 0}});
  reply_key = field_key;
}

void MessageLine::ask_continue_or_cancel() {
  ask_reply(" <CR> para continuar   <C> cancelar", 39);
  set_color(15);
  clear_row_23();
}

void MessageLine::ask_continue_cancel_or_back() {
  ask_reply("<CR> continuar   <C> cancelar   <ESC> regresar", 50);
  set_color(15);
  clear_row_23();
}

void MessageLine::ask_transmit() {
  ask_reply(" <1> para transmitir ", 23);
  clear_row_23();
}

void MessageLine::show_help_line() {
  set_color_14_4();
  clear_row_23();
  print_row_23(help_text);
  normal_colours();
}

void MessageLine::ask_with_help(const Cell& cell, std::string_view help) {
  help_text = std::string(help);
  show_help_line();
  ask_cell(cell);
}

void MessageLine::ask_delete_question(const Cell& cell, std::string_view help) {
  print_at(cell.row, cell.col, " ");
  set_color_1_7();
  print_at(cell.row, cell.col + 2, "<1> baja");
  normal_colours();
  ask_with_help(cell, help);
  set_color_7();
  print_at(cell.row, cell.col, repeat("░"_cp, 10));
  set_bright_text();
}

void MessageLine::print_row_23(std::string_view text) {
  print_at(23, 2, text);
  print_line_end();
}

bool MessageLine::screen_shows(int row, int col, std::string_view text) const {
  const pc::Console& console = platform.console;
  if (row < 1 || row > pc::screen_rows || col < 1 || col + static_cast<int>(text.size()) - 1 > pc::screen_cols)
    return false;
  const std::uint8_t attr = pc::attribute_of(console.foreground(), console.background());
  const pc::Screen& shown = console.screen();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (shown.char_at(row, c) != static_cast<std::uint8_t>(text[i]) || shown.attr_at(row, c) != attr) return false;
  }
  return true;
}

void MessageLine::show_progress(int row, int col, std::string_view mask, long done, long total) {
  show_progress_text(row, col, mask, done, total, std::nullopt);
}

void MessageLine::show_progress(int row, int col, std::string_view mask, int lead, long done, long total) {
  show_progress_text(row, col, mask, done, total, lead);
}

// A figure is taken anew only when the tenths of a percent it stands for
// move on, or at the last step: a job of a hundred thousand records would
// otherwise format and compare its text a hundred thousand times to show
// a thousand.
void MessageLine::show_progress_text(int row, int col, std::string_view mask, long done, long total,
                                     std::optional<int> lead) {
  const long step = total > 0 ? static_cast<long>(static_cast<double>(done) * 1000 / static_cast<double>(total)) : 0;
  ShownProgress& p = progress_;
  if (done != total && p.step == step && p.row == row && p.col == col && p.lead == lead && p.mask == mask &&
      screen_shows(row, col, p.text))
    return;
  const double share = static_cast<double>(done) * 100 / static_cast<double>(total);
  p = {row,  col,  std::string(mask),
       lead, step, lead ? format_mask(mask, {static_cast<double>(*lead), share}) : format_mask(mask, share)};
  if (screen_shows(row, col, p.text)) return;
  print_at(row, col, p.text);
  screen().flush();
}

void MessageLine::wait_enter_with_dots() {
  for (shade_index = 1; shade_index <= enter_wait_passes; ++shade_index) {
    // Each pass waits at most one poll length, so the wait never spins and
    // Enter ends it at once.
    const auto key = screen().wait_key_for(platform.settings.poll_ms);
    poll_key.clear();
    if (key) {
      const bool function_key =
          f8_f10_assigned_ && key->extended && key->code >= pc::scan::F8 && key->code <= pc::scan::F10;
      poll_key = function_key ? std::string(1, static_cast<char>(key->code - pc::scan::F8 + 1)) : key_text(*key);
    }
    if (poll_key == key::enter) return;
    print_at(23, 70, ".");
    print_line_end();
  }
  ring_bell();
}

}  // namespace common
