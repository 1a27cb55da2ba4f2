/*
 * Puts the printer question, the cancel check and the job's end through the shared routines, and
 * shows progress on row 23. Both progress calls meet in one writer that skips text already shown.
 */
#include "reports/print_job.hpp"

namespace reports {

bool PrintJob::printer_ready() {
  // Forgotten here so that the next run's first percentage is painted even when it equals the last
  // one shown.
  shown_progress_.clear();
  r_.show_printer_instructions();
  return r_.reply_key == "1";
}

bool PrintJob::cancelled_at_pause() {
  r_.check_print_pause();
  return r_.print_state == 1;
}

void PrintJob::print_in_blocks() { r_.print_in_blocks(); }

void PrintJob::end_print_job() { r_.end_print_job(); }

void PrintJob::show_progress_text(int col, const std::string& text) {
  if (text == shown_progress_) return;
  shown_progress_ = text;
  r_.set_color_14_4();
  r_.print_at(23, col, text);
  r_.set_color_7_0();
  r_.set_color_15();
  r_.refresh_screen();
}

void PrintJob::show_print_progress(long done, long total) {
  show_progress_text(70, common::format_mask("###.##%", static_cast<double>(done) * 100 / static_cast<double>(total)));
}

void PrintJob::show_listing_progress(int position, long done, long total) {
  show_progress_text(68, common::format_mask("# ###.##%", {static_cast<double>(position),
                                                           static_cast<double>(done) * 100 / static_cast<double>(total)}));
}

}  // namespace reports
