// DABUKE: the suppliers of the current tender: how many take part and which
// supplier stands at each position, written into the tender control record
// one position at a time. From the menu.
#pragma once
#include <string>

#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/suppliers/supplier_search.hpp"
#include "kits/tender/tender_control.hpp"
#include "kits/tender/tender_supplier_box.hpp"
#include "kits/tender/tender_suppliers.hpp"

namespace entry {

class Dabuke : public common::CommonRoutines {
 public:
  explicit Dabuke(pc::Platform& machine)
      : CommonRoutines(machine), files(*this), control(*this), box(*this), supplier_search(*this), suppliers(*this) {}

  void run() override;

  kits::PurchasingFiles files;
  kits::TenderControl control;
  kits::TenderSupplierBox box;
  kits::SupplierSearch supplier_search;
  kits::TenderSuppliers suppliers;

  // Working values, loaded from the files at each load step.
  int supplier_limit = 0;
  int working_count = 0;
  int position = 0;
  int supplier_number = 0;
  std::string supplier_name;

 private:
  enum class Step { Load, Count, Position, Supplier, Leave };
  Step load_step();
  Step count_question();
  Step position_question();
  Step supplier_question();

  void paint_suppliers_screen();
  void show_count();
  // The supplier at the position, written into the control record read
  // afresh under its hold.
  void store_supplier();
};

}  // namespace entry
