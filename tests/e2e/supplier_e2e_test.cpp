// The supplier programs in a real terminal, reached from the menu as a user
// would: a supplier added in the maintenance (1, 1) under the number "0000"
// gives, then found by name in the data query (F1, then F8), and back to the
// menu each time.
#include <gtest/gtest.h>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "platform/cp437.hpp"
#include "tests/support/system_session.hpp"
#include "tools/demo_data.hpp"
#include "tools/fixture_builder.hpp"

namespace {

using testing_support::SystemSession;

// The supplier the maintenance added under number 6 (the demo set's first
// free one), through the hand-overs: in use in the supplier list under
// `short_name` and counted in the company record. Its supplier record, for
// the caller's own checks.
rec::SupplierRecord added_as_sixth(const SystemSession& s, const std::string& short_name) {
  fixture::DataFolder folder{s.data(), fixture::company_file_names("C:", "001")};
  const auto list = folder.read<rec::SupplierStatusRecord>("C:PRV001.ZOT");
  const auto suppliers = folder.read<rec::SupplierRecord>("C:POC001.ZOT");
  const auto company = folder.read<rec::CompanyRecord>("C:CIA001.ZOT");
  if (list.size() < 6 || suppliers.size() < 6 || company.size() != 1) {
    ADD_FAILURE() << "records: " << list.size() << " in the list, " << suppliers.size() << " suppliers, "
                  << company.size() << " company";
    return {};
  }
  EXPECT_EQ(list[5].get(list[5].status), 0);
  EXPECT_EQ(list[5].get(list[5].short_name), short_name);
  EXPECT_EQ(company[0].get(company[0].supplier_count), demo::suppliers_in_use + 1);
  return suppliers[5];
}

TEST(SupplierEndToEnd, AddInTheMaintenanceFindInTheQueryBackToTheMenu) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SystemSession s({"kefuna", "lexupa"});
  ASSERT_TRUE(s.start_at_menu());

  // 1, 1: the supplier maintenance.
  ASSERT_TRUE(s.walk({{"1", "1) Proveedores"}, {"1", "Indique 0000 para número autoasignado."}}));
  EXPECT_EQ(s->text_at(3, 3, 19), "Alta de proveedores");
  EXPECT_EQ(s->text_at(9, 2, 14), "NOMBRE        ");

  // The demo set's first free number is 6.
  s->send_text("0000");
  ASSERT_TRUE(s.shows("Nombre del proveedor."));
  EXPECT_EQ(s->text_at(7, 17, 4), "   6");
  const std::pair<const char*, const char*> fields[] = {
      {"CAFÉ Y TÉ DEL PUERTO SA", "Atención a, o contacto"},
      {"SRA. MARTHA PÉREZ", "Dirección del proveedor."},
      {"MALECON 14", "Dirección del proveedor."},
      {"ZONA CENTRO", "Ciudad del proveedor."},
      {"VERACRUZ, VER.", "Teléfono del proveedor."},
      {"(229) 932-1010", "Fax del proveedor."},
      {"", "Registro federal"},
      {"CTP-020202-B12", "Condiciones de pago"},
      {"15", "<1> para transmitir"},
  };
  for (const auto& [typed, next] : fields) {
    s->send_text(typed);
    s->send_key("Enter");
    ASSERT_TRUE(s.shows(next)) << typed;
  }
  s->send_text("1");
  ASSERT_TRUE(s.shows("Indique 0000 para número autoasignado."));
  EXPECT_EQ(s->text_at(9, 17, 23), std::string(23, ' '));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // The three files as the maintenance left them, through the hand-overs.
  const rec::SupplierRecord added = added_as_sixth(s, pc::utf8_to_cp437("CAFÉ Y TÉ DEL PUERTO SA       "));
  EXPECT_EQ(added.get(added.payment_days), 15);
  EXPECT_EQ(added.get(added.rfc), "CTP-020202-B12 ");

  // F1: the supplier data query, from the first supplier on.
  s->send_key("F1");
  ASSERT_TRUE(s.shows("Número de proveedor.  F8 para consulta."));
  EXPECT_EQ(s->text_at(3, 3, 15), "Datos generales");
  EXPECT_EQ(s->text_at(7, 17, 4), "   1");
  // F8: by name; the index is built from the supplier list as it stands now.
  s->send_key("F8");
  ASSERT_TRUE(s.shows("Nombre del proveedor a buscar.  Enter es todos."));
  s->send_text("PUERTO");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Fin de archivo...  <C> para continuar"));
  EXPECT_EQ(s->text_at(7, 12, 35), "   6 CAFÉ Y TÉ DEL PUERTO SA       ");
  EXPECT_EQ(s->text_at(8, 12, 35), std::string(35, ' '));
  s->send_text("C");
  ASSERT_TRUE(s.shows("Número de proveedor.  F8 para consulta."));
  EXPECT_EQ(s->text_at(9, 17, 24), "COMERCIALIZADORA DEMO SA");
  s->send_text("6");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("CAFÉ Y TÉ DEL PUERTO SA"));
  EXPECT_EQ(s->text_at(10, 17, 17), "SRA. MARTHA PÉREZ");
  EXPECT_EQ(s->text_at(17, 17, 3), " 15");
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());
}

// A whole supplier typed in one burst from the main pull-down, as a paste
// or a slow link delivers it: the menu keys, the number "0000", every field,
// the transmit key, Esc back to the menu, and F1 and a number for the data
// query. Each program reads the keys the one before it left.
TEST(SupplierEndToEnd, AWholeSupplierTypedAheadInOneBurstIsStored) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SystemSession s({"kefuna", "lexupa"});
  ASSERT_TRUE(s.start_at_menu());
  s->send_text(
      "11"
      "0000"
      "PLASTICOS AGUILA SA\r"
      "ING. JOSE NUÑEZ\r"
      "AV. DEL TRABAJO 120\r"
      "COL. INDUSTRIAL\r"
      "MONTERREY, N.L.\r"
      "(81) 8340-1200\r"
      "(81) 8340-1201\r"
      "PAG-930415-K21\r"
      "30\r"
      "1"
      "\x1b"
      "\x1bOP"
      "6\r");
  // The maintenance blanks its cells after the save, so the contact shows
  // again only in the query.
  ASSERT_TRUE(s.shows("Datos generales"));
  ASSERT_TRUE(s.shows("ING. JOSE NUÑEZ"));
  EXPECT_EQ(s->text_at(7, 17, 4), "   6");
  EXPECT_EQ(s->text_at(9, 17, 19), "PLASTICOS AGUILA SA");
  EXPECT_EQ(s->text_at(10, 17, 15), "ING. JOSE NUÑEZ");
  EXPECT_EQ(s->text_at(17, 17, 3), " 30");

  const rec::SupplierRecord added = added_as_sixth(s, "PLASTICOS AGUILA SA           ");
  EXPECT_EQ(added.get(added.contact), pc::utf8_to_cp437("ING. JOSE NUÑEZ") + std::string(25, ' '));
  EXPECT_EQ(added.get(added.address).substr(0, 60),
            "AV. DEL TRABAJO 120" + std::string(21, ' ') + "COL. INDUSTRIAL     ");
  EXPECT_EQ(added.get(added.city), "MONTERREY, N.L.     ");
  EXPECT_EQ(added.get(added.fax), "(81) 8340-1201      ");
  EXPECT_EQ(added.get(added.rfc), "PAG-930415-K21 ");
  EXPECT_EQ(added.get(added.payment_days), 30);

  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());
}

}  // namespace
