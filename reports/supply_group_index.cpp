#include "reports/supply_group_index.hpp"

#include <string>

#include "common/records/name_index.hpp"
#include "platform/cp437.hpp"

namespace reports {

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

void SupplyGroupIndex::open_supply_group_index() { index.open_index(); }

long SupplyGroupIndex::slot_of_entry(long n) {
  index.read_entry(n);
  return index.entry_slot();
}

}  // namespace reports
