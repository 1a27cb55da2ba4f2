#include "kits/catalogue/supply_group_index.hpp"

#include <string>

#include "common/records/name_index.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace kits {

using namespace pc::literals;

namespace {
constexpr auto too_large = "Catálogo de más de 32767 lugares: no se puede ordenar por nombre..."_cp;
}  // namespace

bool SupplyGroupIndex::build_supply_group_index() {
  if (group_index_built == 1) return true;
  if (catalogue_.total_slots() > rec::highest_index_slot) {
    r_.message_text = std::string(too_large);
    r_.show_message();
    return false;
  }
  index.build_and_sort_with_notices();
  group_index_count = index.entries_written;
  group_index_built = 1;
  return true;
}

void SupplyGroupIndex::sort_supply_group_index() { index.sort_index(); }

long SupplyGroupIndex::slot_of_entry(long n) {
  index.read_entry(n);
  return index.entry_slot();
}

void SupplyWalk::walk_by_number() {
  by_name = false;
  first = 1;
  last = catalogue_.slots_held();
}

bool SupplyWalk::walk_by_name() {
  by_name = true;
  first = 1;
  last = 0;
  if (!group_index_.build_supply_group_index()) return false;
  last = group_index_.group_index_count;
  return true;
}

long SupplyWalk::slot_of(long i) { return by_name ? group_index_.slot_of_entry(i) : i; }

void SupplyWalk::start_reads(kits::SupplySlotReader& reader) {
  catalogue_records_ = catalogue_.records_in_catalogue();
  if (by_name) reader.start_subgroup_walk();
  else reader.start_slot_walk(last);
}

void SupplyWalk::end_reads(kits::SupplySlotReader& reader) const { reader.end_slot_walk(); }

bool SupplyWalk::listed_supply(long slot, kits::SupplySlotReader& reader) {
  reader.read_supply(slot);
  const auto& supply = reader.supply;
  if (kits::SuppliesCatalogue::is_free_slot(supply, slot, catalogue_records_)) return false;
  if (!by_name && common::mid(supply.get(supply.supply_code), 4, 4) == "0001") return false;
  reader.read_tender_line(slot);
  return reader.tender_line.get(rec::TenderLineRecord::requested_quantity) != 0;
}

}  // namespace kits
