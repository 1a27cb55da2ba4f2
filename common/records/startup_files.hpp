// The small files of the suite that the start-up program and the file
// creation read or write, each used at record 1.
#pragma once
#include "common/records/record.hpp"

namespace rec {

// SISTEMA.KLN: "0" while the system runs, "1" after the user left it through the menu.
struct StartFlagRecord : RecordBytes<1> {
  struct F {
    static constexpr FieldSpec start_flag{0, 1};
  };
  static constexpr std::array layout{F::start_flag};
  static_assert(tiles(layout, size));
  std::string start_flag() const { return text(F::start_flag); }
  void set_start_flag(std::string_view v) { set_text(F::start_flag, v); }
};

// FECHARG.KLN: the saved date, written outside the system.
struct SavedDateRecord : RecordBytes<13> {
  struct F {
    static constexpr FieldSpec saved_date{0, 6};
    static constexpr FieldSpec saved_day{6, 2};
    static constexpr FieldSpec saved_month{8, 3};
    static constexpr FieldSpec saved_year{11, 2};
  };
  static constexpr std::array layout{F::saved_date, F::saved_day, F::saved_month, F::saved_year};
  static_assert(tiles(layout, size));
  std::string saved_date() const { return text(F::saved_date); }
  std::string saved_day() const { return text(F::saved_day); }
  std::string saved_month() const { return text(F::saved_month); }
  std::string saved_year() const { return text(F::saved_year); }
};

// TORVAL.ZOT: nine file names of the inventory system, 12 characters each.
struct InventoryFileListRecord : RecordBytes<108> {
  struct F {
    static constexpr FieldSpec file_names{0, 108};
  };
  static constexpr std::array layout{F::file_names};
  static_assert(tiles(layout, size));
  static constexpr FieldSpec entry_field(int n) { return FieldSpec{12 * static_cast<std::size_t>(n - 1), 12}; }
  // Entry n, 1 to 9.
  std::string entry(int n) const { return text(entry_field(n)); }
  void set_entry(int n, std::string_view v) { set_text(entry_field(n), v); }
};

// TORVAL.KLN: six file names of the supplies-catalogue system.
struct SupplyFileListRecord : RecordBytes<72> {
  struct F {
    static constexpr FieldSpec file_names{0, 72};
  };
  static constexpr std::array layout{F::file_names};
  static_assert(tiles(layout, size));
  static constexpr FieldSpec entry_field(int n) { return FieldSpec{12 * static_cast<std::size_t>(n - 1), 12}; }
  // Entry n, 1 to 6.
  std::string entry(int n) const { return text(entry_field(n)); }
  void set_entry(int n, std::string_view v) { set_text(entry_field(n), v); }
};

// The catalogue control file (entry 5 of TORVAL.KLN), record 1.
struct CatalogueControlRecord : RecordBytes<512> {
  struct F {
    static constexpr FieldSpec catalogue_title{0, 35};
    static constexpr FieldSpec group1_subgroups{35, 2};
    static constexpr FieldSpec group1_items{37, 2};
    static constexpr FieldSpec group2_subgroups{39, 2};
    static constexpr FieldSpec group2_items{41, 2};
    static constexpr FieldSpec group3_subgroups{43, 2};
    static constexpr FieldSpec group3_items{45, 2};
    static constexpr FieldSpec extra_dimensions{47, 12};
    // Further fields of the catalogue system, not read.
    static constexpr FieldSpec further_1{59, 4}, further_2{63, 192}, further_3{255, 4}, further_4{259, 4},
        further_5{263, 4}, further_6{267, 4}, further_7{271, 2}, further_8{273, 2}, further_9{275, 2},
        further_10{277, 6}, further_11{283, 1}, further_12{284, 1}, further_13{285, 9}, further_14{294, 1},
        further_15{295, 18}, further_16{313, 4}, further_17{317, 194}, further_18{511, 1};
  };
  static constexpr std::array layout{
      F::catalogue_title, F::group1_subgroups, F::group1_items, F::group2_subgroups, F::group2_items,
      F::group3_subgroups, F::group3_items, F::extra_dimensions, F::further_1, F::further_2, F::further_3,
      F::further_4, F::further_5, F::further_6, F::further_7, F::further_8, F::further_9, F::further_10,
      F::further_11, F::further_12, F::further_13, F::further_14, F::further_15, F::further_16, F::further_17,
      F::further_18};
  static_assert(tiles(layout, size));
  // The twelve integers at offsets 35 to 57: c1..c6 and the six extra ones.
  std::int16_t dimension(int n) const { return i16(FieldSpec{35 + 2 * static_cast<std::size_t>(n - 1), 2}); }
  void set_dimension(int n, std::int16_t v) { set_i16(FieldSpec{35 + 2 * static_cast<std::size_t>(n - 1), 2}, v); }
};

// The GTE file: drive + "GTE" + company code + ".ZOT".
struct GteRecord : RecordBytes<4> {
  struct F {
    static constexpr FieldSpec gte_text{0, 4};
  };
  static constexpr std::array layout{F::gte_text};
  static_assert(tiles(layout, size));
  std::string gte_text() const { return text(F::gte_text); }
};

// TOVCRT.GRL: the screen style and the one-character flags.
struct ScreenStyleRecord : RecordBytes<104> {
  struct F {
    static constexpr FieldSpec style_code{0, 2};
    static constexpr FieldSpec flag_slots{2, 102};
  };
  static constexpr std::array layout{F::style_code, F::flag_slots};
  static_assert(tiles(layout, size));
  std::string style_code() const { return text(F::style_code); }
};

}  // namespace rec
