// Row 23: messages that wait for a key, notices, prompts, the help line,
// and the progress of a long piece of work.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/field_input.hpp"

namespace common {

class MessageLine : public FieldInput {
 public:
  using FieldInput::FieldInput;

  std::string message_text;
  std::string help_text;
  std::string reply_key;
  std::string poll_key;

  // Row 23 from column 2: 78 blanks in the colour in force and a line end,
  // as every routine of the message line clears it.
  void clear_row_23();
  // The same blanks without the line end: the cursor stays behind them, at
  // the end of the row.
  void blank_row_23();
  // `text` at 23,2 and a line end.
  void print_row_23(std::string_view text);

  void ring_bell();
  void show_message();
  void show_no_space();
  void show_already_exists();
  void show_not_found();
  void show_invoice_cancelled();
  void show_invoice_written_off();
  void show_invalid();
  void show_out_of_stock();
  void show_record_sent();
  void show_price_not_authorised();
  void show_date_out_of_period();
  void show_has_movements();
  void show_notice();
  void print_message_line();
  void clear_message_line();
  void show_wait_notice();
  void show_final_notice();
  void notice_initialising();
  void notice_creating_file();
  void notice_calculating();
  void notice_printing();
  void notice_statistics();
  void notice_sorting();
  void notice_print_done();
  void notice_print_cancelled();
  void notice_process_done();
  void ask_continue_or_cancel();
  void ask_continue_cancel_or_back();
  void ask_transmit();
  void show_help_line();
  // help_text set to `help` and shown, then `cell` asked.
  void ask_with_help(const Cell& cell, std::string_view help);
  // The "<1> baja" question of a record's dialog: a blank at the cell in
  // the colour in force and "<1> baja" two columns on in 1,7, the cell
  // asked with `help`, then ten shades over both in 7 and bright text.
  void ask_delete_question(const Cell& cell, std::string_view help);
  // message_text and one blank at 23,2 in the colour in force; the key
  // that answers it goes to reply_key, and row 23 is cleared in 7,0.
  void wait_on_message_text();
  void wait_enter_with_dots();

  // The progress of a long piece of work: `mask` (say "###.#%") with the
  // value done x 100 / total (total above 0), at row, col in the colour in
  // force. The figure moves on when its tenths of a percent do (at most
  // 1,001 figures, all a user can read while a job runs) and shows the
  // exact value at the last step. The text is written, and the display
  // brought up to date, only when what stands there changes, so a loop over
  // many records costs the screen nothing between two figures. A figure
  // painted over (a pause prompt, a notice) is written again at the next
  // step.
  void show_progress(int row, int col, std::string_view mask, long done, long total);
  // The same with a whole number before the share, as the mask's first
  // field ("# ###.##%": a tender position and its share).
  void show_progress(int row, int col, std::string_view mask, int lead, long done, long total);

 private:
  // The routines of a fixed text: message_text set to it, then
  // show_message, show_notice, or the bell and show_final_notice.
  void show_message_of(std::string_view text);
  void show_notice_of(std::string_view text);
  void show_final_notice_of(std::string_view text);
  // The one-key prompts: the prompt in 14,4 at 23,2, the reply at 23,reply_col.
  void ask_reply(std::string_view prompt, int reply_col);
  // True when the screen shows `text` from row, col in the colour in force.
  bool screen_shows(int row, int col, std::string_view text) const;
  // The progress figure taken last: where, its mask, its lead, its step in
  // tenths of a percent and its text.
  struct ShownProgress {
    int row = 0, col = 0;
    std::string mask;
    std::optional<int> lead;
    long step = -1;
    std::string text;
  };
  ShownProgress progress_;
  void show_progress_text(int row, int col, std::string_view mask, long done, long total, std::optional<int> lead);
};

}  // namespace common
