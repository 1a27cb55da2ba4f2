// The reader of a slot's three records: a walk in slot order and a walk by
// subgroup read them in blocks and must give, slot by slot, exactly what one
// read per record gives (past the end of a file too), and a new walk must
// see what another clerk wrote since the last one.
#include "kits/catalogue/supply_slot_reader.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/records/channels.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

namespace {

using kits::SupplySlotReader;

// 300 tender lines (more than two blocks), a catalogue of 310 records and an
// inventory of 290 (shorter than the tender: its last slots read as zeros).
// The catalogue's groups: two subgroups of 140 (more than a block each), one
// of 20 and one of 10 (slots 301 to 310, past the tender lines).
struct SlotFiles {
  static constexpr long lines = 300, supplies = 310, stock = 290;
  testing_support::TestRig rig;
  common::CommonRoutines r{rig.platform};
  fixture::DataFolder data{rig.dir.path(), fixture::company_file_names("C:", "001")};

  static rec::TenderLineRecord line_of(long slot, double shift = 0) {
    auto line = rec::TenderLineRecord::empty();
    line.set(line.requested_quantity, static_cast<double>(slot) + shift);
    for (int p = 1; p <= 5; ++p) line.set(line.quoted_price, p, static_cast<double>(slot * 10 + p));
    return line;
  }

  SlotFiles() {
    r.shared.group_dimensions = {2, 140, 1, 20, 1, 10};
    std::vector<rec::TenderLineRecord> ls;
    for (long s = 1; s <= lines; ++s) ls.push_back(line_of(s));
    std::vector<rec::SupplyRecord> cs;
    for (long s = 1; s <= supplies; ++s) {
      rec::SupplyRecord c{};
      c.set(c.supply_code, std::to_string(1000000 + s));
      c.set(c.description, "INSUMO " + std::to_string(s));
      cs.push_back(c);
    }
    std::vector<rec::InventoryRecord> is;
    for (long s = 1; s <= stock; ++s) {
      rec::InventoryRecord i{};
      i.set(i.last_cost, static_cast<double>(s) / 4);
      is.push_back(i);
    }
    data.tender_lines(ls).catalogue(cs).inventory(is);
    const auto& names = data.names();
    r.open_file<rec::TenderLineRecord>(rec::channel::tender_lines, names.purchasing_file("COC"));
    r.open_file<rec::SupplyRecord>(rec::channel::catalogue, names.catalogue_file());
    r.open_file<rec::InventoryRecord>(rec::channel::inventory, names.inventory_file());
  }

