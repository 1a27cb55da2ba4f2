// GAPIMU: the registered purchase orders on screen, all of them or those of
// one supplier, one line per order with its total with IVA, in the query
// list window, and the count and total at the end; from the menu (2, 4, 2).
// F8 at the supplier question opens the supplier search. It writes nothing
// but the supplier-name index the search builds.
#pragma once
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/lists/list_screen.hpp"
#include "kits/lists/list_window.hpp"
#include "kits/orders/order_supplier_question.hpp"
#include "kits/orders/registered_orders.hpp"
#include "kits/suppliers/supplier_search.hpp"

namespace queries {

class Gapimu : public common::CommonRoutines {
 public:
  explicit Gapimu(pc::Platform& machine);

  void run() override;

  kits::PurchasingFiles files;
  kits::SupplierSearch search;
  kits::RegisteredOrders orders;
  kits::OrderSupplierQuestion question;
  kits::ListWindow list;

  // 1 once the user left with Esc at the supplier question, or a list was
  // closed with "C" at its end: the screen routine's loop then ends.
  int query_exit = 0;
  kits::OrderListSums sums;

  // The screen and its dialog and lists, until the user leaves or a list
  // is cancelled at a page pause.
  void paint_order_query_screen();
  // The supplier question: false on Esc.
  bool order_query_dialog();
  // The list: false when it was cancelled at a page pause.
  bool show_order_query_list();

 private:
  kits::ListScreen screen;
  void paint_list_screen();
  void show_order_line();
  void show_closing_lines();
  // Piece by piece on the current list line, from the column it stands at.
  void put_at(int col, std::string_view text);
  int line_col_ = 1;
};

}  // namespace queries
