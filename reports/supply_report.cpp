#include "reports/supply_report.hpp"

namespace reports {

void SupplyReport::open_report_files() {
  install_error_handler();
  group_index.group_index_built = 0;
  catalogue.open_supplies_file();
  files.open_purchasing_files();
}

}  // namespace reports
