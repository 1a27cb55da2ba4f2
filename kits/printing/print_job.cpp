#include "kits/printing/print_job.hpp"

namespace kits {

bool PrintJob::printer_ready() {
  r_.show_printer_instructions();
  return r_.reply_key == "1";
}

bool PrintJob::cancelled_at_pause() {
  r_.check_print_pause();
  return r_.print_state == 1;
}

void PrintJob::print_in_blocks() { r_.print_in_blocks(); }

void PrintJob::end_print_job() { r_.end_print_job(); }

void PrintJob::show_print_progress(long done, long total) {
  r_.set_color_14_4();
  r_.show_progress(23, 70, "###.##%", done, total);
  r_.normal_colours();
}

void PrintJob::show_listing_progress(int position, long done, long total) {
  r_.set_color_14_4();
  r_.show_progress(23, 68, "# ###.##%", position, done, total);
  r_.normal_colours();
}

}  // namespace kits
