#include "kits/orders/order_header_cells.hpp"

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "kits/tender/tender_control.hpp"
#include "platform/cp437.hpp"

namespace kits {

using namespace pc::literals;

namespace {
constexpr auto shade = "░"_cp;
constexpr common::Colour answer_colour{1, 7};
constexpr common::Colour line_colour{14, 4};
}  // namespace

void OrderHeaderCells::blank_cell(int row, int col, int width, common::Colour colour) {
  r_.set_color(colour);
  r_.print_at(row, col, std::string(static_cast<std::size_t>(width), ' '));
  r_.normal_colours();
}

// The date's format hint in the cell, and shades where its words go.
void OrderHeaderCells::date_hint(int row, int hint_col, int shade_col, int shades) {
  r_.set_color(answer_colour);
  r_.print_at(row, hint_col, "aammdd");
  r_.set_color(7, 0);
  r_.print_at(row, shade_col, common::repeat(shade, shades));
  r_.normal_colours();
}

void OrderHeaderCells::blank_order_quotation_cell() { blank_cell(9, 13, 6, answer_colour); }
void OrderHeaderCells::blank_order_quotation_date_cell_35() { date_hint(9, 35, quotation_date_words_col, 9); }
void OrderHeaderCells::blank_order_delivery_date_cell() { date_hint(9, 63, delivery_date_words_col, 9); }
void OrderHeaderCells::blank_order_payment_terms_cell() { blank_cell(10, 13, 3, answer_colour); }
void OrderHeaderCells::blank_order_confirmation_cell_35() { blank_cell(10, 35, 1, answer_colour); }
void OrderHeaderCells::blank_order_quotation_date_cell() { date_hint(9, 37, quotation_date_words_col, 9); }
void OrderHeaderCells::blank_order_confirmation_cell() { blank_cell(10, 37, 1, answer_colour); }

void OrderHeaderCells::position_cell_with(int shades) {
  r_.set_color(position_cell.colour);
  r_.print_at(position_cell.row, position_cell.col, " ");
  r_.set_color(7, 0);
  r_.print_at(7, 15, common::repeat(shade, shades));
  r_.normal_colours();
}

void OrderHeaderCells::paint_position_cell() { position_cell_with(62); }
void OrderHeaderCells::paint_capture_position_cell() { position_cell_with(55); }

void OrderHeaderCells::blank_quotation_header_cells() {
  r_.normal_colours();
  paint_position_cell();
  blank_order_quotation_cell();
  blank_order_quotation_date_cell_35();
  blank_order_delivery_date_cell();
  blank_order_payment_terms_cell();
  blank_order_confirmation_cell_35();
}

void OrderHeaderCells::paint_quotation_header_labels() {
  r_.set_color_14_4();
  r_.print_at(7, 2, "PROVEEDOR ");
  r_.set_color_14_1();
  r_.print_at(9, 2, "COTIZACION");
  r_.print_at(9, 25, "FECHA COT");
  r_.print_at(9, 53, "FECHA ENT");
  r_.print_at(10, 2, "COND PAGO ");
  r_.print_at(10, 25, "CONF PED ");
}

void OrderHeaderCells::blank_line_unit_cell() { blank_cell(15, 23, 4, line_colour); }
void OrderHeaderCells::blank_line_cost_cell() { blank_cell(15, 28, 10, line_colour); }
void OrderHeaderCells::blank_line_date_cell() { blank_cell(15, 39, 6, line_colour); }
void OrderHeaderCells::blank_line_description_cell() { blank_cell(15, 46, 32, line_colour); }

void OrderHeaderCells::blank_line_cells() {
  blank_line_unit_cell();
  blank_line_cost_cell();
  blank_line_date_cell();
  blank_line_description_cell();
}

void OrderHeaderCells::show_line_cells(const rec::SupplyRecord& supply, const rec::InventoryRecord& inventory) {
  r_.paint_cell(line_unit_cell, supply.get(supply.purchase_unit));
  r_.paint_cell(line_cost_cell, common::format_mask("###,###.##", price_as_read(inventory.get(inventory.last_cost))));
  r_.paint_cell(line_date_cell, inventory.get(inventory.last_cost_date));
  r_.paint_cell(line_description_cell, supply.get(supply.description).substr(0, 32));
}

bool OrderHeaderCells::take_date_answer(const common::Cell& cell, int words_col, std::string& date) {
  if (!r_.field_text.empty()) date = r_.field_text;
  else if (common::trim_right(date).empty()) date = common::aammdd(r_.today());
  r_.date_text = date;
  r_.validate_date();
  if (r_.entry_error != 0) {
    r_.show_invalid();
    return false;
  }
  const std::string words = date_words(date);
  r_.set_color_1_7();
  r_.print_at(cell.row, cell.col, date);
  r_.print_at(cell.row, words_col, words);
  r_.normal_colours();
  return true;
}

std::string OrderHeaderCells::date_words(std::string_view date) {
  r_.date_text = std::string(date);
  r_.month_name_of_date();
  return common::mid(date, 5, 2) + "-" + r_.month_name + "-" + common::mid(date, 1, 2);
}

std::string format_folio(double folio_number) {
  std::string digits = common::trim_right(common::number_text(folio_number));
  digits.erase(0, 1);  // the sign place
  if (digits.size() >= 6) return digits.substr(0, 6);
  return std::string(6 - digits.size(), '0') + digits;
}

}  // namespace kits
