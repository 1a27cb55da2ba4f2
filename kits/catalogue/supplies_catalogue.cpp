#include "kits/catalogue/supplies_catalogue.hpp"

#include <algorithm>
#include <cmath>

#include "common/numbers.hpp"
#include "common/records/channels.hpp"
#include "common/text.hpp"
#include "kits/files/purchasing_files.hpp"

namespace kits {

namespace {

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

long SuppliesCatalogue::dimension(int n) const { return r_.shared.group_dimension(n); }

void SuppliesCatalogue::open_supplies_file() {
  const std::string name = PurchasingFiles(r_).supplies_file_name();
  r_.open_file<rec::SupplyRecord>(rec::channel::catalogue, name);
}

// A code is written into the catalogue's code field as typed, so anything
// but seven digits is refused, even where its leading number would pass.
void SuppliesCatalogue::check_supply_code() {
  if (code_to_check.size() != 7 || !all_digits(code_to_check)) {
    reject_supply_code();
    return;
  }
  code_group = common::numeric_value(common::mid(code_to_check, 1, 1));
  code_subgroup = common::numeric_value(common::mid(code_to_check, 2, 2));
  code_item = common::numeric_value(common::mid(code_to_check, 4, 4));
  if (code_group < 1 || code_group > 3) {
    reject_supply_code();
    return;
  }
  if (code_group == 1) check_supply_code_group1();
  else if (code_group == 2) check_supply_code_group2();
  else check_supply_code_group3();
}

void SuppliesCatalogue::check_supply_code_group1() { check_group_bounds(dimension(1), dimension(2)); }
void SuppliesCatalogue::check_supply_code_group2() { check_group_bounds(dimension(3), dimension(4)); }
void SuppliesCatalogue::check_supply_code_group3() { check_group_bounds(dimension(5), dimension(6)); }

void SuppliesCatalogue::check_group_bounds(long subgroups, long items) {
  if (code_subgroup >= 1 && code_subgroup <= static_cast<double>(subgroups) && code_item >= 1 &&
      code_item <= static_cast<double>(items))
    accept_supply_code();
  else reject_supply_code();
}

void SuppliesCatalogue::accept_supply_code() { r_.entry_error = 0; }

void SuppliesCatalogue::reject_supply_code() {
  r_.entry_error = 1;
  r_.ring_bell();
}

bool SuppliesCatalogue::check_and_locate(std::string_view code) {
  code_to_check = std::string(code);
  check_supply_code();
  if (r_.entry_error != 0) return false;
  code_to_locate = std::string(code);
  find_supply_slot();
  return true;
}

void SuppliesCatalogue::find_supply_slot() {
  // Any group but 1 and 2 stands where group 3 does.
  char group = code_to_locate.empty() ? '3' : code_to_locate[0];
  if (group != '1' && group != '2') group = '3';
  long first = 0, last = 0;
  group_slots(group, first, last);
  const double subgroup = common::numeric_value(common::mid(code_to_locate, 2, 2));
  const double item = common::numeric_value(common::mid(code_to_locate, 4, 4));
  const auto items = static_cast<double>(dimension(2 * (group - '0')));
  const auto before = static_cast<double>(first - 1);
  supply_slot = subgroup * items - items + item + before;
  const long slot = std::lround(supply_slot);
  r_.entry_error = read_supply_slot(slot, records_in_catalogue()) ? 1 : 0;
}

long SuppliesCatalogue::total_slots() const {
  return dimension(1) * dimension(2) + dimension(3) * dimension(4) + dimension(5) * dimension(6);
}

bool SuppliesCatalogue::group_slots(char group, long& first, long& last) const {
  const long g1 = dimension(1) * dimension(2), g2 = dimension(3) * dimension(4), g3 = dimension(5) * dimension(6);
  switch (group) {
    case '1':
      first = 1, last = g1;
      return true;
    case '2':
      first = g1 + 1, last = g1 + g2;
      return true;
    case '3':
      first = g1 + g2 + 1, last = g1 + g2 + g3;
      return true;
    default:
      return false;
  }
}

bool SuppliesCatalogue::subgroup_slots(long slot, long& first, long& last) const {
  for (char group = '1'; group <= '3'; ++group) {
    long group_first = 0, group_last = 0;
    group_slots(group, group_first, group_last);
    if (slot < group_first || slot > group_last) continue;
    const long items = dimension(2 * (group - '0'));
    if (items < 1) return false;
    first = group_first + (slot - group_first) / items * items;
    last = std::min(first + items - 1, group_last);
    return true;
  }
  return false;
}

long SuppliesCatalogue::records_in_catalogue() { return r_.records_in_file(rec::channel::catalogue); }

long SuppliesCatalogue::slots_held() { return std::min(total_slots(), records_in_catalogue()); }

bool SuppliesCatalogue::is_free_slot(const rec::SupplyRecord& record, long slot, long present) {
  return record.is_free() || slot > present;
}

bool SuppliesCatalogue::read_supply_slot(long slot, long present) {
  r_.get_record(rec::channel::catalogue, slot, supply);
  return is_free_slot(supply, slot, present);
}

void SuppliesCatalogue::read_supply_slots(long first, std::vector<rec::SupplyRecord>& block) {
  r_.get_records(rec::channel::catalogue, first, block);
}

}  // namespace kits
