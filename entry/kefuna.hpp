// KEFUNA: adds, changes and deletes the company's suppliers, from the menu.
// A supplier lives under one number in the supplier file (its general
// data), the sibling system's supplier list (its status and short name) and
// the company record (the count of suppliers in use); every write keeps the
// three in step.
#pragma once
#include "common/records/sibling.hpp"
#include "common/routines.hpp"
#include "kits/files/company_file.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/suppliers/supplier_form.hpp"
#include "kits/suppliers/supplier_search.hpp"

namespace entry {

class Kefuna : public common::CommonRoutines {
 public:
  explicit Kefuna(pc::Platform& machine);

  void run() override;

  kits::PurchasingFiles files;
  kits::SupplierForm form;
  kits::SupplierSearch search;

  long supplier_limit = 0;       // the company's max_supplier_number, read at every number prompt
  long supplier_number = 0;      // the supplier being worked on
  bool number_assigned = false;  // the number came from "0000"
  rec::SupplierStatusRecord supplier_status;
  kits::CompanyFile company;

 private:
  // One supplier from the number prompt to its end; false when Esc at the
  // number prompt ends the program.
  bool supplier_dialog();
  void start_number_prompt();
  bool ask_supplier_number();
  // The first number from 1 to supplier_limit whose supplier-list status is
  // free; 0 when there is none.
  long first_free_number();
  // "<1> baja" over an existing supplier: Esc, "1", or anything else.
  enum class DeleteAnswer { back, delete_supplier, change };
  DeleteAnswer ask_delete();
  void delete_supplier();
  // The nine field prompts and the transmit question; true when "1" asked
  // for the supplier to be written.
  bool ask_supplier_fields();
  // One field prompt; false on Esc.
  bool ask_field(kits::SupplierCell cell);
  void write_supplier();
  // The supplier file, the supplier-list record of the number and, when the
  // number was free, the count; false, writing nothing, when an add finds
  // the number taken.
  bool store_supplier();
  // The company's supplier_count moved by delta, read and written at once.
  void change_supplier_count(int delta);
};

}  // namespace entry
