// VOPEKU: prints the general-data supplier directory (name, contact,
// telephone and fax; address, city, R.F.C. and payment days), by number or
// by name, from the menu.
#pragma once
#include "common/routines.hpp"
#include "entry/purchasing_files.hpp"
#include "reports/supplier_directory_report.hpp"

namespace reports {

class Vopeku : public common::CommonRoutines {
 public:
  explicit Vopeku(pc::Platform& platform) : CommonRoutines(platform) {}

  void run() override;

  entry::PurchasingFiles files{*this};
  SupplierDirectoryReport report{*this, DirectoryReport::general_data};
};

}  // namespace reports
