// The registered orders as the order list (WIMALU) and the order query
// (GAPIMU) read them: folio by folio from 1, each order's values taken
// through the guards of its reader - the one difference between the two,
// a row of the table in registered_orders.cpp.
//
// The walk goes from folio 1 to the smaller of the last folio and the
// records of the order file, so a short order file never shows orders that
// were not written.
//
//   kits::RegisteredOrders orders{*this, kits::OrderReader::order_list};
//   orders.read_walk_limits();                   // when the dialog starts
//   const long last = orders.folio_bound();      // when the list starts
//   for (long folio = 1; folio <= last; ++folio) {
//     if (!orders.read_order(folio)) continue;   // free or deleted
//     ... orders.order (the values) ...
//   }
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/routines.hpp"
#include "kits/tender/tender_suppliers.hpp"

namespace kits {

enum class OrderReader { order_list, order_query };

// One order's values as a list shows them.
struct OrderValues {
  std::string folio_text;
  std::string tender_number, tender_date, quotation_number, delivery_date;
  std::string confirmation_letter;  // "T" (code "1"), "P" ("2"), "O" (anything else)
  int payment_days = 0;
  int supplier_number = 0;
  std::string supplier_name;  // 40 characters, blank for a deleted supplier
  double subtotal = 0;
  double iva = 0;
  double total = 0;
};

// What a list of orders sums over the orders it shows (of the guarded,
// rounded values), and whether it showed one.
struct OrderListSums {
  long list_order_count = 0;
  double list_subtotal_sum = 0, list_iva_sum = 0, list_total_sum = 0;
  int list_printed = 0;

  void add(const OrderValues& order) {
    list_printed = 1;
    ++list_order_count;
    list_subtotal_sum += order.subtotal;
    list_iva_sum += order.iva;
    list_total_sum += order.total;
  }
};

class RegisteredOrders {
 public:
  RegisteredOrders(common::CommonRoutines& routines, OrderReader reader);

  // ---- Read when the dialog starts ----
  float last_folio = 0;
  int supplier_limit = 0;
  void read_walk_limits();

  // The last folio of the walk: the smaller of last_folio and the records
  // the order file holds now.
  long folio_bound();

  // The order at `folio`, its values in `order`: false for a free or
  // deleted record. Records are read a block at a time, and a supplier's
  // name once per walk.
  bool read_order(long folio);
  OrderValues order;

 private:
  struct Table {
    double payment_days_limit;
    // Each of subtotal and IVA; 0: not guarded.
    double amount_limit;
    double total_limit;
    // The total of the amounts as stored (else of the guarded, rounded ones).
    bool total_of_stored_amounts;
  };
  static const Table& table_of(OrderReader reader);

  const rec::PurchaseOrderRecord& record_at(long folio);
  const std::string& supplier_name(int number);

  common::CommonRoutines& r_;
  const Table& table_;
  std::vector<rec::PurchaseOrderRecord> block_;
  long block_first_ = 0;
  long records_ = 0;
  // The names of the suppliers the walk has met, read a block of
  // suppliers at a time (the orders of a large file name thousands of
  // suppliers) and kept in a fixed number of blocks, each where its block
  // number falls: orders near each other share their reads, and memory
  // stays the same however many suppliers the file holds.
  static constexpr long names_a_block = 64;
  struct NameBlock {
    long first = 0;     // the first supplier number of the block, 0 for none
    std::string names;  // 40 bytes a supplier
  };
  std::vector<NameBlock> name_blocks_ = std::vector<NameBlock>(256);
  long listed_ = 0;  // the supplier list's records when the walk began
  std::vector<rec::SupplierStatusRecord> list_;
  std::vector<rec::SupplierRecord> data_;
  std::string name_;
  TenderSuppliers suppliers_;
};

}  // namespace kits
