// HULIKE: prints the telephone directory of the suppliers (name, contact,
// telephone and fax), by number or by name, from the menu.
#pragma once
#include "common/routines.hpp"
#include "entry/purchasing_files.hpp"
#include "reports/supplier_directory_report.hpp"

namespace reports {

class Hulike : public common::CommonRoutines {
 public:
  explicit Hulike(pc::Platform& platform) : CommonRoutines(platform) {}

  void run() override;

  entry::PurchasingFiles files{*this};
  SupplierDirectoryReport report{*this, DirectoryReport::telephone};
};

}  // namespace reports
