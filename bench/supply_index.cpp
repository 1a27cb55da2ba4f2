// The supply name index over a catalogue of 30,000 supplies, on the headless
// console: a plain sequential read of the catalogue, the build of index
// "102" from it, its sort, the same for the supply group index "085" of the
// reports, and in XEBUMA the time from the F8 key to the
// search field painted and from the search text to the first page of the
// list painted (first search of the run, which builds the index, and a later
// one). Prints figures only.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/descriptions.hpp"
#include "common/records/channels.hpp"
#include "entry/xebuma.hpp"
#include "kits/catalogue/name_index.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "platform/cp437.hpp"
#include "platform/headless.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 5 subgroups of 6001 items: 30,005 slots, 30,000 supplies and 5 titles.
constexpr std::array<int, 6> dims{5, 6001, 0, 0, 0, 0};
// An odd count, so median() takes a true middle value: index 7 / 2 = 3 of the sorted seven.
constexpr int runs = 7;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Works on a copy, so the caller's figures keep their run order. An even count gives the upper of
// the two middle values, an empty list gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void prepare(common::CommonRoutines& r) {
  fixture::start_state(
      r.shared, {.base_file_name = "C:INV007.ZOT", .day = "26", .month = "Dic", .year = "2026", .work_date = "261226"});
  for (std::size_t i = 0; i < 6; ++i) r.shared.group_dimensions[i] = static_cast<float>(dims[i]);
}

// The moments the screen was brought to the display, and what it showed.
struct Moments {
  enum What { other, key_prompt, search_field, list };
  std::vector<std::pair<What, Clock::time_point>> seen;
  static What what(const pc::Screen& s) {
    const std::string row23 = pc::row_text(s, 23, 2, 30);
    if (pc::row_text(s, 6, 11, 1) == "┌" &&
        (row23.rfind(" <CR> para continuar", 0) == 0 || row23.rfind(" Fin de archivo", 0) == 0 ||
         row23.rfind(" No encontr", 0) == 0))
      return list;
    if (row23.rfind(" Nombre del insumo a buscar", 0) == 0) return search_field;
    if (row23.rfind(" Indique 1010000", 0) == 0) return key_prompt;
    return other;
  }
  // From the first screen of kind `from` after the n-th `from` to the next of kind `to`.
  double between(What from, What to, int nth) const {
    int count = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (seen[i].first != from || ++count != nth) continue;
      for (std::size_t j = i + 1; j < seen.size(); ++j)
        if (seen[j].first == to)
          return std::chrono::duration<double, std::milli>(seen[j].second - seen[i].second).count();
    }
    return -1;
  }
};

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("compras-bench-supply-index-" + std::to_string(::getpid()));
  {
    fixture::DataFolder data{folder, fixture::company_file_names("C:", "007")};
    fixture::CatalogueSlots slots(dims);
    std::mt19937 rng(20261226);
    for (int s = 1; s <= dims[0]; ++s) {
      slots.title(1, s, "SUBGRUPO " + std::to_string(s));
      for (int i = 2; i <= dims[1]; ++i) slots.supply(slots.code_of(1, s, i), bench::supply_description(rng));
    }
    data.catalogue(slots.records());
  }
  std::printf("supply name index \"102\": catalogue of 30,005 slots (30,000 supplies, 5 titles), %ju bytes\n",
              static_cast<std::uintmax_t>(fs::file_size(folder / "INS007.KLN")));

  std::vector<double> plain_read, block_read, build, sort, both, group_both;
  long entries = 0, group_entries = 0;
  for (int run = 0; run < runs; ++run) {
    fixture::HeadlessPlatform machine{folder};
    common::CommonRoutines r{machine.platform};
    prepare(r);
    kits::SuppliesCatalogue catalogue{r};
    catalogue.open_supplies_file();
    auto t0 = Clock::now();
    const long present = catalogue.records_in_catalogue();
    long in_use = 0;
    for (long slot = 1; slot <= catalogue.total_slots(); ++slot) in_use += !catalogue.read_supply_slot(slot, present);
    plain_read.push_back(ms_since(t0));
    t0 = Clock::now();
    std::vector<rec::SupplyRecord> block(512);
    for (long first = 1; first <= catalogue.total_slots(); first += 512) catalogue.read_supply_slots(first, block);
    block_read.push_back(ms_since(t0));

    kits::NameIndex index{r, kits::NameIndexKind::supply_name};
    t0 = Clock::now();
    index.build_index();
    build.push_back(ms_since(t0));
    const auto t1 = Clock::now();
    index.sort_index();
    sort.push_back(ms_since(t1));
    both.push_back(ms_since(t0));
    entries = index.index_count;
    if (in_use != 30005 || index.sort_status != 0)
      std::printf("  unexpected: %ld in use, sort status %d\n", in_use, index.sort_status);

    kits::NameIndex group_index{r, kits::NameIndexKind::supply_group};
    t0 = Clock::now();
    group_index.build_index();
    group_index.sort_index();
    group_both.push_back(ms_since(t0));
    group_entries = group_index.entries_written;
  }
  std::printf(
      "  plain sequential read of the catalogue: median %.1f ms record by record, %.1f ms in blocks of 512 "
      "records (as the build reads it)\n",
      median(plain_read), median(block_read));
  std::printf(
      "  build (read + %ld entries written): median %.1f ms; sort: median %.1f ms; build + sort: median "
      "%.1f ms, best %.1f ms of %d runs (target < 100 ms)\n",
      entries, median(build), median(sort), median(both), *std::min_element(both.begin(), both.end()), runs);
  std::printf("  supply group index \"085\", build + sort (%ld entries): median %.1f ms, best %.1f ms of %d runs\n",
              group_entries, median(group_both), *std::min_element(group_both.begin(), group_both.end()), runs);

  // XEBUMA: F8, Enter (every entry), C at the first page wait; again; then a
  // text found nowhere, which reads the whole index; Esc.
  std::vector<double> field_first, list_first, field_later, list_later, whole_index;
  for (int run = 0; run < runs; ++run) {
    fixture::HeadlessPlatform machine{folder};
    Moments moments;
    machine.keys.on_present = [&](const pc::Screen& s) { moments.seen.emplace_back(Moments::what(s), Clock::now()); };
    entry::Xebuma program(machine.platform);
    prepare(program);
    machine.keys.type("{F8}{Enter}C{F8}{Enter}C{F8}QQQ{Enter}x{Esc}");
    try {
      program.run();
    } catch (const pc::ProgramExit&) {
    } catch (const pc::KeyScriptExhausted&) {
      std::printf("  XEBUMA waited for a key the script did not have\n");
    }
    field_first.push_back(moments.between(Moments::key_prompt, Moments::search_field, 1));
    list_first.push_back(moments.between(Moments::search_field, Moments::list, 1));
    field_later.push_back(moments.between(Moments::key_prompt, Moments::search_field, 2));
    list_later.push_back(moments.between(Moments::search_field, Moments::list, 2));
    whole_index.push_back(moments.between(Moments::search_field, Moments::list, 3));
  }
  std::printf("  XEBUMA, F8 to the search field painted: median %.0f us (first search), %.0f us (later)\n",
              1000 * median(field_first), 1000 * median(field_later));
  std::printf(
      "  XEBUMA, Enter to the first page painted: median %.1f ms (first search: build + sort), %.2f ms "
      "(later: index ready); a text found nowhere (all 30,000 entries read): %.1f ms (target < 50 ms)\n",
      median(list_first), median(list_later), median(whole_index));

  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
