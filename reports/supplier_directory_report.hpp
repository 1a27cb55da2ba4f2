// The two supplier directory reports, one piece: the general-data directory
// (two lines a supplier: name, contact, telephone, fax; address, city,
// R.F.C. and payment days) and the telephone directory (the first of those
// lines only). They differ only in their row of the table in the .cpp: the
// caption of the box head and whether the second line is printed.
//
//   reports::SupplierDirectoryReport report{*this, reports::DirectoryReport::general_data};
//   report.run_directory_dialog();   // until Esc at the order question
//
// DirectoryReportProgram is the program of either report (VOPEKU, HULIKE).
#pragma once
#include <string>
#include <string_view>

#include "common/print_line.hpp"
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/printing/page_control.hpp"
#include "kits/printing/print_job.hpp"
#include "kits/suppliers/supplier_directory.hpp"

namespace reports {

enum class DirectoryReport {
  general_data,  // VOPEKU
  telephone,     // HULIKE
};

class SupplierDirectoryReport {
 public:
  SupplierDirectoryReport(common::CommonRoutines& routines, DirectoryReport which);

  kits::SupplierDirectory directory;
  kits::PageControl pages;
  kits::PrintJob job;

  // ---- The print texts of the supplier being printed ----
  std::string print_name, print_contact, print_address_1, print_address_2, print_city, print_telephone, print_fax,
      print_rfc;
  double print_payment_days = 0;

  // The question, the printer box and the print run, again after every
  // run and every cancelled printer box, until Esc at the question.
  void run_directory_dialog();
  // The suppliers of the walk under the page heading, then the total and
  // the fill; nothing at all when no supplier is printed.
  void print_supplier_directory();
  void load_supplier_print_fields();

 private:
  struct Table {
    std::string_view caption;  // CP437
    bool address_line;         // the second line of each supplier
  };
  static const Table& table_of(DirectoryReport which);
  void print_supplier_lines();

  common::CommonRoutines& r_;
  const Table& table_;
};

// A directory report's program: the handler first, so a printer that is
// off is waited for and the line sent again, as in the other reports; the
// purchasing files, the dialog, the files closed and the menu.
class DirectoryReportProgram : public common::CommonRoutines {
 public:
  DirectoryReportProgram(pc::Platform& machine, DirectoryReport which)
      : CommonRoutines(machine), report{*this, which} {}

  void run() override;

  kits::PurchasingFiles files{*this};
  SupplierDirectoryReport report;
};

}  // namespace reports
