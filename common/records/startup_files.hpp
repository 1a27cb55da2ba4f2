// The small files of the suite that the start-up program and the file
// creation read or write, each used at record 1.
#pragma once
#include "common/records/channels.hpp"
#include "common/records/record.hpp"

namespace rec {

// SISTEMA.KLN: "0" while the system runs, "1" after the user left it through the menu.
struct StartFlagRecord : RecordBytes<1> {
  static constexpr Text start_flag{0, 1};
  static_assert(tiles(size, start_flag));
};

// FECHARG.KLN: the saved date, written outside the system.
struct SavedDateRecord : RecordBytes<13> {
  static constexpr Text saved_date{0, 6};
  static constexpr Text saved_day{6, 2};
  static constexpr Text saved_month{8, 3};
  static constexpr Text saved_year{11, 2};
  static_assert(tiles(size, saved_date, saved_day, saved_month, saved_year));
};

// TORVAL.ZOT: nine file names of the inventory system, entry n at 12 x (n - 1).
struct InventoryFileListRecord : RecordBytes<108> {
  static constexpr Array<Text> file_names{{0, 12}, 9};
  static_assert(tiles(size, file_names));
};

// TORVAL.KLN: six file names of the supplies-catalogue system.
struct SupplyFileListRecord : RecordBytes<72> {
  static constexpr Array<Text> file_names{{0, 12}, 6};
  static_assert(tiles(size, file_names));
};

// The catalogue control file (entry 5 of TORVAL.KLN), record 1.
struct CatalogueControlRecord : RecordBytes<512> {
  static constexpr Text catalogue_title{0, 35};
  static constexpr I16 group1_subgroups{35};
  static constexpr I16 group1_items{37};
  static constexpr I16 group2_subgroups{39};
  static constexpr I16 group2_items{41};
  static constexpr I16 group3_subgroups{43};
  static constexpr I16 group3_items{45};
  static constexpr Array<I16> extra_dimensions{{47}, 6};
  // Further fields of the catalogue system, not read.
  static constexpr Text further_1{59, 4}, further_2{63, 192}, further_3{255, 4}, further_4{259, 4}, further_5{263, 4},
      further_6{267, 4}, further_7{271, 2}, further_8{273, 2}, further_9{275, 2}, further_10{277, 6},
      further_11{283, 1}, further_12{284, 1}, further_13{285, 9}, further_14{294, 1}, further_15{295, 18},
      further_16{313, 4}, further_17{317, 194}, further_18{511, 1};
  static_assert(tiles(size, catalogue_title, group1_subgroups, group1_items, group2_subgroups, group2_items,
                      group3_subgroups, group3_items, extra_dimensions, further_1, further_2, further_3, further_4,
                      further_5, further_6, further_7, further_8, further_9, further_10, further_11, further_12,
                      further_13, further_14, further_15, further_16, further_17, further_18));

  // The twelve integers at offsets 35 to 57, as the programs read them:
  // c1..c6 and the six extra ones. A second view over the fields above.
  static constexpr Array<I16> dimensions{{35}, 12};
  static_assert(offset_of(dimensions) == offset_of(group1_subgroups) &&
                offset_of(dimensions) + width_of(dimensions) ==
                    offset_of(extra_dimensions) + width_of(extra_dimensions));
};

// The GTE file: drive + "GTE" + company code + ".ZOT".
struct GteRecord : RecordBytes<4> {
  static constexpr Text gte_text{0, 4};
  static_assert(tiles(size, gte_text));
};

// TOVCRT.GRL: the screen style and the one-character flags.
struct ScreenStyleRecord : RecordBytes<104> {
  static constexpr Text style_code{0, 2};
  static constexpr Text flag_slots{2, 102};
  static_assert(tiles(size, style_code, flag_slots));
  // The whole record as the flag routines see it: one 104-character field,
  // and its characters by position 1 to 104.
  static constexpr Text flag_record{0, 104};
  static constexpr Array<Text> flag_positions{{0, 1}, 104};
};

}  // namespace rec
