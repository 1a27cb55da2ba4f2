// WIMALU: the list of the registered purchase orders, all of them or those
// of one supplier, one line per order with its amounts, and the totals;
// from the menu (3, 4, 2). F8 at the supplier question opens the supplier
// search.
#pragma once
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/orders/order_supplier_question.hpp"
#include "kits/orders/registered_orders.hpp"
#include "kits/printing/page_control.hpp"
#include "kits/printing/print_job.hpp"
#include "kits/suppliers/supplier_search.hpp"
#include "kits/tender/tender_suppliers.hpp"

namespace reports {

class Wimalu : public common::CommonRoutines {
 public:
  explicit Wimalu(pc::Platform& machine);

  void run() override;

  kits::PurchasingFiles files;
  kits::SupplierSearch search;
  kits::RegisteredOrders orders;
  kits::OrderSupplierQuestion question;
  kits::PageControl pages;
  kits::PrintJob job;
  kits::TenderSuppliers suppliers{*this};

  kits::OrderListSums sums;

  void paint_order_list_screen();
  // The supplier question and the printer box: true when the list is to
  // print, false when the user left with Esc.
  bool order_list_dialog();
  void print_order_list();

 private:
  void print_order_line();
  void print_totals_line();
};

}  // namespace reports
