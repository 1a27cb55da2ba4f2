// The records of one supply slot that the award reads: its tender line
// (channel 24), its catalogue record (7) and its inventory record (9), each
// read whole through the error policy. A slot past the end of a file reads
// as zero bytes, so a group-2 or group-3 slot has no requested quantity.
//
// A walk in slot order (the queries) reads each file in blocks of
// consecutive records, one statement a block: the platform holds the whole
// block's bytes for that statement, so no record of it is read half-written
// by another clerk's copy, and a walk of ten thousand slots costs a few
// hundred statements instead of thirty thousand. The blocks of an earlier
// walk are dropped when a walk starts, so a list never shows what the files
// held before it began. Outside a walk (a walk by name) every record is one
// statement of its own.
//
//   reader.start_slot_walk(lines);   // slots 1..lines, ascending
//   for (long slot = 1; slot <= lines; ++slot) reader.read_tender_line(slot);
//   reader.end_slot_walk();
#pragma once
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "common/routines.hpp"

namespace queries {

class SupplySlotReader {
 public:
  explicit SupplySlotReader(common::CommonRoutines& routines) : r_(routines) {}

  // Records a block holds: enough to keep the statements few, few enough
  // that a block of inventory records stays under half a megabyte.
  static constexpr long block_records = 128;

  rec::TenderLineRecord tender_line;
  rec::SupplyRecord supply;
  rec::InventoryRecord inventory;

  void read_tender_line(long slot);
  void read_supply(long slot);
  void read_inventory(long slot);

  // A walk over slots up to last_slot in ascending order: the blocks of an
  // earlier walk dropped, the next reads taken from blocks that end at
  // last_slot at most.
  void start_slot_walk(long last_slot);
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
  template <typename R>
  void read(int channel, long slot, Block<R>& block, R& into);

  common::CommonRoutines& r_;
  long walk_last_ = 0;  // 0: no walk
  Block<rec::TenderLineRecord> lines_;
  Block<rec::SupplyRecord> supplies_;
  Block<rec::InventoryRecord> stock_;
};

}  // namespace queries
