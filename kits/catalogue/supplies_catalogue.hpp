// The supplies catalogue as every program that reads it sees it: its
// opening on channel 7, the check of a supply code, and the slot (record
// number) of a code, computed from the six group dimensions of the shared
// state. Each catalogue reader has one as a member and works through its
// shared variables, as the routines always have:
//
//   catalogue.code_to_check = typed;
//   catalogue.check_supply_code();          // routines.entry_error: 0 valid, 1 refused (bell rung)
//   catalogue.code_to_locate = typed;
//   catalogue.find_supply_slot();           // catalogue.supply holds the record;
//                                           // entry_error 1 when it is free
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/records/supply.hpp"
#include "common/routines.hpp"

namespace kits {

class SuppliesCatalogue {
 public:
  explicit SuppliesCatalogue(common::CommonRoutines& routines) : r_(routines) {}

  // ---- Shared variables ----
  std::string code_to_check;   // the code check_supply_code examines
  std::string code_to_locate;  // the code find_supply_slot works on
  double supply_slot = 0;      // the record number of code_to_locate
  rec::SupplyRecord supply;    // the record buffer of channel 7
  // The parts of the code last checked.
  double code_group = 0, code_subgroup = 0, code_item = 0;

  // Opens drive + "INS" + company code + ".KLN" (from base_file_name) on
  // channel 7; the catalogue system owns it, so an absent one is reported
  // by its name and ends the program. It stays open until the program
  // closes it.
  void open_supplies_file();

  // Valid: seven characters "0" to "9", group 1 to 3, subgroup and item
  // within the group's dimensions. Sets entry_error; a refusal rings the bell.
  void check_supply_code();
  void check_supply_code_group1();
  void check_supply_code_group2();
  void check_supply_code_group3();
  void accept_supply_code();
  void reject_supply_code();

  // supply_slot of code_to_locate (a code check_supply_code accepted), its
  // record read into `supply`; entry_error 1 when the record is free: status
  // 255, or beyond the end of the catalogue.
  void find_supply_slot();
  // check_supply_code on `code` and, when it is accepted, find_supply_slot
  // on it; false, with nothing located, when it is refused.
  bool check_and_locate(std::string_view code);

  // ---- For the readers that walk the catalogue ----
  // c1 x c2 + c3 x c4 + c5 x c6.
  long total_slots() const;
  // The slots of group "1", "2" or "3": false for any other character.
  bool group_slots(char group, long& first, long& last) const;
  // The slots of the subgroup that holds `slot`: false for a slot outside
  // the three groups.
  bool subgroup_slots(long slot, long& first, long& last) const;
  // The records the catalogue file holds now.
  long records_in_catalogue();
  // The slots a walk over the catalogue takes: total_slots(), but never
  // past the records the file holds.
  long slots_held();
  // Reads record `slot` into `supply`; true when it is free. `present` is
  // records_in_catalogue(), taken once for a walk.
  bool read_supply_slot(long slot, long present);
  // The records of the slots from `first` on, as many as `block` holds, in
  // one read (a walk over the whole catalogue).
  void read_supply_slots(long first, std::vector<rec::SupplyRecord>& block);
  // A record read for `slot` is free: status 255, or beyond the records
  // the catalogue holds (a read there gives zero bytes, which would pass for
  // a supply in use without a code).
  static bool is_free_slot(const rec::SupplyRecord& record, long slot, long present);

 private:
  long dimension(int n) const;  // c1..c6
  void check_group_bounds(long subgroups, long items);
  common::CommonRoutines& r_;
};

}  // namespace kits
