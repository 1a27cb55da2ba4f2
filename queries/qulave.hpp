// QULAVE: the supplier directory on the screen, one line per supplier
// (number, name, contact, telephone), by number or by name (index 084, as
// the directory reports build it), a page at a time; from the menu.
#pragma once
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/lists/list_screen.hpp"
#include "kits/lists/list_window.hpp"
#include "kits/suppliers/supplier_directory.hpp"

namespace queries {

class Qulave : public common::CommonRoutines {
 public:
  explicit Qulave(pc::Platform& machine);

  void run() override;

  kits::PurchasingFiles files{*this};
  kits::SupplierDirectory directory{*this};
  kits::ListWindow list{*this};
  int directory_exit_flag = 0;

  // The question and a list, again after every list, until Esc.
  void query_supplier_directory();
  void paint_directory_list_screen();
  void list_supplier_directory();

 private:
  kits::ListScreen screen;
  void print_supplier_line();
  void print_closing_lines();
};

}  // namespace queries
