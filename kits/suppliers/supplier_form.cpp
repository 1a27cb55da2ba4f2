#include "kits/suppliers/supplier_form.hpp"

#include <array>
#include <stdexcept>

#include "common/numbers.hpp"
#include "common/text.hpp"

namespace kits {

namespace {

constexpr int cell_col = 17;
constexpr std::string_view payment_mask = "###";

struct CellSpec {
  int row;
  int width;
  common::FieldType type;
};

// Rows 9 to 17 from column 17, in the order of SupplierCell.
constexpr std::array<CellSpec, supplier_cell_count> cells{{
    {9, 40, common::any_character_field},
    {10, 40, common::any_character_field},
    {11, 40, common::any_character_field},
    {12, 40, common::any_character_field},
    {13, 20, common::any_character_field},
    {14, 20, common::any_character_field},
    {15, 20, common::any_character_field},
    {16, 15, common::any_character_field},
    {17, 3, common::whole_number_field},
}};

struct Label {
  int row;
  std::string_view text;
  common::Colour colour;
};

constexpr std::array<Label, 10> labels{{
    {7, "PROVEEDOR     ", {14, 4}},
    {9, "NOMBRE        ", {1, 7}},
    {10, "ATENCION A    ", {1, 7}},
    {11, "DIRECCION 1   ", {1, 7}},
    {12, "DIRECCION 2   ", {1, 7}},
    {13, "CIUDAD        ", {1, 7}},
    {14, "TELEFONO      ", {1, 7}},
    {15, "FAX           ", {1, 7}},
    {16, "R.F.C.        ", {1, 7}},
    {17, "COND DE PAGO  ", {1, 7}},
}};

const CellSpec& spec_of(SupplierCell cell) { return cells[static_cast<std::size_t>(cell)]; }

constexpr std::size_t address_half = 40;

}  // namespace

SupplierForm::SupplierForm(common::CommonRoutines& routines, std::string_view title) : r_(routines), title_(title) {
  clear_supplier_values();
}

common::Cell SupplierForm::cell_of(SupplierCell cell) {
  const CellSpec& s = spec_of(cell);
  return {s.row, cell_col, s.width, {1, 7}, s.type};
}

void SupplierForm::paint_supplier_screen() {
  r_.paint_standard_screen(title_);
  r_.set_color_7();
  for (const Label& l : labels) {
    r_.set_color(l.colour);
    r_.print_at(l.row, 2, l.text);
  }
  r_.normal_colours();
  blank_supplier_fields();
}

void SupplierForm::blank_supplier_fields() {
  r_.normal_colours();
  blank_supplier_number_cell();
  for (int i = 0; i < supplier_cell_count; ++i) blank_cell(static_cast<SupplierCell>(i));
}

void SupplierForm::blank_supplier_number_cell() {
  r_.paint_cell(supplier_number_cell);
  r_.normal_colours();
}

void SupplierForm::blank_cell(SupplierCell cell) {
  r_.print_at(spec_of(cell).row, cell_col, std::string(static_cast<std::size_t>(spec_of(cell).width), ' '));
}

void SupplierForm::clear_supplier_values() {
  form_name.assign(40, ' ');
  form_attention.assign(40, ' ');
  form_address.assign(80, ' ');
  form_address_line1.assign(40, ' ');
  form_address_line2.assign(40, ' ');
  form_city.assign(20, ' ');
  form_telephone.assign(20, ' ');
  form_fax.assign(20, ' ');
  form_rfc.assign(15, ' ');
  form_payment_days = 0;
}

void SupplierForm::show_supplier_number(long number) {
  r_.paint_cell(supplier_number_cell, common::format_mask("####", static_cast<double>(number)));
  r_.normal_colours();
}

void SupplierForm::show_supplier_record() {
  const rec::SupplierRecord& s = supplier_record;
  form_name = s.get(s.name);
  form_attention = s.get(s.contact);
  form_address = s.get(s.address);
  form_address_line1 = form_address.substr(0, address_half);
  form_address_line2 = form_address.substr(address_half);
  form_city = s.get(s.city);
  form_telephone = s.get(s.telephone);
  form_fax = s.get(s.fax);
  form_rfc = s.get(s.rfc);
  form_payment_days = s.get(s.payment_days);
  form_loaded = 1;
  print_supplier_fields();
}

void SupplierForm::print_supplier_fields() {
  for (int i = 0; i < supplier_cell_count; ++i) print_cell(static_cast<SupplierCell>(i));
}

std::string SupplierForm::cell_text(SupplierCell cell) const {
  switch (cell) {
    case SupplierCell::name:
      return form_name;
    case SupplierCell::attention:
      return form_attention;
    case SupplierCell::address_line1:
      return common::mid(form_address, 1, address_half);
    case SupplierCell::address_line2:
      return common::mid(form_address, address_half + 1, address_half);
    case SupplierCell::city:
      return form_city;
    case SupplierCell::telephone:
      return form_telephone;
    case SupplierCell::fax:
      return form_fax;
    case SupplierCell::rfc:
      return form_rfc;
    case SupplierCell::payment_terms:
      return common::format_mask(payment_mask, form_payment_days);
  }
  return {};
}

void SupplierForm::print_cell(SupplierCell cell) { r_.print_at(spec_of(cell).row, cell_col, cell_text(cell)); }

void SupplierForm::highlight_cell(SupplierCell cell) {
  r_.set_color_1_7();
  print_cell(cell);
  r_.normal_colours();
}

std::string& SupplierForm::text_variable(SupplierCell cell) {
  switch (cell) {
    case SupplierCell::name:
      return form_name;
    case SupplierCell::attention:
      return form_attention;
    case SupplierCell::address_line1:
      return form_address_line1;
    case SupplierCell::address_line2:
      return form_address_line2;
    case SupplierCell::city:
      return form_city;
    case SupplierCell::telephone:
      return form_telephone;
    case SupplierCell::fax:
      return form_fax;
    case SupplierCell::rfc:
      return form_rfc;
    case SupplierCell::payment_terms:
      break;
  }
  throw std::logic_error("supplier form: the payment terms are a number");
}

void SupplierForm::take_typed_text(SupplierCell cell, std::string_view text) {
  if (cell == SupplierCell::payment_terms) {
    form_payment_days = static_cast<int>(common::numeric_value(text));
    return;
  }
  text_variable(cell) = std::string(text);
  if (cell == SupplierCell::address_line1 || cell == SupplierCell::address_line2) {
    std::string half(text.substr(0, address_half));
    half.resize(address_half, ' ');
    form_address.replace(cell == SupplierCell::address_line1 ? 0 : address_half, address_half, half);
  }
}

}  // namespace kits
