// The records of one supply slot that the award reads: its tender line
// (channel 24), its catalogue record (7) and its inventory record (9), each
// read whole through the error policy. A slot past the end of a file reads
// as zero bytes, so a group-2 or group-3 slot has no requested quantity.
#pragma once
#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "common/routines.hpp"

namespace queries {

class SupplySlotReader {
 public:
  explicit SupplySlotReader(common::CommonRoutines& routines) : r_(routines) {}

  rec::TenderLineRecord tender_line;
  rec::SupplyRecord supply;
  rec::InventoryRecord inventory;

  void read_tender_line(long slot);
  void read_supply(long slot);
  void read_inventory(long slot);

 private:
  common::CommonRoutines& r_;
};

}  // namespace queries
