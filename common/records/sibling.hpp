// The sibling inventory system's files that the system keeps open from
// start-up on (channels 4, 9, 12, 13, 14) and the four that only the file
// creation opens. Every byte the system does not name belongs to the sibling
// system and is written back as read.
#pragma once
#include "common/records/record.hpp"

namespace rec {

namespace channel {
inline constexpr int company = 4;
inline constexpr int inventory = 9;
inline constexpr int sibling_7 = 12;
inline constexpr int sibling_8 = 13;
inline constexpr int supplier_list = 14;
}  // namespace channel

struct CompanyRecord : RecordBytes<535> {
  struct F {
    static constexpr FieldSpec reserved_a{0, 2}, reserved_b{2, 2}, reserved_c{4, 2}, reserved_d{6, 2};
    static constexpr FieldSpec access_key{8, 4};
    static constexpr FieldSpec company_name{12, 30};
    static constexpr FieldSpec reserved_e{42, 6}, reserved_f{48, 4}, reserved_g{52, 80}, reserved_h{132, 75},
        reserved_i{207, 8}, reserved_j{215, 192};
    static constexpr FieldSpec iva_rates{407, 12};
    static constexpr FieldSpec exchange_rate{419, 8};
    static constexpr FieldSpec reserved_k{427, 57}, reserved_l{484, 2}, reserved_m{486, 24}, reserved_n{510, 4},
        reserved_o{514, 5}, reserved_p{519, 2}, reserved_q{521, 4}, reserved_r{525, 4};
    static constexpr FieldSpec supplier_count{529, 2};
    static constexpr FieldSpec max_supplier_number{531, 2};
    static constexpr FieldSpec reserved_s{533, 2};
  };
  static constexpr std::array layout{
      F::reserved_a, F::reserved_b, F::reserved_c, F::reserved_d, F::access_key, F::company_name,
      F::reserved_e, F::reserved_f, F::reserved_g, F::reserved_h, F::reserved_i, F::reserved_j,
      F::iva_rates, F::exchange_rate, F::reserved_k, F::reserved_l, F::reserved_m, F::reserved_n,
      F::reserved_o, F::reserved_p, F::reserved_q, F::reserved_r, F::supplier_count,
      F::max_supplier_number, F::reserved_s};
  static_assert(tiles(layout, size));

  std::string access_key() const { return text(F::access_key); }
  void set_access_key(std::string_view v) { set_text(F::access_key, v); }
  std::string company_name() const { return text(F::company_name); }
  void set_company_name(std::string_view v) { set_text(F::company_name, v); }
  // Rate n, 1 to 3.
  float iva_rate(int n) const { return real4(element(F::iva_rates, 4, n)); }
  void set_iva_rate(int n, float v) { set_real4(element(F::iva_rates, 4, n), v); }
  double exchange_rate() const { return real8(F::exchange_rate); }
  void set_exchange_rate(double v) { set_real8(F::exchange_rate, v); }
  std::int16_t supplier_count() const { return i16(F::supplier_count); }
  void set_supplier_count(std::int16_t v) { set_i16(F::supplier_count, v); }
  std::int16_t max_supplier_number() const { return i16(F::max_supplier_number); }
  void set_max_supplier_number(std::int16_t v) { set_i16(F::max_supplier_number, v); }
};

// Record number = supply slot. Never written by the system.
struct InventoryRecord : RecordBytes<2941> {
  struct F {
    static constexpr FieldSpec reserved_blocks{0, 2808};
    static constexpr FieldSpec unused_1{2808, 8}, unused_2{2816, 8};
    static constexpr FieldSpec last_cost{2824, 8};
    static constexpr FieldSpec unused_3{2832, 8};
    static constexpr FieldSpec last_cost_date{2840, 6};
    static constexpr FieldSpec unused_4{2846, 6}, unused_5{2852, 8}, unused_6{2860, 8};
    static constexpr FieldSpec iva_type{2868, 1};
    static constexpr FieldSpec unused_7{2869, 6}, unused_8{2875, 20}, unused_9{2895, 12}, unused_10{2907, 13},
        unused_11{2920, 6}, unused_12{2926, 15};
  };
  static constexpr std::array layout{
      F::reserved_blocks, F::unused_1, F::unused_2, F::last_cost, F::unused_3, F::last_cost_date,
      F::unused_4, F::unused_5, F::unused_6, F::iva_type, F::unused_7, F::unused_8,
      F::unused_9, F::unused_10, F::unused_11, F::unused_12};
  static_assert(tiles(layout, size));

