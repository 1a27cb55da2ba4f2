// A small company (007 on drive C:) for the supplier programs: its supplier
// list and supplier file with a few suppliers in use and free numbers
// between them, the company record, and the sibling files open as the
// start-up leaves them. Every byte the supplier programs must keep carries a
// pattern, so a write that touches more than it should shows.
#pragma once
#include <string>
#include <vector>

#include "tests/programs/purchasing_fixture.hpp"
#include "tools/fixture_builder.hpp"

namespace supplier_fixture {

using purchasing_fixture::record_at;
using testing_support::Outcome;

inline fixture::Supplier supplier(int number, std::string name) {
  fixture::Supplier s;
  s.number = number;
  s.name = std::move(name);
  s.contact = "CONTACTO " + std::to_string(number);
  s.address = "CALLE " + std::to_string(number);
  s.address.resize(40, ' ');
  s.address += "COLONIA " + std::to_string(number);
  s.city = "CIUDAD " + std::to_string(number);
  s.telephone = "555-000" + std::to_string(number);
  s.fax = "555-100" + std::to_string(number);
  s.rfc = "RFC-00" + std::to_string(number);
  s.payment_days = number * 10;
  return s;
}

// Suppliers 1, 2, 4 and 5 in use; 3, 6, 7, 8 and 9 free.
inline std::vector<fixture::Supplier> some_suppliers() {
  return {supplier(1, "COMPRADORA DEL NORTE SA"), supplier(2, "FERRETERIA LA PALMA"),
          supplier(4, "PAPELERIA DEL CENTRO"), supplier(5, "QUIMICOS DEL BAJIO")};
}

struct SupplierRig {
  testing_support::TestRig rig;
  fixture::FileNames names = purchasing_fixture::names_007();
  int max_number;

  explicit SupplierRig(const std::vector<fixture::Supplier>& suppliers = some_suppliers(), int max = 9, int count = -1)
      : max_number(max) {
    fixture::DataFolder data{rig.dir.path(), names};
    auto company = purchasing_fixture::patterned_company(static_cast<std::int16_t>(max));
    company.set(company.supplier_count, static_cast<std::int16_t>(count < 0 ? suppliers.size() : count));
    data.company(company).supplier_set(suppliers, max);
    // The other purchasing files, which the programs open and do not read.
    data.orders({}).tender_lines({}).ioc().tender_control(rec::TenderControlRecord::at_creation());
    // The bytes the maintenance keeps: the sibling system's fields of the
    // list, the quotation header and the spare text of the supplier file.
    auto list = data.read<rec::SupplierStatusRecord>(names.supplier_list_file());
    auto file = data.read<rec::SupplierRecord>(names.purchasing_file("POC"));
    for (int n = 1; n <= max; ++n) {
      auto& l = list[static_cast<std::size_t>(n - 1)];
      l.set(l.list_reserved_text, "RSV" + std::to_string(n));
      if (n > 1) l.set(l.record_count, static_cast<std::int16_t>(100 + n));
      for (int p = 1; p <= 12; ++p) l.set(l.period_totals, p, n * 100.0 + p);
      auto& s = file[static_cast<std::size_t>(n - 1)];
      s.set(s.quotation_number, "Q0000" + std::to_string(n));
      s.set(s.quotation_date, "261201");
      s.set(s.delivery_date, "261215");
      s.set(s.confirmation, "2");
      s.set(s.supplier_spare_text, "SPARE " + std::to_string(n));
    }
    data.supplier_list(list).suppliers(file);
    // The other purchasing files the opening requires.
    data.orders({rec::PurchaseOrderRecord::empty()})
        .tender_lines({rec::TenderLineRecord::empty()})
        .tender_control(rec::TenderControlRecord::at_creation())
        .ioc();
    EXPECT_EQ(fixture::open_kept_files(rig.files, names), 0);
  }

  template <typename Program>
  Outcome run(std::string_view script) {
    Program program(rig.platform);
    set_shared(program.shared);
    return rig.run(program, script);
  }
  static void set_shared(rec::SharedState& shared) {
    fixture::start_state(shared, {.base_file_name = "C:BAS007.ZOT",
                                  .company_name = "COMPRADORA DEL NORTE SA",
                                  .day = "26",
                                  .month = "Dic",
                                  .year = "26"});
  }

  std::vector<std::uint8_t> company_bytes() const { return rig.read_file("EMP007.ZOT"); }
  std::vector<std::uint8_t> list_bytes() const { return rig.read_file("PRV007.ZOT"); }
  std::vector<std::uint8_t> supplier_bytes() const { return rig.read_file("POC007.ZOT"); }
  rec::SupplierStatusRecord list_record(long n) const { return record_at<rec::SupplierStatusRecord>(list_bytes(), n); }
  rec::SupplierRecord supplier_record(long n) const { return record_at<rec::SupplierRecord>(supplier_bytes(), n); }
  int supplier_count() const {
    return record_at<rec::CompanyRecord>(company_bytes(), 1).get(rec::CompanyRecord::supplier_count);
  }
};

}  // namespace supplier_fixture
