// The award rule over a tender of 10,000 requested supplies with five
// positions, beside a plain read of the same tender lines and a plain read
// of the three records the award reads per supply. Headless platform, files
// in the system's temporary folder. Prints figures only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench/headless_runs.hpp"
#include "common/records/channels.hpp"
#include "kits/tender/award_rule.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long supplies = 10000;

double median_ms(const std::function<void()>& work, int runs = 9) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

void build_tender(fixture::DataFolder& data) {
  std::vector<rec::TenderLineRecord> lines;
  std::vector<rec::SupplyRecord> catalogue;
  std::vector<rec::InventoryRecord> inventory;
  for (long s = 1; s <= supplies; ++s) {
    auto line = rec::TenderLineRecord::empty();
    line.set(line.requested_quantity, 1.0 + static_cast<double>(s % 40));
    for (int p = 1; p <= 5; ++p) line.set(line.quoted_price, p, static_cast<double>((s * 7 + p * 13) % 997) / 4.0);
    lines.push_back(line);
    rec::SupplyRecord supply{};
    supply.set(supply.supply_code, "1010001");
    catalogue.push_back(supply);
    rec::InventoryRecord stock{};
    stock.set(stock.last_cost, static_cast<double>(s % 500) / 3.0);
    inventory.push_back(stock);
  }
  data.tender_lines(lines).catalogue(catalogue).inventory(inventory);
}

}  // namespace

