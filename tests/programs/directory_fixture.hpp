// The suppliers of company 007 on drive C: for the supplier directories (the
// two reports and the query): the company file with its highest supplier
// number, the supplier list (in use or free) and the suppliers' purchasing
// data, the other purchasing files empty, the sibling files open as the
// start-up leaves them.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "common/records/name_index.hpp"
#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

namespace directory_fixture {

using testing_support::Outcome;
using testing_support::TestRig;

inline constexpr const char* index_file = "084007.ZOT";

struct Supplier {
  std::string name;  // CP437
  bool in_use = true;
  std::string contact, address, city, telephone, fax, rfc;
  int payment_days = 0;
};

// Supplier n of a generated set: every field tells its number, so a line
// printed from the wrong record or field shows.
inline Supplier numbered_supplier(int n) {
  const std::string t = std::to_string(n);
  Supplier s;
  s.name = "PROVEEDOR " + t + " DE LA PRUEBA";
  s.contact = "CONTACTO " + t;
  s.address = "CALLE " + t + " NUM " + t + std::string(40 - 6 - 2 * t.size() - 5, ' ') + "COLONIA " + t;
  s.city = "CIUDAD " + t;
  s.telephone = "55-" + t;
  s.fax = "FAX-" + t;
  s.rfc = "RFC" + t;
  s.payment_days = n;
  return s;
}

struct DirectoryRun {
  // Supplier n is suppliers[n - 1]; the highest supplier number is their count.
  explicit DirectoryRun(const std::vector<Supplier>& suppliers, int highest = -1) {
    const int top = highest < 0 ? static_cast<int>(suppliers.size()) : highest;
    rec::CompanyRecord company;
    company.set(company.company_name, "COMERCIALIZADORA DEMO SA");
    company.set(company.max_supplier_number, static_cast<std::int16_t>(top));
    std::vector<rec::SupplierStatusRecord> list;
    std::vector<rec::SupplierRecord> data_records;
    for (const Supplier& s : suppliers) {
      auto l = rec::SupplierStatusRecord::empty();
      l.set(l.status, s.in_use ? 0 : rec::SupplierStatusRecord::free_status);
      l.set(l.short_name, s.name.substr(0, 30));
      list.push_back(l);
      auto d = rec::SupplierRecord::empty();
      d.set(d.status, s.in_use ? 0 : 255);
      d.set(d.name, s.name);
      d.set(d.contact, s.contact);
      d.set(d.address, s.address);
      d.set(d.city, s.city);
      d.set(d.telephone, s.telephone);
      d.set(d.fax, s.fax);
      d.set(d.rfc, s.rfc);
      d.set(d.payment_days, static_cast<std::int16_t>(s.payment_days));
      data_records.push_back(d);
    }
    if (!list.empty()) list[0].set(list[0].record_count, static_cast<std::int16_t>(list.size()));
    data.file_lists()
        .company(company)
        .supplier_list(list)
        .inventory({})
        .further_files()
        .suppliers(data_records)
        .orders({})
        .tender_lines({})
        .tender_control(rec::TenderControlRecord::at_creation())
        .ioc();
    if (fixture::open_kept_files(rig.files, data.names()) != 0)
      throw std::runtime_error("directory fixture: kept files not opened");
  }

  // The shared state a program of this company finds.
  static void set_state(common::CommonRoutines& program) {
    fixture::start_state(program.shared, {.base_file_name = "C:INV007.ZOT",
                                          .company_name = "COMERCIALIZADORA DEMO SA",
                                          .day = "26",
                                          .month = "Dic",
                                          .year = "26",
                                          .work_date = "261226"});
    program.shared.company_record_number = 1;
  }

  template <typename Program>
  Outcome run(std::string_view script) {
    Program program(rig.platform);
    set_state(program);
    return rig.run(program, script);
  }

  std::vector<rec::SupplierDirectoryIndexRecord> index_entries() {
    return data.read<rec::SupplierDirectoryIndexRecord>(std::string("C:") + index_file);
  }
  const std::string& printed() const { return rig.printer.bytes(); }

  TestRig rig;
  fixture::DataFolder data{rig.dir.path(), fixture::company_file_names("C:", "007")};
};

// n numbered suppliers, those of `free_numbers` free.
inline std::vector<Supplier> numbered_suppliers(int n, std::initializer_list<int> free_numbers = {}) {
  std::vector<Supplier> out;
  for (int k = 1; k <= n; ++k) {
    out.push_back(numbered_supplier(k));
    for (int f : free_numbers)
      if (f == k) out.back().in_use = false;
  }
  return out;
}

// Polls that find no key: a print run looks for the pause key before each
// supplier, and would take the next scripted key for it.
inline std::string idle(int polls) { return testing_support::idle_polls(polls); }

}  // namespace directory_fixture
