#include "tools/fixture_builder.hpp"

#include <cstdio>
#include <stdexcept>

#include "common/text.hpp"
#include "entry/yoketi.hpp"
#include "kits/files/purchasing_files.hpp"
#include "platform/errors.hpp"
#include "tools/headless_platform.hpp"

namespace fixture {

namespace {

// The channel the builder writes every file on, one file at a time.
constexpr int build_channel = 1;

// Code 0 is success. Another code ends in a message such as "data folder: cannot open
// C:INV001.ZOT: " followed by the error's name.
void check(int error, const char* what, std::string_view name) {
  if (error == 0) return;
  std::string text = "data folder: cannot ";
  text += what;
  text += " ";
  text += name;
  text += ": ";
  text += pc::error_name(error);
  throw std::runtime_error(text);
}

}  // namespace

std::string FileNames::purchasing_file(std::string_view kind) const {
  return kits::PurchasingFiles::zot_file_name(base_file_name(), kind);
}

// Drive "C:" and code "001" give C:INV001.ZOT and C:INS001.KLN. The order of the stems must stay:
// file_lists stores the names in this order, and further_files and open_kept_files pick them by
// index, where 6 is KAR and 7 is ENT.
FileNames company_file_names(std::string_view drive, std::string_view code) {
  auto name = [&](std::string_view stem, std::string_view ext) {
    std::string n(drive);
    n += stem;
    n += code;
    n += ext;
    return n;
  };
  FileNames f;
  const char* zot[9] = {"INV", "LIN", "MOV", "CIA", "CLI", "EXI", "KAR", "ENT", "PRV"};
  const char* kln[6] = {"INS", "UNI", "FAM", "MOV", "CTL", "HIS"};
  for (std::size_t i = 0; i < 9; ++i) f.inventory[i] = name(zot[i], ".ZOT");
  for (std::size_t i = 0; i < 6; ++i) f.catalogue[i] = name(kln[i], ".KLN");
  return f;
}

// The dimensions are three pairs: 2 * g - 2 holds the subgroups of group g, 2 * g - 1 the items in
// each. The nesting, with the item running fastest, must match the arithmetic in slot_of, because
// a record is found by its slot and not by the code inside it.
CatalogueSlots::CatalogueSlots(const std::array<int, 6>& dimensions) : dims_(dimensions) {
  for (int g = 1; g <= 3; ++g)
    for (int s = 1; s <= dims_[static_cast<std::size_t>(2 * g - 2)]; ++s)
      for (int i = 1; i <= dims_[static_cast<std::size_t>(2 * g - 1)]; ++i)
        records_.push_back(rec::SupplyRecord::free_slot(code_of(g, s, i)));
}

std::string CatalogueSlots::code_of(int group, int subgroup, int item) const {
  // The widths are minimums: group 1, subgroup 2, item 5 gives 1020005, but a subgroup over 99 or
  // an item over 9999 would make the code longer than the 7 characters slot_of accepts.
  char code[64];
  std::snprintf(code, sizeof code, "%1d%02d%04d", group, subgroup, item);
  return code;
}

long CatalogueSlots::slot_of(std::string_view code) const {
  if (code.size() != 7) throw std::invalid_argument("catalogue: a code has 7 digits");
  const int group = std::stoi(std::string(code.substr(0, 1)));
  const int subgroup = std::stoi(std::string(code.substr(1, 2)));
  const int item = std::stoi(std::string(code.substr(3, 4)));
  if (group < 1 || group > 3) throw std::invalid_argument("catalogue: group 1 to 3");
  long before = 0;
  for (int g = 1; g < group; ++g)
    before +=
        static_cast<long>(dims_[static_cast<std::size_t>(2 * g - 2)]) * dims_[static_cast<std::size_t>(2 * g - 1)];
  const int subgroups = dims_[static_cast<std::size_t>(2 * group - 2)];
  const int items = dims_[static_cast<std::size_t>(2 * group - 1)];
  if (subgroup < 1 || subgroup > subgroups || item < 1 || item > items)
    throw std::invalid_argument("catalogue: code outside the dimensions");
  return before + static_cast<long>(subgroup - 1) * items + item;
}

rec::SupplyRecord& CatalogueSlots::at(std::string_view code) {
  return records_[static_cast<std::size_t>(slot_of(code) - 1)];
}

rec::SupplyRecord& CatalogueSlots::supply(std::string_view code, std::string_view description, std::string_view unit,
                                          double price, std::string_view analysis_unit, double factor,
                                          std::string_view date) {
  rec::SupplyRecord& r = at(code);
  r.set(r.status, 0);
  r.set(r.description, description);
  r.set(r.purchase_unit, unit);
  r.set(r.purchase_price, price);
  r.set(r.analysis_unit, analysis_unit);
  r.set(r.conversion_factor, factor);
  r.set(r.analysis_price, price / (factor == 0 ? 1.0 : factor));
  r.set(r.last_purchase_date, date);
  return r;
}

rec::SupplyRecord& CatalogueSlots::title(int group, int subgroup, std::string_view name) {
  rec::SupplyRecord& r = at(code_of(group, subgroup, 1));
  r.set(r.status, 0);
  r.set(r.description, name);
  r.set(r.purchase_unit, "");
  r.set(r.purchase_price, 0);
  r.set(r.analysis_unit, "");
  r.set(r.analysis_price, 0);
  r.set(r.conversion_factor, 1);
  r.set(r.last_purchase_date, rec::SupplyRecord::no_purchase_date);
  return r;
}

// files_ is built from settings_, so the class must declare settings_ first: members are set up in
// order of declaration, whatever this list says. A folder that already exists is no error.
DataFolder::DataFolder(const std::filesystem::path& folder, FileNames names)
    : folder_(folder), names_(std::move(names)), settings_(folder_settings(folder)), files_(settings_) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error("data folder: cannot create " + folder.string() + ": " + ec.message());
}

