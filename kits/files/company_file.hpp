// The one reader and writer of the company record: the sibling inventory
// system's record of the buying company (channel 4, kept open since
// start-up, at record company_record_number of the shared state). It holds
// what the programs go by - the access key, the name, the IVA rates, the
// exchange rate, the supplier count and supplier_limit, the highest
// supplier number - so a company file too short to hold the record is
// reported by its name and ends the program, never taken as zeros (a
// company without suppliers, tax or exchange rate).
#pragma once
#include <functional>

#include "common/records/sibling.hpp"
#include "common/routines.hpp"

namespace kits {

class CompanyFile {
 public:
  explicit CompanyFile(common::CommonRoutines& routines) : r_(routines) {}

  // The record as last read or written.
  rec::CompanyRecord record;

  // Reads the record into `record` and returns it.
  rec::CompanyRecord read_company_record();
  // max_supplier_number of the record read afresh: supplier numbers run
  // from 1 to it.
  int read_supplier_limit();
  // The one read-modify-write: reads the record afresh under its hold, lets
  // `change` set the fields the caller owns, writes it back whole, leaves
  // it in `record` and returns it. The sibling system's bytes keep what the
  // file held at the moment of the write.
  rec::CompanyRecord update_company_record(const std::function<void(rec::CompanyRecord&)>& change);

 private:
  long record_number() const;

  common::CommonRoutines& r_;
};

}  // namespace kits
