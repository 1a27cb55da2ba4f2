// The supplies catalogue of the catalogue system: one record per supply
// slot, each carrying the code of its own slot, free ones included.
#pragma once
#include "common/records/channels.hpp"
#include "common/records/record.hpp"

namespace rec {

struct SupplyRecord : RecordBytes<123> {
  static constexpr Text supply_code{0, 7};
  static constexpr Byte status{7};
  static constexpr Text description{8, 45};
  static constexpr Text purchase_unit{53, 4};
  static constexpr Real8 purchase_price{57};
  static constexpr Text analysis_unit{65, 4};
  static constexpr Real8 analysis_price{69};
  static constexpr Text last_purchase_date{77, 6};
  static constexpr Array<Real8> reserved_values{{83}, 4};
  static constexpr Real8 conversion_factor{115};
  static_assert(tiles(size, supply_code, status, description, purchase_unit, purchase_price, analysis_unit,
                      analysis_price, last_purchase_date, reserved_values, conversion_factor));

  static constexpr std::uint8_t free_status = 255;
  // The date that stands for "never bought".
  static constexpr std::string_view no_purchase_date = "810101";

  constexpr bool is_free() const { return get(status) == free_status; }

  // A free or deleted slot: only its code is kept.
  constexpr void clear_to_free() {
    set(status, free_status);
    set(description, "");
    set(purchase_unit, "");
    set(purchase_price, 0);
    set(analysis_unit, "");
    set(analysis_price, 0);
    set(last_purchase_date, no_purchase_date);
    fill(reserved_values, 0.0);
    set(conversion_factor, 0);
  }
  static constexpr SupplyRecord free_slot(std::string_view code) {
    SupplyRecord r;
    r.set(supply_code, code);
    r.clear_to_free();
    return r;
  }
};

}  // namespace rec
