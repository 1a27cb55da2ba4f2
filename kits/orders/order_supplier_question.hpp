// The supplier question of the order list (WIMALU) and the order query
// (GAPIMU): Enter takes every order, a number takes that supplier's if it
// is in use, F8 opens the supplier search. The two differ only in a row of
// the table in order_supplier_question.cpp.
#pragma once
#include "common/routines.hpp"
#include "kits/orders/registered_orders.hpp"
#include "kits/suppliers/supplier_search.hpp"
#include "kits/tender/tender_suppliers.hpp"

namespace kits {

class OrderSupplierQuestion {
 public:
  OrderSupplierQuestion(common::CommonRoutines& routines, kits::SupplierSearch& search, OrderReader reader);

  // The standard screen with the "PROVEEDOR" label and the blank cell.
  void paint_supplier_screen();
  void blank_supplier_cell();

  // The question, again after each search: true once a supplier is typed
  // and shown (in `supplier`, 0 for every order), false on Esc.
  bool choose_list_supplier(int supplier_limit);
  int supplier = 0;
  // The order is of the supplier chosen, or every order was.
  bool takes(const OrderValues& order) const { return supplier == 0 || order.supplier_number == supplier; }

 private:
  // The supplier typed and shown, the search shown, or Esc.
  enum class Answer { chosen, searched, leave };
  Answer ask_list_supplier(int supplier_limit);

  struct Table {
    int row;
    const char* every_order;  // shown where the name goes for Enter
    // The list goes back to 7,0 bright before it checks the number, so
    // its "Invalido..." clears row 23 in that colour; the query does not.
    bool plain_colours_before_check;
    // The list clears row 23 once a supplier is taken.
    bool clears_row_23;
  };
  static const Table& table_of(OrderReader reader);

  common::CommonRoutines& r_;
  kits::SupplierSearch& search_;
  const Table& table_;
  TenderSuppliers suppliers_;
};

}  // namespace kits
