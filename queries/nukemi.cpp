/*
 * Opens the supplies catalogue and purchasing files, runs the position query, then ends the
 * program.
 */
#include "queries/nukemi.hpp"

namespace queries {

void Nukemi::run() {
  install_error_handler();
  query.leave_flag = 0;
  catalogue.open_supplies_file();
  files.open_purchasing_files();
  query.run_position_query();
  set_text_window(1, 24);
  files.end_program();
}

}  // namespace queries
