#include "kits/suppliers/supplier_form.hpp"

#include <gtest/gtest.h>

#include "platform/cp437.hpp"
#include "tests/programs/supplier_fixture.hpp"

namespace {

using kits::SupplierCell;
using kits::SupplierForm;
using supplier_fixture::Outcome;

constexpr std::uint8_t normal = 0x0F;  // 15 on 0
// Row 7 alone wears this pair, on its label and its cell, filled or blank.
const std::uint8_t number_colour = pc::attribute_of(14, 4);
// Shared by the labels of rows 9 to 17 and a highlighted cell.
const std::uint8_t highlight = pc::attribute_of(1, 7);

struct FormRig {
  supplier_fixture::SupplierRig s;
  common::CommonRoutines routines{s.rig.platform};
  kits::SupplierForm form{routines, "Datos generales"};
  testing_support::TestRig& rig = s.rig;

  FormRig() { supplier_fixture::SupplierRig::set_shared(routines.shared); }
  // Returned means the body ended by itself; the calls tested here only paint, so none may stop to
  // wait for a key.
  void run(const std::function<void()>& body) { EXPECT_EQ(rig.run(body).kind, Outcome::Kind::Returned); }
  std::vector<std::uint8_t> attrs(int row, int col, int width) const {
    return pc::row_attrs(rig.console.screen(), row, col, width);
  }
};

// The round brackets ask for width copies of attr; braces would ask for a list of two elements.
std::vector<std::uint8_t> all(std::uint8_t attr, int width) { return std::vector<std::uint8_t>(width, attr); }

TEST(SupplierForm, ScreenLabelsAndBlankCells) {
  FormRig f;
  f.run([&] { f.form.paint_supplier_screen(); });
  auto& rig = f.rig;
  EXPECT_EQ(rig.row(3, 3, 15), "Datos generales");
  EXPECT_EQ(rig.row(2, 28, 25), "SISTEMA ORDENES DE COMPRA");
  const std::pair<int, const char*> labels[] = {{7, "PROVEEDOR     "},  {9, "NOMBRE        "},  {10, "ATENCION A    "},
                                                {11, "DIRECCION 1   "}, {12, "DIRECCION 2   "}, {13, "CIUDAD        "},
                                                {14, "TELEFONO      "}, {15, "FAX           "}, {16, "R.F.C.        "},
                                                {17, "COND DE PAGO  "}};
  for (const auto& [row, text] : labels) {
    EXPECT_EQ(rig.row(row, 2, 14), text) << row;
    EXPECT_EQ(f.attrs(row, 2, 14), all(row == 7 ? number_colour : highlight, 14)) << row;
  }
  // The cells: blanks from column 17 over their widths; the shade after them.
  EXPECT_EQ(rig.row(7, 17, 4), "    ");
  EXPECT_EQ(f.attrs(7, 17, 4), all(number_colour, 4));
  const std::pair<int, int> cells[] = {{9, 40},  {10, 40}, {11, 40}, {12, 40}, {13, 20},
                                       {14, 20}, {15, 20}, {16, 15}, {17, 3}};
  for (const auto& [row, width] : cells) {
    EXPECT_EQ(rig.row(row, 17, width), std::string(static_cast<std::size_t>(width), ' ')) << row;
    EXPECT_EQ(f.attrs(row, 17, width), all(normal, width)) << row;
    EXPECT_EQ(rig.row(row, 17 + width, 1), "░") << row;
  }
  EXPECT_EQ(rig.row(5, 2, 1), "░");
  EXPECT_EQ(rig.row(21, 79, 1), "░");
  EXPECT_EQ(rig.console.foreground(), 15);
  EXPECT_EQ(rig.console.background(), 0);
}

TEST(SupplierForm, ShowsARecordAndBlanksItAgain) {
  FormRig f;
  auto& r = f.form.supplier_record;
  r = supplier_fixture::supplier(4, "PAPELERIA DEL CENTRO").record();
  r.set(r.address, std::string("AV. JUAREZ 12") + std::string(27, ' ') + "COL. CENTRO");
  r.set(r.payment_days, 0);
  f.run([&] {
    f.form.paint_supplier_screen();
    f.form.show_supplier_number(4);
    f.form.show_supplier_record();
  });
  auto& rig = f.rig;
  EXPECT_EQ(f.form.form_loaded, 1);
  EXPECT_EQ(rig.row(7, 17, 4), "   4");
  EXPECT_EQ(f.attrs(7, 17, 4), all(number_colour, 4));
  EXPECT_EQ(rig.row(9, 17, 41), "PAPELERIA DEL CENTRO                    ░");
  EXPECT_EQ(rig.row(10, 17, 40), "CONTACTO 4                              ");
  // The first address line is short; the second still starts at character 41.
  EXPECT_EQ(rig.row(11, 17, 40), "AV. JUAREZ 12                           ");
  EXPECT_EQ(rig.row(12, 17, 40), "COL. CENTRO                             ");
  EXPECT_EQ(f.form.form_address_line1, "AV. JUAREZ 12                           ");
  EXPECT_EQ(f.form.form_address_line2, "COL. CENTRO                             ");
  EXPECT_EQ(rig.row(13, 17, 20), "CIUDAD 4            ");
  EXPECT_EQ(rig.row(14, 17, 20), "555-0004            ");
  EXPECT_EQ(rig.row(15, 17, 20), "555-1004            ");
  EXPECT_EQ(rig.row(16, 17, 15), "RFC-004        ");
  // A payment term of 0: one 0 in the third column of the cell.
  EXPECT_EQ(rig.row(17, 17, 4), "  0░");
  EXPECT_EQ(f.attrs(9, 17, 40), all(normal, 40));

  f.run([&] { f.form.blank_supplier_fields(); });
  EXPECT_EQ(rig.row(7, 17, 4), "    ");
  EXPECT_EQ(f.attrs(7, 17, 4), all(number_colour, 4));
  for (int row = 9; row <= 17; ++row) {
    const int width = kits::SupplierForm::cell_of(static_cast<kits::SupplierCell>(row - 9)).width;
    EXPECT_EQ(rig.row(row, 17, width), std::string(static_cast<std::size_t>(width), ' ')) << row;
    EXPECT_EQ(f.attrs(row, 17, width), all(normal, width)) << row;
  }
}

TEST(SupplierForm, HighlightShowsTheCellsValueInBlueOnWhite) {
  FormRig f;
  f.form.supplier_record = supplier_fixture::supplier(2, "FERRETERIA LA PALMA").record();
  f.run([&] {
    f.form.paint_supplier_screen();
    f.form.show_supplier_record();
    f.form.highlight_cell(kits::SupplierCell::address_line2);
    f.form.highlight_cell(kits::SupplierCell::payment_terms);
  });
  EXPECT_EQ(f.rig.row(12, 17, 40), "COLONIA 2                               ");
  EXPECT_EQ(f.attrs(12, 17, 40), all(highlight, 40));
  EXPECT_EQ(f.rig.row(17, 17, 3), " 20");
  EXPECT_EQ(f.attrs(17, 17, 3), all(highlight, 3));
  EXPECT_EQ(f.attrs(11, 17, 40), all(normal, 40));
  EXPECT_EQ(f.rig.console.foreground(), 15);
  EXPECT_EQ(f.rig.console.background(), 0);
}

// A typed address line replaces its whole half of the address.
TEST(SupplierForm, TypedAddressLineReplacesItsHalf) {
  FormRig f;
  f.form.form_address = std::string(40, 'A') + std::string(40, 'B');
  f.form.take_typed_text(kits::SupplierCell::address_line1, "CORTA");
  EXPECT_EQ(f.form.form_address, "CORTA" + std::string(35, ' ') + std::string(40, 'B'));
  EXPECT_EQ(f.form.form_address_line1, "CORTA");
  f.form.take_typed_text(kits::SupplierCell::address_line2, "OTRA");
  EXPECT_EQ(f.form.form_address, "CORTA" + std::string(35, ' ') + "OTRA" + std::string(36, ' '));
  EXPECT_EQ(f.form.cell_text(kits::SupplierCell::address_line2), "OTRA" + std::string(36, ' '));
}

}  // namespace
