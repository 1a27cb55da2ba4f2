// The name indexes: work files of one entry per record in use of a source
// file, rebuilt from an empty file and sorted in place by the sort kit, at
// most once per program run. The indexes differ only in their row of the
// table in name_index.cpp (file prefix, channel, entry record, source walk,
// sort tail, the message of a failed sort, the colour of the progress) and
// in the entry each fills from its source record.
//
//   NameIndex index{routines, NameIndexKind::supply_name};
//   if (!index.index_ready) { index.build_index(); index.sort_index(); index.index_ready = 1; }
//   else index.open_index();
//   for (long n = 1; n <= index.index_count; ++n) { index.read_entry(n); ... index.entry_name() ... }
//
// The supply group index ("085") is walked for its slots: index.entry_slot()
// after read_entry (reports/supply_group_index.hpp builds it once per run).
//
// Another index joins as a value of NameIndexKind, a row of the table, its
// entry record below and its case in the routines that fill and visit the
// entry.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/name_index.hpp"
#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/routines.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"

namespace kits {

enum class NameIndexKind {
  supply_name,         // "102": the supplies of the catalogue by description
  supplier_name,       // "090": the suppliers of the supplier list by short name
  supply_group,        // "085": the same supplies by group, subgroup and description, with their slots
  supplier_directory,  // "084": the suppliers in use by the name of their purchasing data
};

class NameIndex {
 public:
  NameIndex(common::CommonRoutines& routines, NameIndexKind kind);

  // ---- Shared variables ----
  // 0 at program start; 1 once the index has been built and sorted in this
  // run. A program that changes the source sets it back to 0.
  int index_ready = 0;
  // The entries of the sorted index.
  long index_count = 0;
  // The entries the builder wrote.
  long entries_written = 0;
  // The supplier numbers the supplier list is read over, 1 to this: the
  // company's max_supplier_number as the caller last read it. The caller
  // sets it before a build; left at 0 the index is empty.
  long supplier_limit = 0;
  // What the sort kit gave.
  std::int16_t sort_status = 0;
  std::int16_t sort_count = 0;
  // The entry read last, for the index of its type.
  rec::SupplyNameIndexRecord supply_name_entry;
  rec::SupplierNameIndexRecord supplier_name_entry;
  rec::SupplyGroupIndexRecord supply_group_entry;
  rec::SupplierDirectoryIndexRecord supplier_directory_entry;

  // Opens the index file of its name on its channel (an absent file is
  // created empty); index_count is the entries it holds. The name always
  // holds a whole sorted index: this run's, or a newer one that another
  // clerk's build has put there since.
  void open_index();
  // Rebuilds the index from its source, starting from an empty work file of
  // this copy's own, so that a clerk building the same index at the same
  // moment never writes into it nor reads it half-built; leaves the channel
  // open on the new, unsorted index. The progress shows on row 23.
  void build_index();
  // The build and the sort under the notices of the report indexes on row
  // 23, "Creando indice, Favor de esperar..." and then "Ordenando indice  ,
  // Favor de esperar...".
  void build_and_sort_with_notices();
  // Sorts the index the build left on the channel, puts it in the place of
  // the index file of its name and keeps the channel on it (with no build
  // before it, the channel is closed and that file is sorted in place and
  // opened again); index_count is the sort's count. A failed sort ends
  // the program: the message and the status at the cursor, every file
  // closed, the end to the system.
  void sort_index();

  // Reads entry n into the entry of the index's type (a block of entries
  // is read at a time).
  void read_entry(long n);
  // The name of the entry read last: the text that searches compare.
  std::string entry_name() const;
  // The supply slot of the entry read last (the indexes that keep one; 0
  // for the others).
  long entry_slot() const;

  int channel() const;
  // The index file's name with its drive ("C:102001.ZOT").
  std::string file_name() const;
  // The sort kit's specification for this index.
  std::string sort_spec() const;

 private:
  enum class Source {
    catalogue_supplies,  // slots 1 to the total, without free slots and subgroup titles
    supplier_list,       // numbers 1 to supplier_limit, without free numbers
    suppliers_in_use,    // the same numbers, named from their purchasing data
  };
  struct Table {
    std::string_view tag;  // "102": the file prefix
    int channel;
    Source source;
    std::string_view sort_tail;   // after the second file name
    std::string_view sort_error;  // shown with the status when the sort fails
    // The progress in a colour of its own, then 7,0 and 15; none: in the
    // colour in force.
    std::optional<common::Colour> progress_colour;
  };
  static const Table& table_of(NameIndexKind kind);

  void start_empty_index();
  void walk_catalogue();
  void walk_supplier_list();
  void add_entry(const rec::SupplyRecord& source, long slot);
  void add_entry(const rec::SupplierStatusRecord& source, long supplier_number);
  void add_entry(const rec::SupplierRecord& source, long supplier_number);
  void show_walk_progress(long done, long total);
  void show_build_notice(std::string_view notice);
  void write_pending_entries();
  [[noreturn]] void sort_failed();
  // f(entry, pending, block) with the storage of the index's entry type.
  template <typename F>
  void visit_entry(F&& f);

  common::CommonRoutines& r_;
  NameIndexKind kind_;
  const Table& table_;
  SuppliesCatalogue catalogue_;
  // Entries filled but not yet written (the build writes them a block at a
  // time, numbered as they were filled), and the block of entries last read
  // (from entry block_first_; 0: none), so a search over the whole index
  // reads it a block at a time. Nothing writes an index while it is read.
  std::vector<rec::SupplyNameIndexRecord> pending_supply_names_;
  std::vector<rec::SupplyNameIndexRecord> read_supply_names_;
  std::vector<rec::SupplierNameIndexRecord> pending_supplier_names_;
  std::vector<rec::SupplierNameIndexRecord> read_supplier_names_;
  std::vector<rec::SupplyGroupIndexRecord> pending_supply_groups_;
  std::vector<rec::SupplyGroupIndexRecord> read_supply_groups_;
  std::vector<rec::SupplierDirectoryIndexRecord> pending_directory_;
  std::vector<rec::SupplierDirectoryIndexRecord> read_directory_;
  long block_first_ = 0;
  // The build's work file is open on the channel, not yet sorted.
  bool unsorted_work_file_ = false;
};

}  // namespace kits
