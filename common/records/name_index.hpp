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

}  // namespace rec

namespace rec {

// Index "084": one entry per supplier in use, by the name of its purchasing
// data, for the supplier directories.
struct SupplierDirectoryIndexRecord : RecordBytes<44> {
  static constexpr Text name{0, 40};
  static constexpr I16 supplier_number{40};
  static constexpr I16 entry_mark{42};
  static_assert(tiles(size, name, supplier_number, entry_mark));
};

}  // namespace rec