// record_at gets indexes from 0, while the file numbers its records from 1. It runs with the
// channel open, so it must not read or write through this DataFolder itself.
void DataFolder::write_file(std::string_view dos_name, std::size_t length, std::size_t count,
                            const std::function<const std::uint8_t*(std::size_t)>& record_at) {
  // Removed first, so no record of an older file is left beyond the new end.
  check(files_.remove(dos_name), "delete", dos_name);
  check(files_.open(build_channel, dos_name, static_cast<int>(length)), "open", dos_name);
  for (std::size_t i = 0; i < count; ++i)
    check(files_.write(build_channel, static_cast<long>(i + 1), record_at(i)), "write", dos_name);
  check(files_.close(build_channel), "close", dos_name);
}

// One buffer serves all the records, so take must copy what it needs before it returns. For a file
// without records it is not called.
void DataFolder::read_file(std::string_view dos_name, std::size_t length,
                           const std::function<void(const std::uint8_t*)>& take) {
  check(files_.open(build_channel, dos_name, static_cast<int>(length)), "open", dos_name);
  long count = 0;
  check(files_.length_in_records(build_channel, count), "read", dos_name);
  std::vector<std::uint8_t> bytes(length);
  for (long n = 1; n <= count; ++n) {
    check(files_.read(build_channel, n, bytes.data()), "read", dos_name);
    take(bytes.data());
  }
  check(files_.close(build_channel), "close", dos_name);
}

// With a count of 0 the null pointer is never asked for, and the record length of 1 has no effect
// on the content.
DataFolder& DataFolder::empty_file(std::string_view dos_name) {
  write_file(dos_name, 1, 0, [](std::size_t) { return nullptr; });
  return *this;
}

DataFolder& DataFolder::remove(std::string_view dos_name) {
  check(files_.remove(dos_name), "delete", dos_name);
  return *this;
}

DataFolder& DataFolder::file_lists() {
  rec::InventoryFileListRecord zot;
  for (int n = 1; n <= 9; ++n) zot.set(zot.file_names, n, names_.inventory[static_cast<std::size_t>(n - 1)]);
  rec::SupplyFileListRecord kln;
  for (int n = 1; n <= 6; ++n) kln.set(kln.file_names, n, names_.catalogue[static_cast<std::size_t>(n - 1)]);
  return record("TORVAL.ZOT", zot).record("TORVAL.KLN", kln);
}

DataFolder& DataFolder::catalogue_control(const std::array<int, 12>& dimensions, std::string_view title) {
  rec::CatalogueControlRecord control;
  // The fill covers the whole record, so it has to come before the fields are set. What is not set
  // below stays blank.
  control.bytes.fill(' ');
  control.set(control.catalogue_title, title);
  for (int n = 1; n <= 12; ++n)
    control.set(control.dimensions, n, static_cast<std::int16_t>(dimensions[static_cast<std::size_t>(n - 1)]));
  return record(names_.catalogue_control_file(), control);
}

DataFolder& DataFolder::small_files(const SmallFiles& small) {
  rec::GteRecord gte;
  gte.set(gte.gte_text, small.gte_text);
  rec::ScreenStyleRecord style;
  style.set(style.style_code, small.style_code);
  style.set(style.flag_slots, std::string(102, '0'));
  rec::SavedDateRecord saved;
  saved.set(saved.saved_date, small.saved_date);
  saved.set(saved.saved_day, small.saved_day);
  saved.set(saved.saved_month, small.saved_month);
  saved.set(saved.saved_year, small.saved_year);
  return record(names_.purchasing_file("GTE"), gte)
      .record("TOVCRT.GRL", style)
      .record("FECHARG.KLN", saved)
      .remove("SISTEMA.KLN");
}

