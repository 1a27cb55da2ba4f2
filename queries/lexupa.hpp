// LEXUPA: the general data of the company's suppliers, one at a time on the
// supplier form, in number order; from the menu. It writes nothing.
#pragma once
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/suppliers/supplier_form.hpp"
#include "kits/suppliers/supplier_search.hpp"

namespace queries {

class Lexupa : public common::CommonRoutines {
 public:
  using CommonRoutines::CommonRoutines;

  void run() override;

  kits::PurchasingFiles files{*this};
  kits::SupplierForm form{*this, "Datos generales"};
  kits::SupplierSearch search{*this};

  long supplier_limit = 0;  // the company's max_supplier_number, read when the browse starts
  long browse_number = 0;   // the supplier number the browse stands at
  int leave_flag = 0;

 private:
  // From the first supplier to the end message; returns when the user
  // leaves (leave_flag 1) or starts again from the first supplier.
  void browse_suppliers();
  // The first supplier in use from browse_number on, shown; false when
  // there is none up to supplier_limit.
  bool show_next_supplier();
  // The number prompt; true when the browse goes on to show_next_supplier.
  bool ask_browse_number();
  bool in_use(long number);
  void end_of_file_message();
};

}  // namespace queries
