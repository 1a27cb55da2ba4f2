#include "queries/catalogue_query.hpp"

namespace queries {

void CatalogueQuery::run() {
  install_error_handler();
  leave_flag = 0;
  catalogue.open_supplies_file();
  files.open_purchasing_files();
  while (leave_flag == 0) run_query();
  set_text_window(1, 24);
  files.end_program();
}

}  // namespace queries
