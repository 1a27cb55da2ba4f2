#include "kits/files/company_file.hpp"

#include "common/records/channels.hpp"

namespace kits {

long CompanyFile::record_number() const { return static_cast<long>(r_.shared.company_record_number); }

rec::CompanyRecord CompanyFile::read_company_record() {
  r_.get_required_record(rec::channel::company, record_number(), record);
  return record;
}

int CompanyFile::read_supplier_limit() { return read_company_record().get(rec::CompanyRecord::max_supplier_number); }

rec::CompanyRecord CompanyFile::update_company_record(const std::function<void(rec::CompanyRecord&)>& change) {
  record = r_.update_record<rec::CompanyRecord>(rec::channel::company, record_number(), change);
  return record;
}

}  // namespace kits
