#include "entry/name_index.hpp"

#include "common/records/channels.hpp"
#include "common/text.hpp"
#include "entry/purchasing_files.hpp"

namespace entry {

// One row per index, in the order of NameIndexKind.
const NameIndex::Table& NameIndex::table_of(NameIndexKind kind) {
  // The message keeps the spelling this builder has always shown.
  static constexpr Table tables[] = {
      {"102", rec::channel::index, Source::catalogue_supplies,
       "\\0\\54\\N\\N\\0\\01\\45\\A\\A\\0\\Y\\D\\53\\2\\I\\E\\0\\0",
       "*** ERROR AL ORDENAR ARCHIVO INDICE ...VERFIFIQUE QUE HAYA ESPACIO SUFICIENTE", 70, "###.#%"},
  };
  return tables[static_cast<std::size_t>(kind)];
}

NameIndex::NameIndex(common::CommonRoutines& routines, NameIndexKind kind)
    : r_(routines), kind_(kind), table_(table_of(kind)), catalogue_(routines) {}

template <typename F>
void NameIndex::visit_entry(F&& f) {
  switch (kind_) {
    case NameIndexKind::supply_name:
      f(supply_name_entry);
      return;
  }
}

int NameIndex::channel() const { return table_.channel; }

std::string NameIndex::file_name() const { return PurchasingFiles(r_).index_file_name(table_.tag); }

// The same name goes in twice, as input and as output, so the sort replaces the file. For
// "C:102001.ZOT" the text starts "2\1\0\0\C:102001.ZOT\C:102001.ZOT" and the row's sort_tail
// follows, bringing its own leading backslash.
std::string NameIndex::sort_spec() const {
  const std::string name = file_name();
  std::string spec = "2\\1\\0\\0\\";
  spec += name;
  spec += '\\';
  spec += name;
  spec += table_.sort_tail;
  return spec;
}

void NameIndex::open_index() {
  const std::string name = file_name();
  visit_entry([&](auto& entry) { r_.open_file<std::decay_t<decltype(entry)>>(table_.channel, name); });
}

void NameIndex::read_entry(long n) {
  visit_entry([&](auto& entry) { r_.get_record(table_.channel, n, entry); });
}

std::string NameIndex::entry_name() const {
  switch (kind_) {
    case NameIndexKind::supply_name:
      return supply_name_entry.get(supply_name_entry.description);
  }
  return {};
}

// Whatever a file of the name held before, the build starts from nothing.
void NameIndex::start_empty_index() {
  // The channel may still hold the index from an earlier open. Opening it once more before the
  // delete creates an absent file, so the delete has a file to remove in either case; it must be
  // closed again before it is deleted.
  if (r_.is_open(table_.channel)) r_.close_file(table_.channel);
  open_index();
  r_.close_file(table_.channel);
  PurchasingFiles(r_).delete_index_file(table_.tag);
  open_index();
}

void NameIndex::build_index() {
  start_empty_index();
  entries_written = 0;
  switch (table_.source) {
    case Source::catalogue_supplies:
      walk_catalogue();
      break;
  }
}

void NameIndex::walk_catalogue() {
  const long total = catalogue_.total_slots();
  const long present = catalogue_.records_in_catalogue();
  for (long slot = 1; slot <= total; ++slot) {
    const bool free = catalogue_.read_supply_slot(slot, present);
    r_.show_progress(23, table_.progress_col, table_.progress_mask, slot, total);
    if (free || common::mid(catalogue_.supply.get(catalogue_.supply.supply_code), 4, 4) == "0001") continue;
    write_entry();
  }
}

void NameIndex::write_entry() {
  ++entries_written;
  switch (kind_) {
    case NameIndexKind::supply_name: {
      const rec::SupplyRecord& s = catalogue_.supply;
      auto& e = supply_name_entry;
      e.set(e.description, s.get(s.description));
      e.set(e.supply_code, s.get(s.supply_code));
      e.set(e.entry_mark, rec::index_entry_mark);
      break;
    }
  }
  visit_entry([&](auto& entry) { r_.put_record(table_.channel, entries_written, entry); });
}

void NameIndex::sort_index() {
  const std::string spec = sort_spec();
  // The sort kit works on the file by name, so the channel is closed first and reopened only after
  // the sort has succeeded.
  r_.close_file(table_.channel);
  r_.sort_file(spec, sort_status, sort_count);
  // The count comes back in a signed 16-bit integer, so counts above 32767 arrive negative: 40000
  // entries come as -25536, and adding 65536 gives 40000 again.
  index_count = sort_count < 0 ? sort_count + 65536L : sort_count;
  if (sort_status != 0) sort_failed();
  open_index();
}

// Shows the message with the status at the cursor, then passes the same text to fatal_end. It
// never returns, so sort_index does not go on to open a file whose sort failed.
void NameIndex::sort_failed() {
  std::string text(table_.sort_error);
  text += common::number_text(sort_status);
  r_.print_line_end();
  r_.print_text(text);
  r_.print_line_end();
  r_.fatal_end(text);
}

}  // namespace entry
