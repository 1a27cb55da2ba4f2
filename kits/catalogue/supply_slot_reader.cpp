#include "kits/catalogue/supply_slot_reader.hpp"

#include <algorithm>

#include "common/records/channels.hpp"

namespace kits {

template <typename R>
const R& SupplySlotReader::read(int channel, long slot, Block<R>& block, SubgroupBlocks<R>& subgroup, R& single) {
  if (subgroup_walk_) return read_in_subgroup(channel, slot, subgroup, single);
  if (walk_last_ == 0 || slot < 1 || slot > walk_last_) {
    r_.get_record(channel, slot, single);
    return single;
  }
  const long count = static_cast<long>(block.records.size());
  if (block.first == 0 || slot < block.first || slot >= block.first + count) {
    block.first = slot;
    block.records.resize(static_cast<std::size_t>(std::min(block_records, walk_last_ - slot + 1)));
    r_.get_records(channel, slot, block.records);
  }
  return block.records[static_cast<std::size_t>(slot - block.first)];
}

template <typename R>
const R& SupplySlotReader::read_in_subgroup(int channel, long slot, SubgroupBlocks<R>& subgroup, R& single) {
  long first = 0, last = 0;
  if (!catalogue_.subgroup_slots(slot, first, last)) {
    r_.get_record(channel, slot, single);
    return single;
  }
  if (first != subgroup.first) {
    subgroup.first = first;
    subgroup.blocks.assign(static_cast<std::size_t>((last - first) / block_records + 1), {});
  }
  const long k = (slot - first) / block_records;
  const long from = first + k * block_records;
  auto& records = subgroup.blocks[static_cast<std::size_t>(k)];
  if (records.empty()) {
    records.resize(static_cast<std::size_t>(std::min(block_records, last - from + 1)));
    r_.get_records(channel, from, records);
  }
  return records[static_cast<std::size_t>(slot - from)];
}

void SupplySlotReader::read_tender_line(long slot) {
  const auto& line = read(rec::channel::tender_lines, slot, lines_, subgroup_lines_, tender_line);
  if (&line != &tender_line) tender_line = line;
}

void SupplySlotReader::read_supply(long slot) {
  const auto& record = read(rec::channel::catalogue, slot, supplies_, subgroup_supplies_, supply);
  if (&record != &supply) supply = record;
}

void SupplySlotReader::read_inventory(long slot) {
  inventory_ = &read(rec::channel::inventory, slot, stock_, subgroup_stock_, single_stock_);
}

void SupplySlotReader::start_slot_walk(long last_slot) {
  end_slot_walk();
  walk_last_ = std::max(last_slot, 0L);
}

void SupplySlotReader::start_subgroup_walk() {
  end_slot_walk();
  subgroup_walk_ = true;
}

void SupplySlotReader::end_slot_walk() {
  // The record last read outlives its block.
  if (inventory_ != &single_stock_) {
    single_stock_ = *inventory_;
    inventory_ = &single_stock_;
  }
  walk_last_ = 0;
  subgroup_walk_ = false;
  lines_.drop();
  supplies_.drop();
  stock_.drop();
  subgroup_lines_.drop();
  subgroup_supplies_.drop();
  subgroup_stock_.drop();
}

}  // namespace kits
