#include "kits/tender/tender_suppliers.hpp"

#include "common/records/channels.hpp"
#include "common/records/sibling.hpp"

namespace kits {

int TenderSuppliers::read_highest_supplier(long record) {
  rec::CompanyRecord company;
  r_.get_record(rec::channel::company, record, company);
  return company.get(company.max_supplier_number);
}

bool TenderSuppliers::listed(int number) {
  rec::SupplierStatusRecord status;
  r_.get_record(rec::channel::supplier_list, number, status);
  return status.get(status.status) != rec::SupplierStatusRecord::free_status;
}

void TenderSuppliers::read_supplier(int number) { r_.get_record(rec::channel::suppliers, number, supplier); }

bool TenderSuppliers::read_chosen_supplier(int number, int highest) {
  if (!number_in_range(number, highest)) {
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
