#include "queries/lexupa.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp437.hpp"
#include "tests/programs/supplier_fixture.hpp"

namespace {

using supplier_fixture::Outcome;
using supplier_fixture::supplier;
using supplier_fixture::SupplierRig;

// The table in BrowseSteps keeps a pointer into this string, so it has to outlive the cases. It is
// plain ASCII, so its size() is also its width in screen columns.
const std::string end_message = " Fin de archivo  <C> para continuar ";

// Suppliers 1, 2 and 5 in use out of 6.
std::vector<fixture::Supplier> one_two_five() {
  return {supplier(1, "COMPRADORA DEL NORTE SA"), supplier(2, "FERRETERIA LA PALMA"),
          supplier(5, "QUIMICOS DEL BAJIO")};
}

// Where the browse stands once the keys run out: the number cell, the
// start of the name cell and of row 23. With a company limit of 9 over a
// supplier list of 6 records, the numbers past the list's end are no
// suppliers: a read there gives zero bytes, which would pass for status 0.
TEST(Lexupa, BrowseSteps) {
  struct Case {
    const char* what;
    const char* script;
    const char* number;
    const char* name;
    const char* row_23;
    int limit = 6;  // the company's highest supplier number; the list holds 6
  };
  const std::vector<Case> cases = {
      {"starts at the first supplier", "", "   1", "COMPRADORA DEL NORTE SA", " Número de proveedor."},
      {"Enter steps to the next in use", "{Enter}", "   2", "FERRETERIA LA PALMA", " Número de proveedor."},
      {"free numbers are stepped over", "{Enter}{Enter}", "   5", "QUIMICOS DEL BAJIO", " Número de proveedor."},
      {"after the last: the end message", "{Enter}{Enter}{Enter}", "   5", "QUIMICOS DEL BAJIO", end_message.c_str()},
      {"at the end any key but C asks again", "{Enter}{Enter}{Enter}cx{Enter}", "   5", "QUIMICOS DEL BAJIO",
       end_message.c_str()},
      {"C starts again from the first", "{Enter}{Enter}{Enter}C", "   1", "COMPRADORA DEL NORTE SA",
       " Número de proveedor."},
      {"a typed number in use is shown", "5{Enter}", "   5", "QUIMICOS DEL BAJIO", " Número de proveedor."},
      {"a typed free number", "3{Enter}", "3  1", "COMPRADORA DEL NORTE SA", "No existe... "},
      {"after a free number Enter goes on after it", "3{Enter}x{Enter}", "   5", "QUIMICOS DEL BAJIO",
       " Número de proveedor."},
      {"a number above the limit", "9999", "9999", "COMPRADORA DEL NORTE SA", "Invalido... "},
      {"after it Enter goes to the end", "9999x{Enter}", "9999", "COMPRADORA DEL NORTE SA", end_message.c_str()},
      {"after a refused -1 Enter shows supplier 1", "{Enter}-1{Enter}x{Enter}", "   1", "COMPRADORA DEL NORTE SA",
       " Número de proveedor."},
      {"0 is refused", "0{Enter}", "0  1", "COMPRADORA DEL NORTE SA", "Invalido... "},
      {"a short list: the browse ends at its end", "{Enter}{Enter}{Enter}", "   5", "QUIMICOS DEL BAJIO",
       end_message.c_str(), 9},
      {"a short list: a typed number past it", "8{Enter}", "8  1", "COMPRADORA DEL NORTE SA", "No existe... ", 9},
  };
  for (const Case& c : cases) {
    SupplierRig s(one_two_five(), c.limit);
    std::filesystem::resize_file(s.rig.path("PRV007.ZOT"), 6 * rec::SupplierStatusRecord::size);
    EXPECT_EQ(s.run<queries::Lexupa>(c.script).kind, Outcome::Kind::KeysExhausted) << c.what;
    EXPECT_EQ(s.rig.row(7, 17, 4), c.number) << c.what;
    const std::string name = c.name;
    EXPECT_EQ(s.rig.row(9, 17, static_cast<int>(name.size())), name) << c.what;
    const std::string row = c.row_23;
    EXPECT_EQ(s.rig.row(23, 2, static_cast<int>(pc::utf8_to_cp437(row).size())), row) << c.what;
  }
}

TEST(Lexupa, ShowsTheWholeForm) {
  SupplierRig s(one_two_five(), 6);
  s.run<queries::Lexupa>("{Enter}");
  auto& rig = s.rig;
  EXPECT_EQ(rig.row(3, 3, 15), "Datos generales");
  EXPECT_EQ(rig.attr(7, 17), pc::attribute_of(14, 4));
  // The text cells are compared with their padding, so remains of supplier 1, shown just before,
  // would fail here.
  EXPECT_EQ(rig.row(10, 17, 40), "CONTACTO 2                              ");
  EXPECT_EQ(rig.row(11, 17, 40), "CALLE 2                                 ");
  EXPECT_EQ(rig.row(12, 17, 40), "COLONIA 2                               ");
  EXPECT_EQ(rig.row(13, 17, 20), "CIUDAD 2            ");
  EXPECT_EQ(rig.row(16, 17, 15), "RFC-002        ");
  EXPECT_EQ(rig.row(17, 17, 3), " 20");
  EXPECT_EQ(rig.attr(9, 17), 0x0F);
}

TEST(Lexupa, EndMessageRingsTheBellAtEveryKeyButC) {
  SupplierRig s(one_two_five(), 6);
  s.run<queries::Lexupa>("{Enter}{Enter}{Enter}ab");
  // Reaching the end rings once, then a and b once each.
  EXPECT_EQ(s.rig.console.bell_count(), 3);
  EXPECT_EQ(s.rig.attr(23, 2), pc::attribute_of(14, 4));
}

// A company without a supplier in use goes straight to the end message.
TEST(Lexupa, NoSupplierInUse) {
  SupplierRig s({}, 4);
  EXPECT_EQ(s.run<queries::Lexupa>("").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(s.rig.row(23, 2, static_cast<int>(end_message.size())), end_message);
  EXPECT_EQ(s.rig.row(7, 17, 4), "    ");
}

TEST(Lexupa, EscEndsInTheMenuAndWritesNothing) {
  SupplierRig s(one_two_five(), 6);
  const auto list = s.list_bytes();
  const auto file = s.supplier_bytes();
  const auto company = s.company_bytes();
  const Outcome out = s.run<queries::Lexupa>("{Enter}5{Enter}{Esc}");
  EXPECT_EQ(out.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(out.target, "\\DUVANE\\BETUXA");
  EXPECT_EQ(s.rig.row(23, 2, 19), "FAVOR DE ESPERAR...");
  // The loop runs through every channel number between the two constants; supplier_list has to lie
  // outside them, as it stays open.
  for (int ch = rec::channel::orders; ch <= rec::channel::tender_control; ++ch) EXPECT_FALSE(s.rig.files.is_open(ch));
  EXPECT_TRUE(s.rig.files.is_open(rec::channel::supplier_list));
  EXPECT_EQ(s.list_bytes(), list);
  EXPECT_EQ(s.supplier_bytes(), file);
  EXPECT_EQ(s.company_bytes(), company);
}

}  // namespace
