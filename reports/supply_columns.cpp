#include "reports/supply_columns.hpp"

#include <string>

#include "common/text.hpp"

namespace reports {

void print_supply_columns(common::PrintLine& line, std::span<const SupplyColumn> columns,
                          const rec::SupplyRecord& supply, const SupplyLineValues& values) {
  const auto figure = [&](const SupplyColumn& c, double value) {
    line.number_at(c.column, c.mask.empty() ? widening_mask(c.field, value) : c.mask, value);
  };
  for (const SupplyColumn& c : columns) {
    switch (c.field) {
      case SupplyField::code:
        line.text_at(c.column, supply.get(supply.supply_code));
        break;
      case SupplyField::description:
        line.text_at(c.column, common::mid(supply.get(supply.description), 1, 40));
        break;
      case SupplyField::unit:
        line.text_at(c.column, supply.get(supply.purchase_unit));
        break;
      case SupplyField::quantity:
        figure(c, values.quantity);
        break;
      case SupplyField::price:
        figure(c, values.price);
        break;
      case SupplyField::price_to_write:
        line.text_at(c.column, std::string(10, '_'));
        break;
    }
  }
}

}  // namespace reports
