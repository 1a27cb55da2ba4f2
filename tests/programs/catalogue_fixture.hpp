// A run over a small supplies catalogue of company 007 on drive C: (base
// name C:INV007.ZOT, catalogue C:INS007.KLN, index C:102007.ZOT): the
// catalogue built slot by slot with the fixture builder, and common
// routines whose shared state carries the base name and the dimensions.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/records/supply.hpp"
#include "common/routines.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

namespace catalogue_fixture {

inline constexpr const char* base_name = "C:INV007.ZOT";
inline constexpr const char* catalogue_file = "INS007.KLN";
inline constexpr const char* index_file = "102007.ZOT";

struct CatalogueRun {
  explicit CatalogueRun(const std::array<int, 6>& dims) : dimensions(dims), slots(dims) {}

  // The catalogue as it stands in `slots`, the first `records` of it (all
  // of it when negative).
  void write_catalogue(long records = -1) {
    std::vector<rec::SupplyRecord> all = slots.records();
    if (records >= 0) all.resize(static_cast<std::size_t>(records));
    data.catalogue(all);
  }
  // The shared state a program of this company receives.
  void prepare(common::CommonRoutines& r) const {
    fixture::start_state(
        r.shared, {.base_file_name = base_name, .day = "26", .month = "Dic", .year = "2026", .work_date = "261226"});
    for (std::size_t i = 0; i < 6; ++i) r.shared.group_dimensions[i] = static_cast<float>(dimensions[i]);
  }
  rec::SupplyRecord stored(std::string_view code) const {
    const auto file = rig.read_file(catalogue_file);
    rec::SupplyRecord r;
    const auto at = static_cast<std::size_t>(slots.slot_of(code) - 1) * rec::SupplyRecord::size;
    if (file.size() >= at + rec::SupplyRecord::size)
      std::copy_n(file.begin() + static_cast<long>(at), r.size, r.bytes.begin());
    return r;
  }

  std::array<int, 6> dimensions;
  testing_support::TestRig rig;
  fixture::DataFolder data{rig.dir.path(), fixture::company_file_names("C:", "007")};
  fixture::CatalogueSlots slots;
};

}  // namespace catalogue_fixture
