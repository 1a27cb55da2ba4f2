// The columns of the supply lines the reports print, each a row of a
// table: the column it starts at, what it holds, and the mask of a figure.
// A report keeps its table beside its box head and prints a line as
//
//   pages.line.mode(mode::normal);
//   reports::print_supply_columns(pages.line, columns, supply, {quantity, price});
//   pages.line.end();
#pragma once
#include <span>
#include <string_view>

#include "common/print_line.hpp"
#include "common/records/supply.hpp"
#include "kits/tender/quotation_columns.hpp"

namespace reports {

enum class SupplyField {
  code,            // supply_code
  description,     // the first 40 characters of description
  unit,            // purchase_unit
  quantity,        // the line's quantity
  price,           // the line's price or cost
  price_to_write,  // ten "_", for a price written in by hand
};

struct SupplyColumn {
  int column;
  SupplyField field;
  // A figure's mask; none: the mask that widens with the figure.
  std::string_view mask = {};
};

// The figures of one line that the supply record does not hold.
struct SupplyLineValues {
  double quantity = 0;
  double price = 0;
};

// The columns of the quotation reports (by supplier, requested), under
// the quotation box head: code, quantity, unit, the price and the
// description.
inline constexpr SupplyColumn quotation_line_columns[] = {{3, SupplyField::code},
                                                          {11, SupplyField::quantity},
                                                          {21, SupplyField::unit},
                                                          {26, SupplyField::price, "###,###.##"},
                                                          {37, SupplyField::description}};

// The columns in their order on `line`, which the caller opens with its
// mode and ends.
void print_supply_columns(common::PrintLine& line, std::span<const SupplyColumn> columns,
                          const rec::SupplyRecord& supply, const SupplyLineValues& values);

// The widening masks: "#########" above 9999999, "#######.#" above
// 999999, else "######.##" for a quantity and "###,###.##" for a price.
inline std::string_view widening_mask(SupplyField field, double value) {
  if (field == SupplyField::quantity) return kits::quantity_mask(value);
  if (value > 9999999) return "#########";
  if (value > 999999) return "#######.#";
  return "###,###.##";
}

}  // namespace reports
