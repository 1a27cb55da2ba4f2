// What the supply listings of the quotation reports share: the 77-column
// box head of the quotation by supplier and the requested quotation, and
// the quantity mask that widens with the quantity, which the request for
// prices and the plain-paper purchase order use too.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kits {

// "│ INSUMO│ CANTIDAD│UNID│COSTO/UNIT│ DESCRIPCION DEL INSUMO │" between its rules.
const std::vector<std::string>& quotation_box_head();

// "#########" above 9999999, "#######.#" above 999999, else "######.##".
inline std::string_view quantity_mask(double quantity) {
  if (quantity > 9999999) return "#########";
  if (quantity > 999999) return "#######.#";
  return "######.##";
}

}  // namespace kits
