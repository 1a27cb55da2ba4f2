// VOPEKU: prints the general-data supplier directory (name, contact,
// telephone and fax; address, city, R.F.C. and payment days), by number or
// by name, from the menu.
#pragma once
#include "reports/supplier_directory_report.hpp"

namespace reports {

class Vopeku : public DirectoryReportProgram {
 public:
  explicit Vopeku(pc::Platform& machine) : DirectoryReportProgram(machine, DirectoryReport::general_data) {}
};

}  // namespace reports
