// The supply group index ("085") as the reports, the purchase orders and the
// supplies catalogue query walk it: the supplies of the catalogue by group
// and subgroup and, within a subgroup, by description, each entry carrying
// its supply slot. It is built and sorted at the first print or list by name
// of a program run (with its notices on row 23) and stays open on channel 32
// for the rest of the run; later jobs of the run reuse it as it is.
//
//   kits::SupplyGroupIndex group_index{*this};
//   if (!group_index.build_supply_group_index()) ...;  // too large a catalogue: told on row 23, nothing built
//   for (long i = 1; i <= group_index.group_index_count; ++i) {
//     const long slot = group_index.slot_of_entry(i);
//     ...
//   }
//
// The program closes channel 32 when it ends (PurchasingFiles::end_program).
#pragma once
#include <string_view>

#include "common/routines.hpp"
#include "kits/catalogue/name_index.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/catalogue/supply_slot_reader.hpp"

namespace kits {

class SupplyGroupIndex {
 public:
  explicit SupplyGroupIndex(common::CommonRoutines& routines)
      : index(routines, kits::NameIndexKind::supply_group), r_(routines), catalogue_(routines) {}

  // ---- Shared variables ----
  // 0 at program start; 1 once the index is built and sorted in this run.
  int group_index_built = 0;
  // The entries the builder wrote: a walk goes over entries 1 to this.
  long group_index_count = 0;

  // Builds and sorts the index unless it is built already in this run; the
  // catalogue must be open on channel 7. A catalogue of more slots than an
  // entry's 2-byte slot holds (32767) is refused before anything is built:
  // the message on row 23 and its key, and false.
  bool build_supply_group_index();
  // The sort in place, then the index open again (a failed sort ends the
  // program with its message).
  void sort_supply_group_index();

  // The supply slot of entry n (entries are read a block at a time).
  long slot_of_entry(long n);

  kits::NameIndex index;

 private:
  common::CommonRoutines& r_;
  kits::SuppliesCatalogue catalogue_;
};

// The walk of a report over the supplies, in one of its two orders: by
// number over the supply slots 1 to c1 x c2 + c3 x c4 + c5 x c6, by name
// over the entries 1 to group_index_count of the index.
//
//   walk.walk_by_number();  or  if (!walk.walk_by_name()) ...;
//   for (long i = walk.first; i <= walk.last; ++i) { const long slot = walk.slot_of(i); ... }
class SupplyWalk {
 public:
  SupplyWalk(common::CommonRoutines& routines, SupplyGroupIndex& group_index)
      : group_index_(group_index), catalogue_(routines) {}

  bool by_name = false;
  long first = 1;
  long last = 0;

  void walk_by_number();
  // Builds the index at its first use in the run; false when it refuses
  // the catalogue (told on row 23).
  bool walk_by_name();
  long slot_of(long i);
  // Around a walk: by number the reader takes its records in blocks (its
  // slot walk, first to last); by name, where the slots come subgroup by
  // subgroup in the order of the descriptions, in blocks of the subgroup
  // the walk is in (its subgroup walk).
  void start_reads(kits::SupplySlotReader& reader);
  void end_reads(kits::SupplySlotReader& reader) const;
  // The supply of `slot` as the quotation reports list it, its catalogue
  // record and tender line read into the reader: in use in the catalogue
  // (a slot beyond the catalogue's records is as free as one so marked),
  // by number not a subgroup title, and requested. Within start_reads.
  bool listed_supply(long slot, kits::SupplySlotReader& reader);

 private:
  SupplyGroupIndex& group_index_;
  kits::SuppliesCatalogue catalogue_;
  long catalogue_records_ = 0;
};

}  // namespace kits
