#include "queries/supply_slot_reader.hpp"

#include "common/records/channels.hpp"

namespace queries {

void SupplySlotReader::read_tender_line(long slot) { r_.get_record(rec::channel::tender_lines, slot, tender_line); }

void SupplySlotReader::read_supply(long slot) { r_.get_record(rec::channel::catalogue, slot, supply); }

void SupplySlotReader::read_inventory(long slot) { r_.get_record(rec::channel::inventory, slot, inventory); }

}  // namespace queries
