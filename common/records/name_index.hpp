// The entries of the name index files: work files rebuilt from their source
// file and sorted by the sort kit. Every entry ends in a 2-byte integer that
// is always 1 (the sort's selection drops entries holding 0 there).
#pragma once
#include "common/records/record.hpp"

namespace rec {

inline constexpr std::int16_t index_entry_mark = 1;

// Index "102": one entry per supply of the catalogue, by description.
struct SupplyNameIndexRecord : RecordBytes<54> {
  static constexpr Text description{0, 45};
  static constexpr Text supply_code{45, 7};
  static constexpr I16 entry_mark{52};
  static_assert(tiles(size, description, supply_code, entry_mark));
};

// Index "090": one entry per supplier in use, by short name.
struct SupplierNameIndexRecord : RecordBytes<34> {
  static constexpr Text short_name{0, 30};
  static constexpr I16 supplier_number{30};
  static constexpr I16 entry_mark{32};
  static_assert(tiles(size, short_name, supplier_number, entry_mark));
};

// Index "085": one entry per supply of the catalogue, by group and subgroup
// and, within a subgroup, by description; the slot is a 2-byte integer.
struct SupplyGroupIndexRecord : RecordBytes<52> {
  static constexpr Text group_key{0, 3};
  static constexpr Text description{3, 45};
  static constexpr I16 slot{48};
  static constexpr I16 entry_mark{50};
  static_assert(tiles(size, group_key, description, slot, entry_mark));
};

// The highest slot the 2-byte slot of an index entry holds.
inline constexpr long highest_index_slot = 32767;

// Index "084": one entry per supplier in use, by the name of its purchasing
// data, for the supplier directories.
struct SupplierDirectoryIndexRecord : RecordBytes<44> {
  static constexpr Text name{0, 40};
  static constexpr I16 supplier_number{40};
  static constexpr I16 entry_mark{42};
  static_assert(tiles(size, name, supplier_number, entry_mark));
};

}  // namespace rec