  double last_cost() const { return real8(F::last_cost); }
  void set_last_cost(double v) { set_real8(F::last_cost, v); }
  std::string last_cost_date() const { return text(F::last_cost_date); }
  void set_last_cost_date(std::string_view v) { set_text(F::last_cost_date, v); }
  std::string iva_type() const { return text(F::iva_type); }
  void set_iva_type(std::string_view v) { set_text(F::iva_type, v); }
};

// The supplier list; record number = supplier number.
struct SupplierStatusRecord : RecordBytes<135> {
  struct F {
    static constexpr FieldSpec status{0, 1};
    static constexpr FieldSpec short_name{1, 30};
    static constexpr FieldSpec list_reserved_text{31, 6};
    static constexpr FieldSpec record_count{37, 2};
    static constexpr FieldSpec period_totals{39, 96};
  };
  static constexpr std::array layout{F::status, F::short_name, F::list_reserved_text, F::record_count,
                                     F::period_totals};
  static_assert(tiles(layout, size));

  std::uint8_t status() const { return byte(F::status); }
  void set_status(std::uint8_t v) { set_byte(F::status, v); }
  std::string short_name() const { return text(F::short_name); }
  void set_short_name(std::string_view v) { set_text(F::short_name, v); }
  void set_list_reserved_text(std::string_view v) { set_text(F::list_reserved_text, v); }
  std::int16_t record_count() const { return i16(F::record_count); }
  void set_record_count(std::int16_t v) { set_i16(F::record_count, v); }
  double period_total(int n) const { return real8(element(F::period_totals, 8, n)); }
  void zero_period_totals() {
    for (int n = 1; n <= 12; ++n) set_real8(element(F::period_totals, 8, n), 0.0);
  }
  // The record as the enlargement writes it: free, blank, zero.
  static SupplierStatusRecord empty() {
    SupplierStatusRecord r;
    r.set_status(255);
    r.set_short_name("");
    r.set_list_reserved_text("");
    r.set_record_count(0);
    r.zero_period_totals();
    return r;
  }
};

// Further sibling files: opaque, with their declared field widths.
struct SiblingFile7Record : RecordBytes<760> {
  static constexpr std::array layout{FieldSpec{0, 168}, FieldSpec{168, 192}, FieldSpec{360, 192},
                                     FieldSpec{552, 192}, FieldSpec{744, 8}, FieldSpec{752, 8}};
  static_assert(tiles(layout, size));
};
struct SiblingFile8Record : RecordBytes<699> {
  static constexpr std::array layout{
      FieldSpec{0, 1},     FieldSpec{1, 6},     FieldSpec{7, 6},     FieldSpec{13, 2},    FieldSpec{15, 80},
      FieldSpec{95, 8},    FieldSpec{103, 168}, FieldSpec{271, 192}, FieldSpec{463, 192}, FieldSpec{655, 2},
      FieldSpec{657, 13},  FieldSpec{670, 6},   FieldSpec{676, 15},  FieldSpec{691, 1},   FieldSpec{692, 3},
      FieldSpec{695, 1},   FieldSpec{696, 1},   FieldSpec{697, 2}};
  static_assert(tiles(layout, size));
};
struct SiblingFile1Record : RecordBytes<143> {
  static constexpr std::array layout{FieldSpec{0, 1}, FieldSpec{1, 30}, FieldSpec{31, 10}, FieldSpec{41, 6},
                                     FieldSpec{47, 96}};
  static_assert(tiles(layout, size));
};
struct SiblingFile2Record : RecordBytes<114> {
  static constexpr std::array layout{FieldSpec{0, 1}, FieldSpec{1, 15}, FieldSpec{16, 96}, FieldSpec{112, 2}};
  static_assert(tiles(layout, size));
};
struct SiblingFile3Record : RecordBytes<228> {
  static constexpr std::array layout{
      FieldSpec{0, 1},    FieldSpec{1, 6},    FieldSpec{7, 6},    FieldSpec{13, 2},   FieldSpec{15, 6},
      FieldSpec{21, 2},   FieldSpec{23, 11},  FieldSpec{34, 11},  FieldSpec{45, 1},   FieldSpec{46, 80},
      FieldSpec{126, 8},  FieldSpec{134, 8},  FieldSpec{142, 6},  FieldSpec{148, 12}, FieldSpec{160, 60},
      FieldSpec{220, 1},  FieldSpec{221, 3},  FieldSpec{224, 1},  FieldSpec{225, 1},  FieldSpec{226, 2}};
  static_assert(tiles(layout, size));
};
struct SiblingFile5Record : RecordBytes<338> {
  static constexpr std::array layout{FieldSpec{0, 1},    FieldSpec{1, 10},   FieldSpec{11, 10},  FieldSpec{21, 40},
                                     FieldSpec{61, 40},  FieldSpec{101, 80}, FieldSpec{181, 20}, FieldSpec{201, 20},
                                     FieldSpec{221, 96}, FieldSpec{317, 6},  FieldSpec{323, 15}};
  static_assert(tiles(layout, size));
};

}  // namespace rec