int main() {
  const fs::path folder = bench::scratch_folder("award");
  fixture::DataFolder data{folder, fixture::company_file_names("C:", "001")};
  build_tender(data);

  fixture::HeadlessPlatform machine{folder};
  common::CommonRoutines r{machine.platform};
  const auto& names = data.names();
  r.open_file<rec::TenderLineRecord>(rec::channel::tender_lines, names.purchasing_file("COC"));
  r.open_file<rec::SupplyRecord>(rec::channel::catalogue, names.catalogue_file());
  r.open_file<rec::InventoryRecord>(rec::channel::inventory, names.inventory_file());

  rec::TenderLineRecord line;
  double quantity_sum = 0;
  const double plain = median_ms([&] {
    for (long s = 1; s <= supplies; ++s) {
      r.get_record(rec::channel::tender_lines, s, line);
      quantity_sum += line.get(line.requested_quantity);
    }
  });

  kits::SupplySlotReader reader{r};
  const double three = median_ms([&] {
    for (long s = 1; s <= supplies; ++s) {
      reader.read_tender_line(s);
      reader.read_supply(s);
      reader.read_inventory(s);
    }
  });

  kits::AwardRule award{r};
  award.tender_supplier_count = 5;
  // The award in slot order, reads included, with the slot walk's block
  // reads or a record a statement; its winners counted.
  const auto award_in_slot_order = [&](bool block_reads, int& winners) {
    award.clear_award_values();
    if (block_reads) award.records.start_slot_walk(supplies);
    winners = 0;
    for (long s = 1; s <= supplies; ++s) {
      award.supply_slot = s;
      if (!award.pick_lowest_quote()) continue;
      award.add_quotes_to_supplier_totals();
      if (award.best_position != 0) ++winners;
    }
    if (block_reads) award.records.end_slot_walk();
  };
  int winners = 0;
  const double awarded = median_ms([&] { award_in_slot_order(false, winners); });
  const auto lowest = award.pick_lowest_total(award.all_quotation_totals);

  // The walk of the queries: slot order, each file read in blocks of
  // consecutive records (each block held whole for its read), the blocks
  // dropped at the start of every walk. Beside it, the tender lines alone
  // read the same way.
  const double plain_blocks = median_ms([&] {
    reader.start_slot_walk(supplies);
    for (long s = 1; s <= supplies; ++s) {
      reader.read_tender_line(s);
      quantity_sum += reader.tender_line.get(reader.tender_line.requested_quantity);
    }
    reader.end_slot_walk();
  });
  int walk_winners = 0;
  const double awarded_blocks = median_ms([&] { award_in_slot_order(true, walk_winners); });
  const auto walk_lowest = award.pick_lowest_total(award.all_quotation_totals);

  // The walk by name (index 085): the catalogue as 50 subgroups of 200, the
  // subgroups one after the other and the slots of each in an order of
  // their own, read a record a statement and as the subgroup walk reads them.
  r.shared.group_dimensions = {supplies / 200, 200, 0, 0, 0, 0};
  std::vector<long> by_name;
  for (long first = 1; first <= supplies; first += 200)
    for (long i = 0; i < 200; ++i) by_name.push_back(first + (i * 73) % 200);
  const auto award_by_name = [&](bool subgroup_walk) {
    award.clear_award_values();
    if (subgroup_walk) award.records.start_subgroup_walk();
    for (long s : by_name) {
      award.supply_slot = s;
      if (award.pick_lowest_quote()) award.add_quotes_to_supplier_totals();
    }
    award.records.end_slot_walk();
  };
  const double awarded_by_name = median_ms([&] { award_by_name(false); });
  const double awarded_by_subgroup = median_ms([&] { award_by_name(true); });

  // The rule alone, on records already in memory: what the award adds to
  // the reads.
  std::vector<rec::TenderLineRecord> lines(supplies);
  std::vector<rec::InventoryRecord> stock(supplies);
  for (long s = 1; s <= supplies; ++s) {
    r.get_record(rec::channel::tender_lines, s, lines[static_cast<std::size_t>(s - 1)]);
    r.get_record(rec::channel::inventory, s, stock[static_cast<std::size_t>(s - 1)]);
  }
  const double rule_alone = median_ms([&] {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      award.records.tender_line = lines[i];
      award.records.take_inventory(stock[i]);
      award.award_quotes();
      award.add_quotes_to_supplier_totals();
    }
  });

  // The same reads when the program has each file to itself, so the
  // platform takes no per-record hold: the share of the holds.
  for (int ch : {rec::channel::tender_lines, rec::channel::catalogue, rec::channel::inventory})
    (void)machine.files.lock_file(ch);
  const double plain_sole = median_ms([&] {
    for (long s = 1; s <= supplies; ++s) r.get_record(rec::channel::tender_lines, s, line);
  });
  const double awarded_sole = median_ms([&] {
    for (long s = 1; s <= supplies; ++s) {
      award.supply_slot = s;
      if (award.pick_lowest_quote()) award.add_quotes_to_supplier_totals();
    }
  });

  std::printf("award over %ld requested supplies, 5 positions (median of 9 runs)\n", supplies);
  std::printf("  plain read of the tender lines:                      %7.2f ms\n", plain);
  std::printf("  plain read of tender line, catalogue and inventory:  %7.2f ms\n", three);
  std::printf("  award, reads included (+ all-quotation totals):      %7.2f ms  (%d winners, lowest total at %d)\n",
              awarded, winners, lowest.position);
  std::printf("  in slot order with block reads (%ld records a block, as the queries walk):\n",
              kits::SupplySlotReader::block_records);
  std::printf("    plain read of the tender lines:                    %7.2f ms\n", plain_blocks);
  std::printf("    award, reads included (+ all-quotation totals):    %7.2f ms  (%d winners, lowest total at %d)\n",
              awarded_blocks, walk_winners, walk_lowest.position);
  std::printf("  in the order of a walk by name (50 subgroups of 200, each in an order of its own):\n");
  std::printf("    award, a record a statement:                       %7.2f ms\n", awarded_by_name);
  std::printf("    award, the subgroup walk (blocks of the subgroup): %7.2f ms\n", awarded_by_subgroup);
  std::printf("  the rule alone, on records in memory:                %7.2f ms\n", rule_alone);
  std::printf("  files held for sole use (no per-record holds): plain read %.2f ms, award %.2f ms\n", plain_sole,
              awarded_sole);
  std::error_code ec;
  fs::remove_all(folder, ec);
  return quantity_sum > 0 ? 0 : 0;  // the sum keeps the plain read from being optimised away
}
