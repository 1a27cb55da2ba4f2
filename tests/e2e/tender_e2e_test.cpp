// One tender taken through its front half in a real terminal on a fresh
// copy of the demo set, from the menu as a user would: the suppliers by
// position (1, 3, 1), the request (F3), a supplier's quotation (F4), each
// program back at the menu; the files are checked at the end.
#include <gtest/gtest.h>

#include "common/records/purchasing.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/system_session.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::records_of;
using testing_support::SystemSession;

// The demo catalogue's slot of a group-1 code.
long slot_of(int subgroup, int item) { return (subgroup - 1) * demo::group_dimensions[1] + item; }

TEST(TenderEndToEnd, SuppliersRequestAndQuotationFromTheMenu) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SystemSession s({"dabuke", "tamezu", "yamupe"});
  const auto lines_before = records_of<rec::TenderLineRecord>(s.data() / "COC001.ZOT");
  const auto suppliers_before = records_of<rec::SupplierRecord>(s.data() / "POC001.ZOT");
  ASSERT_GE(suppliers_before.size(), 9u);
  const std::string name_9 = pc::cp437_to_utf8(common::trim_right(suppliers_before[8].get(rec::SupplierRecord::name)));

  ASSERT_TRUE(s.start_at_menu());

  // ---- The suppliers: four positions, supplier 9 at position 4 ----
  ASSERT_TRUE(s.walk({{"13", "3) Cotizaciones"}, {"1", "Indique el número de proveedores"}}));
  EXPECT_EQ(s->text_at(3, 3, 20), "Proveedores concurso");
  EXPECT_EQ(s->text_at(7, 14, 1), "5");
  ASSERT_TRUE(s.walk({{"4", "PROVEEDORES EN CONCURSO"}, {"4", "0=baja"}}));
  s->send_text("9");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows(name_9));
  ASSERT_TRUE(s.shows("En caso de empate toma el primero"));
  EXPECT_EQ(s->text_at(18, 41, 6), "4│   9");
  s->send_key("Escape");
  ASSERT_TRUE(s.shows("Indique el número de proveedores"));
  EXPECT_EQ(s->text_at(7, 14, 1), "4");
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // ---- The request: a new reference and date, one supply added, one taken out ----
  s->send_key("F3");
  ASSERT_TRUE(s.shows("Iniciar orden de compra ?"));
  s->send_text("x");
  ASSERT_TRUE(s.shows("Referencia del concurso."));
  s->send_text("C-0043");
  ASSERT_TRUE(s.shows("Fecha de concurso."));
  s->send_text("261220");
  ASSERT_TRUE(s.shows("Insumo a concursar."));
  EXPECT_EQ(s->text_at(10, 13, 16), "261220░20-Dic-26");
  s->send_text("1010006");
  ASSERT_TRUE(s.shows("Cantidad solicitada."));
  s->send_text("15");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Insumo a concursar."));
  s->send_text("1010002");
  ASSERT_TRUE(s.shows("Cantidad solicitada."));
  EXPECT_EQ(s->text_at(15, 13, 9), "    12.00");
  s->send_key("Enter");  // 0: out of the request
  ASSERT_TRUE(s.shows("Insumo a concursar."));
  for (const char* back : {"Fecha de concurso.", "Referencia del concurso.", "Iniciar orden de compra ?"}) {
    s->send_key("Escape");
    ASSERT_TRUE(s.shows(back));
  }
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // ---- The quotation of position 4 ----
  s->send_key("F4");
  ASSERT_TRUE(s.shows("De 1 a 5."));
  s->send_text("4");
  ASSERT_TRUE(s.shows("Número de cotización del proveedor."));
  EXPECT_EQ(s->text_at(10, 63, 6), "C-0043");
  s->send_text("AB-001");
  ASSERT_TRUE(s.shows("Fecha de cotización del proveedor."));
  s->send_text("261221");
  ASSERT_TRUE(s.shows("Fecha de entrega del proveedor."));
  s->send_text("261230");
  ASSERT_TRUE(s.shows("Condiciones de pago del proveedor."));
  s->send_text("30");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Conformidad de pedido."));
  s->send_text("2");
  // The walk starts at the first requested supply: 1010002 is out now.
  ASSERT_TRUE(s.shows("Costo que propone el proveedor."));
  EXPECT_EQ(s->text_at(15, 4, 7), "1010003");
  s->send_text("90.5");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("1010004"));
  s->send_key("Escape");
  ASSERT_TRUE(s.shows("Clave del insumo en concurso."));
  s->send_text("1010006");
  ASSERT_TRUE(s.shows("Costo que propone el proveedor."));
  s->send_text("7.25");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("1010007"));
  for (const char* back :
       {"Clave del insumo en concurso.", "Conformidad de pedido.", "Condiciones de pago", "De 1 a 5."}) {
    s->send_key("Escape");
    ASSERT_TRUE(s.shows(back));
  }
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // ---- The files ----
  const auto control = records_of<rec::TenderControlRecord>(s.data() / "TOC001.ZOT").at(0);
  EXPECT_EQ(control.get(control.tender_supplier_count), 4);
  EXPECT_EQ(control.get(control.tender_supplier, 4), 9);
  EXPECT_EQ(control.get(control.tender_supplier, 1), 2);
  EXPECT_EQ(control.get(control.tender_number), "C-0043");
  EXPECT_EQ(control.get(control.tender_date), "261220");

  const auto lines = records_of<rec::TenderLineRecord>(s.data() / "COC001.ZOT");
  ASSERT_EQ(lines.size(), lines_before.size());
  const long added = slot_of(1, 6), removed = slot_of(1, 2), priced = slot_of(1, 3), skipped = slot_of(1, 4);
  auto want_added = lines_before[static_cast<std::size_t>(added - 1)];
  want_added.set(want_added.tender_number, "C-0043");
  want_added.set(want_added.tender_date, "261220");
  want_added.set(want_added.requested_quantity, 15);
  auto want_removed = lines_before[static_cast<std::size_t>(removed - 1)];
  want_removed.set(want_removed.tender_number, "C-0043");
  want_removed.set(want_removed.tender_date, "261220");
  want_removed.set(want_removed.requested_quantity, 0);
  auto want_priced = lines_before[static_cast<std::size_t>(priced - 1)];
  for (auto* l : {&want_added, &want_priced}) {
    l->set(l->line_quotation_number, 4, "AB-001");
    l->set(l->line_quotation_date, 4, "261221");
    l->set(l->line_delivery_date, 4, "261230");
    l->set(l->line_payment_days, 4, 30);
    l->set(l->line_confirmation, 4, "2");
  }
  want_added.set(want_added.quoted_price, 4, 7.25);
  want_priced.set(want_priced.quoted_price, 4, 90.5);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const long slot = static_cast<long>(i + 1);
    const auto& want = slot == added     ? want_added
                       : slot == removed ? want_removed
                       : slot == priced  ? want_priced
                                         : lines_before[i];
    EXPECT_EQ(lines[i].bytes, want.bytes) << "slot " << slot << (slot == skipped ? " (skipped by the jump)" : "");
  }

  const auto suppliers = records_of<rec::SupplierRecord>(s.data() / "POC001.ZOT");
  auto want_9 = suppliers_before[8];
  want_9.set(want_9.quotation_number, "AB-001");
  want_9.set(want_9.quotation_date, "261221");
  want_9.set(want_9.delivery_date, "261230");
  want_9.set(want_9.payment_days, 30);
  want_9.set(want_9.confirmation, "2");
  EXPECT_EQ(suppliers.at(8).bytes, want_9.bytes);
  for (std::size_t n = 0; n < suppliers.size(); ++n)
    if (n != 8) {
      EXPECT_EQ(suppliers[n].bytes, suppliers_before[n].bytes) << n + 1;
    }
}

}  // namespace
