#include "reports/hulike.hpp"

namespace reports {

// The handler first, so a printer that is off is waited for and the line
// sent again, as in the other reports.
void Hulike::run() {
  install_error_handler();
  files.open_purchasing_files();
  report.run_directory_dialog();
  files.end_program();
}

}  // namespace reports
