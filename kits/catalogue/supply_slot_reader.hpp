// The records of one supply slot that the award reads: its tender line
// (channel 24), its catalogue record (7) and its inventory record (9), each
// read whole through the error policy. A slot past the end of a file reads
// as zero bytes, so a group-2 or group-3 slot has no requested quantity.
//
// A walk in slot order (the queries) reads each file in blocks of
// consecutive records, one statement a block: the platform holds the whole
// block's bytes for that statement, so no record of it is read half-written
// by another clerk's copy, and a walk of ten thousand slots costs a few
// hundred statements instead of thirty thousand. A walk by name (index 085:
// the subgroups one after the other, the supplies of each in the order of
// their descriptions) reads each file in blocks within the subgroup it is
// in, kept until it leaves the subgroup, so the slots of one subgroup cost
// a statement a block however their order runs. The blocks of an earlier
// walk are dropped when a walk starts, so a list never shows what the files
// held before it began. Outside a walk every record is one statement of its
// own.
//
//   reader.start_slot_walk(lines);   // slots 1..lines, ascending
//   for (long slot = 1; slot <= lines; ++slot) reader.read_tender_line(slot);
//   reader.end_slot_walk();
//
//   reader.start_subgroup_walk();    // the slots of index 085, entry by entry
//   for (long n = 1; n <= count; ++n) reader.read_tender_line(slot_of_entry(n));
//   reader.end_slot_walk();
#pragma once
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "common/routines.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"

namespace kits {

class SupplySlotReader {
 public:
  explicit SupplySlotReader(common::CommonRoutines& routines) : r_(routines), catalogue_(routines) {}

  // Records a block holds: enough to keep the statements few, few enough
  // that a block of inventory records stays under half a megabyte.
  static constexpr long block_records = 128;

  rec::TenderLineRecord tender_line;
  rec::SupplyRecord supply;
  // The inventory record of the last read_inventory, where it was read: a
  // record of 2,941 bytes of which the reports want a field or two is not
  // copied out of its block. Good until the next read_inventory or walk.
  const rec::InventoryRecord& inventory() const { return *inventory_; }
  // A record read elsewhere taken as the last one read.
  void take_inventory(const rec::InventoryRecord& record) {
    single_stock_ = record;
    inventory_ = &single_stock_;
  }

  void read_tender_line(long slot);
  void read_supply(long slot);
  void read_inventory(long slot);

  // A walk over slots up to last_slot in ascending order: the blocks of an
  // earlier walk dropped, the next reads taken from blocks that end at
  // last_slot at most.
  void start_slot_walk(long last_slot);
  // A walk that takes the subgroups of the catalogue (group_dimensions of
  // the shared state) one after the other, the slots of each in any order:
  // the blocks of an earlier walk dropped; each block of a subgroup read at
  // the first slot asked in it, and the subgroup's blocks dropped when a
  // slot of another subgroup is asked. A slot outside the three groups is
  // one statement of its own.
  void start_subgroup_walk();
  // Every read one statement again; the blocks dropped.
  void end_slot_walk();

 private:
  template <typename R>
  struct Block {
    long first = 0;  // 0: nothing read
    std::vector<R> records;
    void drop() {
      first = 0;
      records.clear();
    }
  };
  // The blocks of the subgroup a walk by subgroup is in: block k holds the
  // slots from first + k x block_records on (empty: not read yet).
  template <typename R>
  struct SubgroupBlocks {
    long first = 0;  // 0: no subgroup
    std::vector<std::vector<R>> blocks;
    void drop() {
      first = 0;
      blocks.clear();
    }
  };
  // The record of `slot`, in its block or else read into `single`.
  template <typename R>
  const R& read(int channel, long slot, Block<R>& block, SubgroupBlocks<R>& subgroup, R& single);
  template <typename R>
  const R& read_in_subgroup(int channel, long slot, SubgroupBlocks<R>& subgroup, R& single);

  common::CommonRoutines& r_;
  kits::SuppliesCatalogue catalogue_;  // the subgroups' slots
  long walk_last_ = 0;                 // 0: no walk in slot order
  bool subgroup_walk_ = false;
  Block<rec::TenderLineRecord> lines_;
  Block<rec::SupplyRecord> supplies_;
  Block<rec::InventoryRecord> stock_;
  SubgroupBlocks<rec::TenderLineRecord> subgroup_lines_;
  SubgroupBlocks<rec::SupplyRecord> subgroup_supplies_;
  SubgroupBlocks<rec::InventoryRecord> subgroup_stock_;
  rec::InventoryRecord single_stock_;
  const rec::InventoryRecord* inventory_ = &single_stock_;
};

}  // namespace kits
