// Builds data folders: the fixtures of the tests, the demo data set and the
// data of the benchmarks. Each part of a data set is one call that writes
// its files whole, through the record files as the programs name them, so a
// fixture is a chain of the parts it needs:
//
//   fixture::DataFolder data{dir, fixture::company_file_names("C:", "007")};
//   data.file_lists().catalogue_control({3, 4, 7, 0, 0, 0}).company(company).supplier_list(list);
//
// A new record file takes one more part built on records<R>().
#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/records/record.hpp"
#include "common/records/shared_state.hpp"
#include "common/records/sibling.hpp"
#include "common/records/startup_files.hpp"
#include "common/records/supply.hpp"
#include "platform/files.hpp"
#include "platform/settings.hpp"

namespace fixture {

// The file names of one company's data set.
struct FileNames {
  std::array<std::string, 9> inventory;  // TORVAL.ZOT; entry 1 is base_file_name
  std::array<std::string, 6> catalogue;  // TORVAL.KLN; entry 1 the catalogue, entry 5 its control file

  const std::string& base_file_name() const { return inventory[0]; }
  const std::string& company_file() const { return inventory[3]; }
  const std::string& inventory_file() const { return inventory[5]; }
  const std::string& supplier_list_file() const { return inventory[8]; }
  const std::string& catalogue_file() const { return catalogue[0]; }
  const std::string& catalogue_control_file() const { return catalogue[4]; }
  // A purchasing file ("AOC", "COC", "POC", "IOC", "TOC") or the GTE file,
  // named from the base name as the programs name it.
  std::string purchasing_file(std::string_view kind) const;
};

// The names of the demo set's scheme for a drive and a company code:
// C:INV001.ZOT, ... C:CIA001.ZOT (company), C:EXI001.ZOT (inventory),
// C:PRV001.ZOT (supplier list); C:INS001.KLN, ... C:CTL001.KLN.
FileNames company_file_names(std::string_view drive, std::string_view code);

// The small files of the start-up: GTE, TOVCRT.GRL and FECHARG.KLN.
struct SmallFiles {
  std::string gte_text = "0001";
  std::string style_code = "00";
  std::string saved_date = "261218";
  std::string saved_day = "18";
  std::string saved_month = "Dic";
  std::string saved_year = "26";
};

// One supplier's quotation at its tender position: its header, and the
// price of each tender line (record number) it quotes.
struct Quotation {
  int position = 1;
  std::string number, date, delivery_date, confirmation;
  int payment_days = 0;
  std::vector<std::pair<long, double>> prices;
};

// The current tender: its suppliers by position, the requested quantity of
// each tender line, and the quotations.
struct Tender {
  std::string number, date;
  std::vector<int> suppliers;  // supplier number at positions 1, 2, ...
  long lines = 0;              // tender line records, c1 x c2
  std::vector<std::pair<long, double>> quantities;
  std::vector<Quotation> quotations;
  float max_folios = rec::TenderControlRecord::folios_at_creation;
  float last_folio = 0;
};

// One supplier in use, as the supplier maintenance stores it (texts in
// CP437).
struct Supplier {
  int number = 0;
  std::string name, contact, address, city, telephone, fax, rfc;  // address: two lines of 40
  int payment_days = 0;

  // Its supplier-file record (no quotation yet) and its supplier-list
  // record (short name = the first 30 characters of the name).
  rec::SupplierRecord record() const;
  rec::SupplierStatusRecord status_record() const;
};

// The records of a catalogue of the six group dimensions c1..c6: every slot
// free and carrying the code of its own slot, as the catalogue system makes
// them, until a supply or a subgroup title is placed at its code.
class CatalogueSlots {
 public:
  explicit CatalogueSlots(const std::array<int, 6>& dimensions);

  // Record number of a code "GSSNNNN" (within the dimensions).
  long slot_of(std::string_view code) const;
  std::string code_of(int group, int subgroup, int item) const;
  rec::SupplyRecord& at(std::string_view code);

  // A supply in use at its code; the analysis price is the purchase price
  // divided by the factor (a factor of 0 divides as 1).
  rec::SupplyRecord& supply(std::string_view code, std::string_view description, std::string_view unit = "PZA",
                            double price = 0, std::string_view analysis_unit = "PZA", double factor = 1,
                            std::string_view date = rec::SupplyRecord::no_purchase_date);
  // The title record of a subgroup: item 0001, in use, the subgroup's name.
  rec::SupplyRecord& title(int group, int subgroup, std::string_view name);

  const std::vector<rec::SupplyRecord>& records() const { return records_; }
  std::vector<rec::SupplyRecord>& records() { return records_; }
  long total() const { return static_cast<long>(records_.size()); }