DataFolder& DataFolder::company(const rec::CompanyRecord& company) { return record(names_.company_file(), company); }

DataFolder& DataFolder::supplier_list(const std::vector<rec::SupplierStatusRecord>& list) {
  return records(names_.supplier_list_file(), list);
}

// The quotation fields stay as empty() leaves them; tender fills them in later and replaces the
// payment days too.
rec::SupplierRecord Supplier::record() const {
  auto r = rec::SupplierRecord::empty();
  r.set(r.status, 0);
  r.set(r.name, name);
  r.set(r.contact, contact);
  r.set(r.address, address);
  r.set(r.city, city);
  r.set(r.telephone, telephone);
  r.set(r.fax, fax);
  r.set(r.rfc, rfc);
  r.set(r.payment_days, static_cast<std::int16_t>(payment_days));
  return r;
}

rec::SupplierStatusRecord Supplier::status_record() const {
  auto r = rec::SupplierStatusRecord::empty();
  r.set(r.status, 0);
  r.set(r.short_name, name.substr(0, 30));
  return r;
}

// Record n of both files belongs to supplier n, and unused numbers get an empty record: 12
// suppliers with a maximum of 50 make 50 records in each file, 38 of them empty.
DataFolder& DataFolder::supplier_set(const std::vector<Supplier>& suppliers, int max_number) {
  std::vector<rec::SupplierStatusRecord> list(static_cast<std::size_t>(max_number), rec::SupplierStatusRecord::empty());
  std::vector<rec::SupplierRecord> file(static_cast<std::size_t>(max_number), rec::SupplierRecord::empty());
  for (const Supplier& s : suppliers) {
    if (s.number < 1 || s.number > max_number)
      throw std::logic_error("supplier set: number " + std::to_string(s.number) + " outside 1 to the maximum");
    list[static_cast<std::size_t>(s.number - 1)] = s.status_record();
    file[static_cast<std::size_t>(s.number - 1)] = s.record();
  }
  // Set after the loop, because supplier 1 replaces the whole of list[0] there. With a maximum of
  // 0 there is no first record to hold the count.
  if (max_number > 0) list[0].set(list[0].record_count, static_cast<std::int16_t>(max_number));
  return supplier_list(list).suppliers(file);
}

DataFolder& DataFolder::further_files() {
  record(names_.inventory[6], rec::SiblingFile7Record{});
  record(names_.inventory[7], rec::SiblingFile8Record{});
  for (std::size_t entry : {0u, 1u, 2u, 4u}) empty_file(names_.inventory[entry]);
  return *this;
}

DataFolder& DataFolder::catalogue(const std::vector<rec::SupplyRecord>& supplies) {
  return records(names_.catalogue_file(), supplies);
}

DataFolder& DataFolder::inventory(const std::vector<rec::InventoryRecord>& records_) {
  return records(names_.inventory_file(), records_);
}

DataFolder& DataFolder::suppliers(const std::vector<rec::SupplierRecord>& suppliers) {
  return records(names_.purchasing_file("POC"), suppliers);
}

DataFolder& DataFolder::orders(const std::vector<rec::PurchaseOrderRecord>& orders) {
  return records(names_.purchasing_file("AOC"), orders);
}

DataFolder& DataFolder::tender_control(const rec::TenderControlRecord& control) {
  return record(names_.purchasing_file("TOC"), control);
}

DataFolder& DataFolder::tender_lines(const std::vector<rec::TenderLineRecord>& lines) {
  return records(names_.purchasing_file("COC"), lines);
}

DataFolder& DataFolder::ioc() { return empty_file(names_.purchasing_file("IOC")); }

