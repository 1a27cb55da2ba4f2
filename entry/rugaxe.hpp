// RUGAXE: deletes a registered purchase order, writing the empty order
// record over it; its folio stays used. From the menu.
#pragma once
#include <string>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/orders/order_header_cells.hpp"
#include "kits/tender/tender_control.hpp"
#include "kits/tender/tender_suppliers.hpp"

namespace entry {

class Rugaxe : public common::CommonRoutines {
 public:
  explicit Rugaxe(pc::Platform& machine)
      : CommonRoutines(machine), files(*this), control(*this), cells(*this), suppliers(*this) {}

  void run() override { delete_order_main(); }

  kits::PurchasingFiles files;
  kits::TenderControl control;
  kits::OrderHeaderCells cells;
  kits::TenderSuppliers suppliers;

  double folio_number = 0;
  std::string folio_text;
  double last_folio = 0;
  double max_folios = 0;
  int supplier_limit = 0;
  int supplier_number = 0;
  std::string supplier_name;
  double order_total = 0;
  rec::PurchaseOrderRecord order;

  void delete_order_main();
  void paint_delete_screen();
  void blank_delete_cells();
  // One folio: asked, shown, and deleted on "1". False when the user left.
  bool delete_order_dialog();

 private:
  void blank_delete_folio_cell();
  void blank_delete_tender_number_cell();
  void blank_delete_tender_date_cell();
  void blank_delete_amount_cell();
  void show_order();
};

}  // namespace entry
