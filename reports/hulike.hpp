// HULIKE: prints the telephone directory of the suppliers (name, contact,
// telephone and fax), by number or by name, from the menu.
#pragma once
#include "reports/supplier_directory_report.hpp"

namespace reports {

class Hulike : public DirectoryReportProgram {
 public:
  explicit Hulike(pc::Platform& machine) : DirectoryReportProgram(machine, DirectoryReport::telephone) {}
};

}  // namespace reports
