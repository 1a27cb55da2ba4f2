// A supplier by its number as the reports find it (a tender position's
// supplier, or one typed or registered on an order): its number must lie
// within 1 and the company's highest supplier number, and the supplier
// must be in use in the supplier list (channel 14); then its record of the
// supplier file (channel 25) gives the name.
#pragma once
#include <string>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"

namespace kits {

class TenderSuppliers {
 public:
  explicit TenderSuppliers(common::CommonRoutines& routines) : r_(routines) {}

  // max_supplier_number of company record `record` (1 as a rule).
  int read_highest_supplier(long record = 1);
  static bool number_in_range(int supplier, int highest) { return supplier >= 1 && supplier <= highest; }
  // The supplier list's status of supplier `number` is not the free mark.
  bool listed(int number);
  // number_in_range and listed.
  bool in_use(int number, int highest) { return number_in_range(number, highest) && listed(number); }
  // Reads the supplier's record into `supplier`.
  void read_supplier(int number);
  // The supplier of the position a position question took: "Invalido..."
  // outside 1 to `highest`, "No existe..." when free in the list, and
  // false after the message's key; else its record read, and true.
  bool read_chosen_supplier(int number, int highest);

  rec::SupplierRecord supplier;

 private:
  common::CommonRoutines& r_;
};

}  // namespace kits