namespace {

// Files one supplier's answer under element p, counted from 1, of the line's arrays. The
// quotation's number, dates and terms are repeated on each line it prices, a zero price included.
void quote(rec::TenderLineRecord& line, const Quotation& q, double price) {
  const int p = q.position;
  line.set(line.quoted_price, p, price);
  line.set(line.line_quotation_number, p, q.number);
  line.set(line.line_quotation_date, p, q.date);
  line.set(line.line_delivery_date, p, q.delivery_date);
  line.set(line.line_payment_days, p, static_cast<std::int16_t>(q.payment_days));
  line.set(line.line_confirmation, p, q.confirmation);
}

rec::TenderControlRecord control_of(const Tender& t) {
  auto control = rec::TenderControlRecord::at_creation();
  for (std::size_t i = 0; i < t.suppliers.size(); ++i)
    control.set(control.tender_supplier, static_cast<int>(i + 1), static_cast<std::int16_t>(t.suppliers[i]));
  control.set(control.tender_supplier_count, static_cast<std::int16_t>(t.suppliers.size()));
  control.set(control.max_folios, t.max_folios);
  control.set(control.last_folio, t.last_folio);
  control.set(control.tender_number, t.number);
  control.set(control.tender_date, t.date);
  return control;
}

rec::TenderLineRecord& line_at(std::vector<rec::TenderLineRecord>& lines, long slot) {
  if (slot < 1 || slot > static_cast<long>(lines.size()))
    throw std::logic_error("tender: no tender line " + std::to_string(slot));
  return lines[static_cast<std::size_t>(slot - 1)];
}

}  // namespace

// The work is done in memory and the three files are written at the end, so a bad slot or supplier
// number throws before any of them has changed. Lines nobody requested stay empty.
DataFolder& DataFolder::tender(const Tender& t) {
  std::vector<rec::TenderLineRecord> lines(static_cast<std::size_t>(t.lines), rec::TenderLineRecord::empty());
  for (const auto& [slot, quantity] : t.quantities) {
    auto& line = line_at(lines, slot);
    line.set(line.tender_number, t.number);
    line.set(line.tender_date, t.date);
    line.set(line.requested_quantity, quantity);
  }
  auto suppliers = read<rec::SupplierRecord>(names_.purchasing_file("POC"));
  for (const Quotation& q : t.quotations) {
    for (const auto& [slot, price] : q.prices) quote(line_at(lines, slot), q, price);
    if (q.position < 1 || q.position > static_cast<int>(t.suppliers.size()))
      throw std::logic_error("tender: a quotation at a position without a supplier");
    // The position leads to a supplier number and that to a record: in the demo, position 3 is
    // supplier 5, at index 4.
    const int number = t.suppliers[static_cast<std::size_t>(q.position - 1)];
    if (number < 1 || number > static_cast<int>(suppliers.size()))
      throw std::logic_error("tender: supplier " + std::to_string(number) + " is not in the supplier file");
    auto& s = suppliers[static_cast<std::size_t>(number - 1)];
    s.set(s.quotation_number, q.number);
    s.set(s.quotation_date, q.date);
    s.set(s.delivery_date, q.delivery_date);
    // Overwrites the days from supplier_set: supplier 5 of the demo goes from 0 to 45.
    s.set(s.payment_days, static_cast<std::int16_t>(q.payment_days));
    s.set(s.confirmation, q.confirmation);
  }
  return tender_control(control_of(t)).tender_lines(lines).suppliers(suppliers);
}

DataFolder& DataFolder::created_purchasing_files() {
  HeadlessPlatform machine{folder_};
  entry::Yoketi yoketi{machine.platform};
  try {
    yoketi.run();
  } catch (const pc::ProgramExit& e) {
    if (e.kind == pc::ProgramExit::Kind::Fatal)
      throw std::runtime_error("data folder: file creation failed: " + e.message);
    return *this;
  } catch (const pc::KeyScriptExhausted&) {
    throw std::runtime_error("data folder: the file creation asked for a key");
  }
  return *this;
}

// Returns the first error, or 0 when all five files are open. After an error the files opened
// before it stay open, which the caller has to allow for.
int open_kept_files(pc::RecordFiles& files, const FileNames& names) {
  struct Kept {
    int channel;
    const std::string& name;
    std::size_t length;
  };
  const Kept kept[] = {
      {rec::channel::company, names.company_file(), rec::CompanyRecord::size},
      {rec::channel::inventory, names.inventory_file(), rec::InventoryRecord::size},
      {rec::channel::sibling_7, names.inventory[6], rec::SiblingFile7Record::size},
      {rec::channel::sibling_8, names.inventory[7], rec::SiblingFile8Record::size},
      {rec::channel::supplier_list, names.supplier_list_file(), rec::SupplierStatusRecord::size},
  };
  for (const auto& k : kept)
    if (const int e = files.open(k.channel, k.name, static_cast<int>(k.length))) return e;
  return 0;
}

void start_state(rec::SharedState& shared, const StartState& start) {
  shared.base_file_name = start.base_file_name;
  shared.company_name = start.company_name;
  shared.header_day = start.day;
  shared.header_month = start.month;
  shared.header_year = start.year;
  shared.work_date = start.work_date;
}

}  // namespace fixture
