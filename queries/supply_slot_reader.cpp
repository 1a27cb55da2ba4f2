#include "queries/supply_slot_reader.hpp"

#include <algorithm>

#include "common/records/channels.hpp"

namespace queries {

template <typename R>
void SupplySlotReader::read(int channel, long slot, Block<R>& block, R& into) {
  if (walk_last_ == 0 || slot < 1 || slot > walk_last_) {
    r_.get_record(channel, slot, into);
    return;
  }
  const long count = static_cast<long>(block.records.size());
  if (block.first == 0 || slot < block.first || slot >= block.first + count) {
    block.first = slot;
    block.records.resize(static_cast<std::size_t>(std::min(block_records, walk_last_ - slot + 1)));
    r_.get_records(channel, slot, block.records);
  }
  into = block.records[static_cast<std::size_t>(slot - block.first)];
}

void SupplySlotReader::read_tender_line(long slot) { read(rec::channel::tender_lines, slot, lines_, tender_line); }

void SupplySlotReader::read_supply(long slot) { read(rec::channel::catalogue, slot, supplies_, supply); }

void SupplySlotReader::read_inventory(long slot) { read(rec::channel::inventory, slot, stock_, inventory); }

void SupplySlotReader::start_slot_walk(long last_slot) {
  end_slot_walk();
  // A negative last slot becomes 0, which leaves single reads in force.
  walk_last_ = std::max(last_slot, 0L);
}

void SupplySlotReader::end_slot_walk() {
  walk_last_ = 0;
  lines_.drop();
  supplies_.drop();
  stock_.drop();
}

}  // namespace queries