 private:
  std::array<int, 6> dims_;
  std::vector<rec::SupplyRecord> records_;
};

class DataFolder {
 public:
  // The folder is created when missing; files of the same names are replaced.
  DataFolder(const std::filesystem::path& folder, FileNames names);

  const FileNames& names() const { return names_; }
  const std::filesystem::path& folder() const { return folder_; }

  // ---- Any record file ----
  // The file made of these records, replacing what was there.
  template <rec::Record R>
  DataFolder& records(std::string_view dos_name, const std::vector<R>& rs) {
    write_file(dos_name, R::size, rs.size(), [&](std::size_t i) { return rs[i].data(); });
    return *this;
  }
  // `count` copies of one record.
  template <rec::Record R>
  DataFolder& record(std::string_view dos_name, const R& r, long count = 1) {
    write_file(dos_name, R::size, static_cast<std::size_t>(count), [&](std::size_t) { return r.data(); });
    return *this;
  }
  // The records of a file as they stand (none when it is missing).
  template <rec::Record R>
  std::vector<R> read(std::string_view dos_name) {
    std::vector<R> out;
    read_file(dos_name, R::size, [&](const std::uint8_t* bytes) {
      R r;
      std::copy(bytes, bytes + R::size, r.bytes.begin());
      out.push_back(r);
    });
    return out;
  }
  // A file of no record, as an opening creates it.
  DataFolder& empty_file(std::string_view dos_name);
  DataFolder& remove(std::string_view dos_name);

  // ---- The parts of a data set ----
  // TORVAL.ZOT and TORVAL.KLN with the names.
  DataFolder& file_lists();
  // The catalogue control record: the twelve integers (c1..c6, then the six
  // extra ones) and the title; the other fields blank.
  DataFolder& catalogue_control(const std::array<int, 12>& dimensions, std::string_view title = "");
  // GTE, TOVCRT.GRL and FECHARG.KLN; no SISTEMA.KLN, so the next start is a full start.
  DataFolder& small_files(const SmallFiles& small = {});
  DataFolder& company(const rec::CompanyRecord& company);
  DataFolder& supplier_list(const std::vector<rec::SupplierStatusRecord>& list);
  // The supplier list and the supplier file, max_number records each: the
  // suppliers given in use, every other number free as the enlargement
  // leaves it; record 1 of the list carries record_count = max_number.
  DataFolder& supplier_set(const std::vector<Supplier>& suppliers, int max_number);
  // The further inventory files: entries 7 and 8 of one record each, and
  // entries 1, 2, 3 and 5 (only the file creation opens them) empty.
  DataFolder& further_files();
  DataFolder& catalogue(const std::vector<rec::SupplyRecord>& supplies);
  DataFolder& inventory(const std::vector<rec::InventoryRecord>& records);
  DataFolder& suppliers(const std::vector<rec::SupplierRecord>& suppliers);
  DataFolder& orders(const std::vector<rec::PurchaseOrderRecord>& orders);
  DataFolder& tender_control(const rec::TenderControlRecord& control);
  DataFolder& tender_lines(const std::vector<rec::TenderLineRecord>& lines);
  DataFolder& ioc();
  // The tender: the control record (from its form at creation), the tender
  // lines (empty forms with the requested quantities and the quoted
  // prices, each with its quotation's header at its position), and the
  // header of each quotation in its supplier's record. The supplier file
  // must hold those suppliers already.
  DataFolder& tender(const Tender& tender);
  // The purchasing files as the file creation makes them: YOKETI run on a
  // headless platform over the folder (the file lists, the catalogue
  // control file and the inventory-system files must be there).
  DataFolder& created_purchasing_files();

 private:
  void write_file(std::string_view dos_name, std::size_t length, std::size_t count,
                  const std::function<const std::uint8_t*(std::size_t)>& record_at);
  void read_file(std::string_view dos_name, std::size_t length, const std::function<void(const std::uint8_t*)>& take);
  std::filesystem::path folder_;
  FileNames names_;
  pc::Settings settings_;
  pc::RecordFiles files_;
};

// Opens the five sibling files on their channels, as the start-up program
// leaves them for every program after it.
int open_kept_files(pc::RecordFiles& files, const FileNames& names);

// What the start-up leaves in the shared state for a company on a day: the
// fields every program's file names and heading come from.
struct StartState {
  std::string base_file_name = {};  // "C:INV001.ZOT"
  std::string company_name = {};
  std::string day = {}, month = {}, year = {};  // the heading's date: "26", "Dic", "26" (or "2026", widened)
  std::string work_date = {};                   // "aammdd"
};
// Sets those fields, every one of them (a field not given blank); the others
// stay as they are.
void start_state(rec::SharedState& shared, const StartState& start);

}  // namespace fixture
