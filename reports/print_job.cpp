#include "reports/print_job.hpp"

namespace reports {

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

}  // namespace reports
