// The supplies catalogue of the catalogue system: one record per supply
// slot, each carrying the code of its own slot, free ones included.
#pragma once
#include "common/records/record.hpp"

namespace rec {

struct SupplyRecord : RecordBytes<123> {
  struct F {
    static constexpr FieldSpec supply_code{0, 7};
    static constexpr FieldSpec status{7, 1};
    static constexpr FieldSpec description{8, 45};
    static constexpr FieldSpec purchase_unit{53, 4};
    static constexpr FieldSpec purchase_price{57, 8};
    static constexpr FieldSpec analysis_unit{65, 4};
    static constexpr FieldSpec analysis_price{69, 8};
    static constexpr FieldSpec last_purchase_date{77, 6};
    static constexpr FieldSpec reserved_values{83, 32};
    static constexpr FieldSpec conversion_factor{115, 8};
  };
  static constexpr std::array layout{F::supply_code,   F::status,         F::description,
                                     F::purchase_unit, F::purchase_price, F::analysis_unit,
                                     F::analysis_price, F::last_purchase_date, F::reserved_values,
                                     F::conversion_factor};
  static_assert(tiles(layout, size));

  static constexpr std::uint8_t free_status = 255;
  // The date that stands for "never bought".
  static constexpr std::string_view no_purchase_date = "810101";

  std::string supply_code() const { return text(F::supply_code); }
  void set_supply_code(std::string_view v) { set_text(F::supply_code, v); }
  std::uint8_t status() const { return byte(F::status); }
  void set_status(std::uint8_t v) { set_byte(F::status, v); }
  bool is_free() const { return status() == free_status; }
  std::string description() const { return text(F::description); }
  void set_description(std::string_view v) { set_text(F::description, v); }
  std::string purchase_unit() const { return text(F::purchase_unit); }
  void set_purchase_unit(std::string_view v) { set_text(F::purchase_unit, v); }
  double purchase_price() const { return real8(F::purchase_price); }
  void set_purchase_price(double v) { set_real8(F::purchase_price, v); }
  std::string analysis_unit() const { return text(F::analysis_unit); }
  void set_analysis_unit(std::string_view v) { set_text(F::analysis_unit, v); }
  double analysis_price() const { return real8(F::analysis_price); }
  void set_analysis_price(double v) { set_real8(F::analysis_price, v); }
  std::string last_purchase_date() const { return text(F::last_purchase_date); }
  void set_last_purchase_date(std::string_view v) { set_text(F::last_purchase_date, v); }
  // Value n, 1 to 4.
  double reserved_value(int n) const { return real8(element(F::reserved_values, 8, n)); }
  void set_reserved_value(int n, double v) { set_real8(element(F::reserved_values, 8, n), v); }
  double conversion_factor() const { return real8(F::conversion_factor); }
  void set_conversion_factor(double v) { set_real8(F::conversion_factor, v); }

  // A free or deleted slot: only its code is kept.
  void clear_to_free() {
    set_status(free_status);
    set_description("");
    set_purchase_unit("");
    set_purchase_price(0);
    set_analysis_unit("");
    set_analysis_price(0);
    set_last_purchase_date(no_purchase_date);
    for (int n = 1; n <= 4; ++n) set_reserved_value(n, 0);
    set_conversion_factor(0);
  }
  static SupplyRecord free_slot(std::string_view code) {
    SupplyRecord r;
    r.set_supply_code(code);
    r.clear_to_free();
    return r;
  }
};

}  // namespace rec
