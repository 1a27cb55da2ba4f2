// One tender taken through its front half in a real terminal on a fresh
// copy of the demo set, from the menu as a user would: the suppliers by
// position (1, 3, 1), the request (F3), a supplier's quotation (F4), each
// program back at the menu; the files are checked at the end.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/records/purchasing.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/tmux.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::TempDir;
using testing_support::TmuxSession;

template <typename Record>
std::vector<Record> records_of(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<Record> out(bytes.size() / Record::size);
  for (std::size_t n = 0; n < out.size(); ++n)
    std::copy_n(bytes.begin() + static_cast<long>(n * Record::size), Record::size, out[n].bytes.begin());
  return out;
}

// The demo catalogue's slot of a group-1 code.
long slot_of(int subgroup, int item) { return (subgroup - 1) * demo::group_dimensions[1] + item; }

TEST(TenderEndToEnd, SuppliersRequestAndQuotationFromTheMenu) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempDir data, bin;
  demo::build_demo_data(data.path());
  for (const char* p : {"duvane", "betuxa", "dabuke", "tamezu", "yamupe"})
    std::filesystem::create_symlink(std::filesystem::path(BIN_DIR) / p, bin.path() / p);
  const auto lines_before = records_of<rec::TenderLineRecord>(data.path() / "COC001.ZOT");
  const auto suppliers_before = records_of<rec::SupplierRecord>(data.path() / "POC001.ZOT");
  ASSERT_GE(suppliers_before.size(), 9u);
  const std::string name_9 = pc::cp437_to_utf8(common::trim_right(suppliers_before[8].get(rec::SupplierRecord::name)));

  TmuxSession t(std::string(bin.path() / "duvane"),
                {{"COMPRAS_DATA", data.path().string()}, {"COMPRAS_BIN", bin.path().string()}, {"COMPRAS_POLL_MS", "0"}},
                data.path());
  auto at_menu = [&] { return t.wait_for("Menú Principal") && t.wait_for("1) Alta, Bajas y Modif"); };
  ASSERT_TRUE(t.wait_for("CLAVE DEL SISTEMA")) << t.screen_text();
  t.send_text("1234");
  ASSERT_TRUE(t.wait_for("Si indica Enter")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- The suppliers: four positions, supplier 9 at position 4 ----
  t.send_text("13");
  ASSERT_TRUE(t.wait_for("3) Cotizaciones")) << t.screen_text();
  t.send_text("1");
  ASSERT_TRUE(t.wait_for("Indique el número de proveedores")) << t.screen_text();
  EXPECT_EQ(t.text_at(3, 3, 20), "Proveedores concurso");
  EXPECT_EQ(t.text_at(7, 14, 1), "5");
  t.send_text("4");
  ASSERT_TRUE(t.wait_for("PROVEEDORES EN CONCURSO")) << t.screen_text();
  t.send_text("4");
  ASSERT_TRUE(t.wait_for("0=baja")) << t.screen_text();
  t.send_text("9");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for(name_9)) << t.screen_text();
  ASSERT_TRUE(t.wait_for("En caso de empate toma el primero")) << t.screen_text();
  EXPECT_EQ(t.text_at(18, 41, 6), "4│   9");
  t.send_key("Escape");
  ASSERT_TRUE(t.wait_for("Indique el número de proveedores")) << t.screen_text();
  EXPECT_EQ(t.text_at(7, 14, 1), "4");
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- The request: a new reference and date, one supply added, one taken out ----
  t.send_key("F3");
  ASSERT_TRUE(t.wait_for("Iniciar orden de compra ?")) << t.screen_text();
  t.send_text("x");
  ASSERT_TRUE(t.wait_for("Referencia del concurso.")) << t.screen_text();
  t.send_text("C-0043");
  ASSERT_TRUE(t.wait_for("Fecha de concurso.")) << t.screen_text();
  t.send_text("261220");
  ASSERT_TRUE(t.wait_for("Insumo a concursar.")) << t.screen_text();
  EXPECT_EQ(t.text_at(10, 13, 16), "261220░20-Dic-26");
  t.send_text("1010006");
  ASSERT_TRUE(t.wait_for("Cantidad solicitada.")) << t.screen_text();
  t.send_text("15");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("Insumo a concursar.")) << t.screen_text();
  t.send_text("1010002");
  ASSERT_TRUE(t.wait_for("Cantidad solicitada.")) << t.screen_text();
  EXPECT_EQ(t.text_at(15, 13, 9), "    12.00");
  t.send_key("Enter");  // 0: out of the request
  ASSERT_TRUE(t.wait_for("Insumo a concursar.")) << t.screen_text();
  for (const char* back : {"Fecha de concurso.", "Referencia del concurso.", "Iniciar orden de compra ?"}) {
    t.send_key("Escape");
    ASSERT_TRUE(t.wait_for(back)) << t.screen_text();
  }
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- The quotation of position 4 ----
  t.send_key("F4");
  ASSERT_TRUE(t.wait_for("De 1 a 5.")) << t.screen_text();
  t.send_text("4");
  ASSERT_TRUE(t.wait_for("Número de cotización del proveedor.")) << t.screen_text();
  EXPECT_EQ(t.text_at(10, 63, 6), "C-0043");
  t.send_text("AB-001");
  ASSERT_TRUE(t.wait_for("Fecha de cotización del proveedor.")) << t.screen_text();
  t.send_text("261221");
  ASSERT_TRUE(t.wait_for("Fecha de entrega del proveedor.")) << t.screen_text();
  t.send_text("261230");
  ASSERT_TRUE(t.wait_for("Condiciones de pago del proveedor.")) << t.screen_text();
  t.send_text("30");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("Conformidad de pedido.")) << t.screen_text();
  t.send_text("2");
  // The walk starts at the first requested supply: 1010002 is out now.
  ASSERT_TRUE(t.wait_for("Costo que propone el proveedor.")) << t.screen_text();
  EXPECT_EQ(t.text_at(15, 4, 7), "1010003");
  t.send_text("90.5");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("1010004")) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(t.wait_for("Clave del insumo en concurso.")) << t.screen_text();
  t.send_text("1010006");
  ASSERT_TRUE(t.wait_for("Costo que propone el proveedor.")) << t.screen_text();
  t.send_text("7.25");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("1010007")) << t.screen_text();
  for (const char* back : {"Clave del insumo en concurso.", "Conformidad de pedido.", "Condiciones de pago",
                           "De 1 a 5."}) {
    t.send_key("Escape");
    ASSERT_TRUE(t.wait_for(back)) << t.screen_text();
  }
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- The files ----
  const auto control = records_of<rec::TenderControlRecord>(data.path() / "TOC001.ZOT").at(0);
  EXPECT_EQ(control.get(control.tender_supplier_count), 4);
  EXPECT_EQ(control.get(control.tender_supplier, 4), 9);
  EXPECT_EQ(control.get(control.tender_supplier, 1), 2);
  EXPECT_EQ(control.get(control.tender_number), "C-0043");
  EXPECT_EQ(control.get(control.tender_date), "261220");

  const auto lines = records_of<rec::TenderLineRecord>(data.path() / "COC001.ZOT");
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

  const auto suppliers = records_of<rec::SupplierRecord>(data.path() / "POC001.ZOT");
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
