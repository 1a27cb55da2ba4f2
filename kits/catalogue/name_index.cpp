#include "kits/catalogue/name_index.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/numbers.hpp"
#include "common/records/channels.hpp"
#include "common/records/purchasing.hpp"
#include "common/text.hpp"
#include "kits/files/purchasing_files.hpp"

namespace kits {

namespace {
// Records a block at a time: a statement per record would cost a walk over
// a whole file a system call per record.
constexpr long walk_block = 512;
constexpr long index_block = 512;
// Every build shows its progress at 23,70.
constexpr int progress_col = 70;
constexpr std::string_view progress_mask = "###.#%";

// An entry of either supplier index: the name, the number and the mark.
template <typename Entry>
void fill_supplier_entry(Entry& e, const rec::Text& name_field, std::string_view name, long supplier_number) {
  e.set(name_field, name);
  e.set(Entry::supplier_number, static_cast<std::int16_t>(supplier_number));
  e.set(Entry::entry_mark, rec::index_entry_mark);
}
}  // namespace

// One row per index, in the order of NameIndexKind.
const NameIndex::Table& NameIndex::table_of(NameIndexKind kind) {
  static constexpr Table tables[] = {
      // The message keeps the spelling this builder has always shown.
      {"102",
       rec::channel::index,
       Source::catalogue_supplies,
       "\\0\\54\\N\\N\\0\\01\\45\\A\\A\\0\\Y\\D\\53\\2\\I\\E\\0\\0",
       "*** ERROR AL ORDENAR ARCHIVO INDICE ...VERFIFIQUE QUE HAYA ESPACIO SUFICIENTE",
       {}},
      {"090",
       rec::channel::index,
       Source::supplier_list,
       "\\0\\34\\N\\N\\0\\01\\30\\A\\A\\0\\Y\\D\\33\\2\\I\\E\\0\\0",
       "*** ERROR AL ORDENAR ARCHIVO INDICE ...VERFIFIQUE QUE HAYA ESPACIO SUFICIENTE",
       {}},
      // Group and subgroup, then the description, both as raw bytes.
      {"085", rec::channel::group_index, Source::catalogue_supplies,
       "\\0\\52\\N\\N\\0\\1\\03\\A\\H\\4\\45\\A\\H\\0\\Y\\D\\51\\2\\I\\E\\0\\0",
       "*** ERROR AL ORDENAR ARCHIVO INDICE ...VERIFIQUE QUE HAYA ESPACIO SUFICIENTE", common::Colour{14, 4}},
      // Names as raw bytes: capitals, then small letters, then accented ones.
      {"084", rec::channel::index, Source::suppliers_in_use,
       "\\0\\44\\N\\N\\0\\1\\40\\A\\H\\0\\Y\\D\\43\\2\\I\\E\\0\\0",
       "*** ERROR AL ORDENAR ARCHIVO INDICE ...VERIFIQUE QUE HAYA ESPACIO SUFICIENTE", common::Colour{14, 4}},
  };
  return tables[static_cast<std::size_t>(kind)];
}

NameIndex::NameIndex(common::CommonRoutines& routines, NameIndexKind kind)
    : r_(routines), kind_(kind), table_(table_of(kind)), catalogue_(routines) {}

template <typename F>
void NameIndex::visit_entry(F&& f) {
  switch (kind_) {
    case NameIndexKind::supply_name:
      return f(supply_name_entry, pending_supply_names_, read_supply_names_);
    case NameIndexKind::supplier_name:
      return f(supplier_name_entry, pending_supplier_names_, read_supplier_names_);
    case NameIndexKind::supply_group:
      return f(supply_group_entry, pending_supply_groups_, read_supply_groups_);
    case NameIndexKind::supplier_directory:
      return f(supplier_directory_entry, pending_directory_, read_directory_);
  }
}

int NameIndex::channel() const { return table_.channel; }

std::string NameIndex::file_name() const { return PurchasingFiles(r_).index_file_name(table_.tag); }

std::string NameIndex::sort_spec() const {
  const std::string name = file_name();
  std::string spec = "2\\1\\0\\0\\";
  spec += name;
  spec += '\\';
  spec += name;
  spec += table_.sort_tail;
  return spec;
}

// A work file of the system's own: made when it is not there.
void NameIndex::open_index() {
  const std::string name = file_name();
  block_first_ = 0;
  visit_entry(
      [&](auto& entry, auto&, auto&) { r_.open_or_create_file<std::decay_t<decltype(entry)>>(table_.channel, name); });
  index_count = r_.records_in_file(table_.channel);
}

void NameIndex::read_entry(long n) {
  visit_entry([&](auto& entry, auto&, auto& block) {
    if (block_first_ == 0 || n < block_first_ || n >= block_first_ + static_cast<long>(block.size())) {
      block.resize(static_cast<std::size_t>(index_block));
      r_.get_records(table_.channel, n, block);
      block_first_ = n;
    }
    entry = block[static_cast<std::size_t>(n - block_first_)];
  });
}

std::string NameIndex::entry_name() const {
  switch (kind_) {
    case NameIndexKind::supply_name:
      return supply_name_entry.get(supply_name_entry.description);
    case NameIndexKind::supplier_name:
      return supplier_name_entry.get(supplier_name_entry.short_name);
    case NameIndexKind::supply_group:
      return supply_group_entry.get(supply_group_entry.description);
    case NameIndexKind::supplier_directory:
      return supplier_directory_entry.get(supplier_directory_entry.name);
  }
  return {};
}

long NameIndex::entry_slot() const {
  switch (kind_) {
    case NameIndexKind::supply_name:
    case NameIndexKind::supplier_name:
    case NameIndexKind::supplier_directory:
      return 0;
    case NameIndexKind::supply_group:
      return supply_group_entry.get(supply_group_entry.slot);
  }
  return 0;
}

// Whatever a file of the name holds, the build starts from nothing. That
// file stays as it is until the sort replaces it whole: another clerk may be
// reading it.
void NameIndex::start_empty_index() {
  if (r_.is_open(table_.channel)) r_.close_file(table_.channel);
  block_first_ = 0;
  const std::string name = file_name();
  visit_entry(
      [&](auto& entry, auto&, auto&) { r_.open_work_file<std::decay_t<decltype(entry)>>(table_.channel, name); });
  unsorted_work_file_ = true;
}

void NameIndex::build_index() {
  start_empty_index();
  entries_written = 0;
  switch (table_.source) {
    case Source::catalogue_supplies:
      walk_catalogue();
      break;
    case Source::supplier_list:
    case Source::suppliers_in_use:
      walk_supplier_list();
      break;
  }
}

void NameIndex::walk_catalogue() {
  const long present = catalogue_.records_in_catalogue();
  const long total = catalogue_.slots_held();
  std::vector<rec::SupplyRecord> block;
  for (long first = 1; first <= total; first += walk_block) {
    block.resize(static_cast<std::size_t>(std::min(walk_block, total - first + 1)));
    catalogue_.read_supply_slots(first, block);
    for (std::size_t i = 0; i < block.size(); ++i) {
      const long slot = first + static_cast<long>(i);
      const rec::SupplyRecord& supply = block[i];
      show_walk_progress(slot, total);
      if (SuppliesCatalogue::is_free_slot(supply, slot, present) ||
          common::mid(supply.get(supply.supply_code), 4, 4) == "0001")
        continue;
      add_entry(supply, slot);
    }
    write_pending_entries();
  }
}

// The supplier numbers 1 to supplier_limit in use in the supplier list; the
// list gives the name, or for the directory the purchasing data do. A
// number past the end of the list is not in use: a read there gives zero
// bytes, which would pass for status 0.
void NameIndex::walk_supplier_list() {
  const long listed = std::min(supplier_limit, r_.records_in_file(rec::channel::supplier_list));
  const bool named_from_data = table_.source == Source::suppliers_in_use;
  std::vector<rec::SupplierStatusRecord> list;
  std::vector<rec::SupplierRecord> data;
  for (long first = 1; first <= listed; first += walk_block) {
    const auto count = static_cast<std::size_t>(std::min(walk_block, listed - first + 1));
    list.resize(count);
    r_.get_records(rec::channel::supplier_list, first, list);
    if (named_from_data) {
      data.resize(count);
      r_.get_records(rec::channel::suppliers, first, data);
    }
    for (std::size_t i = 0; i < count; ++i) {
      const long number = first + static_cast<long>(i);
      show_walk_progress(number, listed);
      if (list[i].get(list[i].status) == rec::SupplierStatusRecord::free_status) continue;
      if (named_from_data) add_entry(data[i], number);
      else add_entry(list[i], number);
    }
    write_pending_entries();
  }
}

void NameIndex::add_entry(const rec::SupplierStatusRecord& source, long supplier_number) {
  ++entries_written;
  auto& e = supplier_name_entry;
  fill_supplier_entry(e, e.short_name, source.get(source.short_name), supplier_number);
  pending_supplier_names_.push_back(e);
}

void NameIndex::add_entry(const rec::SupplierRecord& source, long supplier_number) {
  ++entries_written;
  auto& e = supplier_directory_entry;
  fill_supplier_entry(e, e.name, source.get(source.name), supplier_number);
  pending_directory_.push_back(e);
}

void NameIndex::show_build_notice(std::string_view notice) {
  r_.normal_colours();
  r_.blank_row_23();
  r_.set_color_14_4();
  r_.print_at(23, 2, notice);
  r_.normal_colours();
  r_.refresh_screen();
}

void NameIndex::build_and_sort_with_notices() {
  show_build_notice("Creando indice, Favor de esperar...");
  build_index();
  show_build_notice("Ordenando indice  , Favor de esperar...");
  sort_index();
}

void NameIndex::show_walk_progress(long done, long total) {
  if (table_.progress_colour) r_.set_color(*table_.progress_colour);
  r_.show_progress(23, progress_col, progress_mask, done, total);
  if (table_.progress_colour) {
    r_.normal_colours();
  }
}

void NameIndex::add_entry(const rec::SupplyRecord& source, long slot) {
  ++entries_written;
  switch (kind_) {
    case NameIndexKind::supply_name: {
      auto& e = supply_name_entry;
      e.set(e.description, source.get(source.description));
      e.set(e.supply_code, source.get(source.supply_code));
      e.set(e.entry_mark, rec::index_entry_mark);
      pending_supply_names_.push_back(e);
      break;
    }
    case NameIndexKind::supplier_name:
    case NameIndexKind::supplier_directory:
      throw std::logic_error("name index: the supplier indexes are not built from the catalogue");
    case NameIndexKind::supply_group: {
      // The slot must fit the entry's 2-byte integer: the caller keeps a
      // larger catalogue away from this index.
      if (slot > rec::highest_index_slot) throw std::out_of_range("supply group index: slot above 32767");
      auto& e = supply_group_entry;
      e.set(e.group_key, common::mid(source.get(source.supply_code), 1, 3));
      e.set(e.description, source.get(source.description));
      e.set(e.slot, static_cast<std::int16_t>(slot));
      e.set(e.entry_mark, rec::index_entry_mark);
      pending_supply_groups_.push_back(e);
      break;
    }
  }
}

void NameIndex::write_pending_entries() {
  visit_entry([&](auto&, auto& pending, auto&) {
    if (pending.empty()) return;
    r_.put_records(table_.channel, entries_written - static_cast<long>(pending.size()) + 1, pending);
    pending.clear();
  });
}

void NameIndex::sort_index() {
  const std::string spec = sort_spec();
  const bool work_file = std::exchange(unsorted_work_file_, false) && r_.is_open(table_.channel);
  if (work_file) {
    r_.sort_work_file(table_.channel, spec, sort_status, sort_count);
  } else {
    r_.close_file(table_.channel);
    r_.sort_file(spec, sort_status, sort_count);
  }
  index_count = sort_count < 0 ? sort_count + 65536L : sort_count;
  if (sort_status != 0) sort_failed();
  block_first_ = 0;
  if (!work_file) open_index();
}

void NameIndex::sort_failed() {
  std::string text(table_.sort_error);
  text += common::number_text(sort_status);
  r_.print_line_end();
  r_.print_text(text);
  r_.print_line_end();
  r_.fatal_end(text);
}

}  // namespace kits
