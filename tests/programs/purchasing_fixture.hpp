// Small fixtures of the start-up and sibling files for the file creation and
// the enlargement tests, built with the fixture builder, and the byte images
// the tests compare files with.
#pragma once
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/startup_files.hpp"
#include "kits/files/purchasing_files.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

namespace purchasing_fixture {

template <typename Record>
void append(std::vector<std::uint8_t>& file, const Record& r) {
  file.insert(file.end(), r.bytes.begin(), r.bytes.end());
}

template <typename Record>
std::vector<std::uint8_t> records(const Record& r, long count) {
  std::vector<std::uint8_t> out;
  for (long i = 0; i < count; ++i) append(out, r);
  return out;
}

template <typename Record>
Record record_at(const std::vector<std::uint8_t>& file, long n) {
  Record r;
  std::copy_n(file.begin() + (n - 1) * static_cast<long>(Record::size), Record::size, r.bytes.begin());
  return r;
}

// A company record whose every byte is distinct from its neighbours, so a
// writer that touches more than its field shows.
inline rec::CompanyRecord patterned_company(std::int16_t max_suppliers) {
  rec::CompanyRecord c;
  for (std::size_t i = 0; i < c.size; ++i) c.bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  c.set(c.max_supplier_number, max_suppliers);
  return c;
}

// The supplier list: record 1 carries the count; short names SUPPLIER n.
inline std::vector<rec::SupplierStatusRecord> supplier_list(int count, std::int16_t record_count) {
  std::vector<rec::SupplierStatusRecord> out;
  for (int n = 1; n <= count; ++n) {
    rec::SupplierStatusRecord r = rec::SupplierStatusRecord::empty();
    r.set(r.status, n == 2 ? 255 : 0);  // a free record still lends its name
    r.set(r.short_name, "SUPPLIER " + std::to_string(n));
    if (n == 1) r.set(r.record_count, record_count);
    out.push_back(r);
  }
  return out;
}

// The files of company 007 on drive C:, with entry 1 of TORVAL.KLN as given
// and entry 5 the catalogue control file CAT007.KLN.
inline fixture::FileNames names_007(const std::string& kln_entry_1 = "C:INS007.KLN") {
  fixture::FileNames f;
  f.inventory = {"C:BAS007.ZOT", "C:SB2007.ZOT", "C:SB3007.ZOT", "C:EMP007.ZOT", "C:SB5007.ZOT",
                 "C:INV007.ZOT", "C:SB7007.ZOT", "C:SB8007.ZOT", "C:PRV007.ZOT"};
  f.catalogue = {kln_entry_1, "", "", "", "C:CAT007.KLN", ""};
  return f;
}

// TORVAL.KLN, the catalogue control file and TORVAL.ZOT with the company
// file and the supplier list, for company 007 on drive C:, and the other
// files the two lists name (empty: the file creation only opens them). An
// unsafe entry 1 of TORVAL.KLN names no catalogue.
inline void write_start_files(testing_support::TestRig& rig, const std::string& kln_entry_1 = "C:INS007.KLN",
                              std::int16_t c1 = 3, std::int16_t c2 = 4, int suppliers = 3) {
  fixture::DataFolder data{rig.dir.path(), names_007(kln_entry_1)};
  data.file_lists()
      .catalogue_control({c1, c2, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0})
      .company(patterned_company(static_cast<std::int16_t>(suppliers)))
      .supplier_list(supplier_list(suppliers, static_cast<std::int16_t>(suppliers)))
      .inventory({})
      .further_files();
  if (kits::PurchasingFiles::plain_base_name(kln_entry_1)) data.catalogue({});
}

inline std::set<std::string> folder_listing(const testing_support::TestRig& rig) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(rig.dir.path())) out.insert(e.path().filename().string());
  return out;
}

// Limits the size of every file the process writes, as a full disk would;
// writes past it fail instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t old_handler_{};
};

}  // namespace purchasing_fixture
