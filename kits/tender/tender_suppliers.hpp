// A supplier by its number, as every program finds one (a tender
// position's supplier, one typed, or one registered on an order): its
// number must lie within 1 and the company's supplier_limit, and the
// supplier must be in use in the supplier list (channel 14); then its record
// of the supplier file (channel 25) gives the name.
#pragma once
#include <string>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"

namespace kits {

class TenderSuppliers {
 public:
  explicit TenderSuppliers(common::CommonRoutines& routines) : r_(routines) {}

  // The company's max_supplier_number, read afresh.
  int read_supplier_limit();
  static bool number_in_range(int number, int supplier_limit) { return number >= 1 && number <= supplier_limit; }
  // The supplier list holds `number` and its status is not the free mark.
  bool listed(int number);
  // number_in_range and listed.
  bool in_use(int number, int supplier_limit) { return number_in_range(number, supplier_limit) && listed(number); }
  // Reads the supplier's record into `supplier`.
  void read_supplier(int number);
  // The supplier a question took (typed, or of the position typed):
  // "Invalido..." outside 1 to `supplier_limit`, "No existe..." when free
  // in the list, and false after the message's key; else its record read
  // into `supplier`, and true.
  bool read_chosen_supplier(int number, int supplier_limit);

  rec::SupplierRecord supplier;

 private:
  common::CommonRoutines& r_;
};

}  // namespace kits