  // Another copy of the system rewriting one tender line in place.
  void write_line_elsewhere(long slot, const rec::TenderLineRecord& l) {
    std::fstream io(rig.path("COC001.ZOT"), std::ios::in | std::ios::out | std::ios::binary);
    io.seekp((slot - 1) * static_cast<long>(rec::TenderLineRecord::size));
    io.write(reinterpret_cast<const char*>(l.data()), static_cast<std::streamsize>(rec::TenderLineRecord::size));
  }
};

TEST(SupplySlotReader, AWalkInBlocksReadsWhatOneReadPerRecordReads) {
  constexpr long by_subgroup = -1;
  struct Case {
    const char* name;
    long walk_last;  // 0: no walk; by_subgroup: a walk by subgroup
    std::vector<long> slots;
  };
  const std::vector<Case> cases = {
      {"every slot of a walk, across block ends", 300, {}},
      {"a walk that ends inside a block, then slots past its end", 130, {1, 2, 127, 128, 129, 130, 131, 300, 305}},
      {"sparse slots, the inventory past its end", 300, {5, 140, 141, 289, 290, 291, 299, 300}},
      {"slots out of order inside a walk", 300, {200, 3, 129, 128, 250}},
      {"no walk", 0, {1, 128, 129, 300}},
      // Subgroups 1-140, 141-280, 281-300 and 301-310; each of the first
      // two spans a block end (128 and 268).
      {"by subgroup: each subgroup's slots out of order, across its block end",
       by_subgroup,
       {7, 140, 1, 129, 128, 60, 141, 280, 268, 269, 142, 267}},
      {"by subgroup: a subgroup left and entered again, and its neighbour's ends",
       by_subgroup,
       {140, 141, 139, 281, 280, 300, 1, 130}},
      {"by subgroup: the last subgroups, past the tender lines and the inventory",
       by_subgroup,
       {295, 289, 290, 291, 310, 301, 305, 300}},
      {"by subgroup: a slot outside the groups", by_subgroup, {5, 311, 6, 400}},
  };
  for (const auto& c : cases) {
    SlotFiles f;
    kits::SupplySlotReader walk{f.r}, single{f.r};
    std::vector<long> slots = c.slots;
    if (slots.empty())
      for (long s = 1; s <= c.walk_last; ++s) slots.push_back(s);
    if (c.walk_last == by_subgroup) walk.start_subgroup_walk();
    else if (c.walk_last > 0) walk.start_slot_walk(c.walk_last);
    for (long s : slots) {
      walk.read_tender_line(s);
      walk.read_supply(s);
      walk.read_inventory(s);
      single.read_tender_line(s);
      single.read_supply(s);
      single.read_inventory(s);
      ASSERT_EQ(walk.tender_line.bytes, single.tender_line.bytes) << c.name << " slot " << s;
      ASSERT_EQ(walk.supply.bytes, single.supply.bytes) << c.name << " slot " << s;
      ASSERT_EQ(walk.inventory().bytes, single.inventory().bytes) << c.name << " slot " << s;
    }
    // The check above compares like with like: the files hold what was built.
    single.read_inventory(291);
    EXPECT_EQ(single.inventory().get(rec::InventoryRecord::last_cost), 0) << c.name;
    single.read_tender_line(42);
    EXPECT_EQ(single.tender_line.get(single.tender_line.requested_quantity), 42) << c.name;
  }
}

TEST(SupplySlotReader, EveryWalkReadsTheFilesAfresh) {
  SlotFiles f;
  kits::SupplySlotReader reader{f.r};
  reader.start_slot_walk(SlotFiles::lines);
  reader.read_tender_line(1);
  reader.read_tender_line(2);
  EXPECT_EQ(reader.tender_line.get(reader.tender_line.requested_quantity), 2);

  // Another clerk changes line 2 (and line 200, of a block not read yet).
  f.write_line_elsewhere(2, SlotFiles::line_of(2, 0.5));
  f.write_line_elsewhere(200, SlotFiles::line_of(200, 0.5));
  reader.read_tender_line(200);
  EXPECT_EQ(reader.tender_line.get(reader.tender_line.requested_quantity), 200.5);

  // The next walk (the next list) shows the change.
  reader.start_slot_walk(SlotFiles::lines);
  reader.read_tender_line(2);
  EXPECT_EQ(reader.tender_line.get(reader.tender_line.requested_quantity), 2.5);

  // So does a read after the walk.
  f.write_line_elsewhere(3, SlotFiles::line_of(3, 0.25));
  reader.end_slot_walk();
  reader.read_tender_line(3);
  EXPECT_EQ(reader.tender_line.get(reader.tender_line.requested_quantity), 3.25);

  // A walk by subgroup after a walk in slot order, and after another walk
  // by subgroup in the same subgroup.
  reader.start_slot_walk(SlotFiles::lines);
  reader.read_tender_line(4);
  f.write_line_elsewhere(4, SlotFiles::line_of(4, 0.75));
  reader.start_subgroup_walk();
  reader.read_tender_line(4);
  EXPECT_EQ(reader.tender_line.get(reader.tender_line.requested_quantity), 4.75);
  f.write_line_elsewhere(5, SlotFiles::line_of(5, 0.75));
  reader.start_subgroup_walk();
  reader.read_tender_line(5);
  EXPECT_EQ(reader.tender_line.get(reader.tender_line.requested_quantity), 5.75);
}

}  // namespace
