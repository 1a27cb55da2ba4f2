#include "kits/tender/tender_suppliers.hpp"

#include "common/records/channels.hpp"
#include "common/records/sibling.hpp"
#include "kits/files/company_file.hpp"

namespace kits {

int TenderSuppliers::read_supplier_limit() { return CompanyFile{r_}.read_supplier_limit(); }

// A number past the end of the supplier list is not in use: a read there
// gives zero bytes, which would pass for status 0.
bool TenderSuppliers::listed(int number) {
  if (number > r_.records_in_file(rec::channel::supplier_list)) return false;
  rec::SupplierStatusRecord status;
  r_.get_record(rec::channel::supplier_list, number, status);
  return status.get(status.status) != rec::SupplierStatusRecord::free_status;
}

void TenderSuppliers::read_supplier(int number) { r_.get_record(rec::channel::suppliers, number, supplier); }

bool TenderSuppliers::read_chosen_supplier(int number, int supplier_limit) {
  if (!number_in_range(number, supplier_limit)) {
    r_.show_invalid();
    return false;
  }
  if (!listed(number)) {
    r_.show_not_found();
    return false;
  }
  read_supplier(number);
  return true;
}

}  // namespace kits
