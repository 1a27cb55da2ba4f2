// The whole road of one tender in a real terminal, on a fresh copy of the
// demo set, as a clerk takes it from the menu: the tender's suppliers
// (DABUKE), a new request (TAMEZU), three quotations (YAMUPE), the
// comparison on screen (JEKOTA), the tender result on paper (PELIVA), the
// purchase orders printed and registered (KIVOLE), the order list (WIMALU),
// the order query (GAPIMU), one order deleted (RUGAXE) and the query again.
// At the end the printed file and the order and control records are
// checked.
#include <gtest/gtest.h>

#include "common/records/purchasing.hpp"
#include "platform/cp437.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/system_session.hpp"

namespace {

using testing_support::count_of;
using testing_support::records_of;
using testing_support::SystemSession;

// The query's lines of the orders of this road, as GAPIMU shows them.
const std::string query_line_4 = "│000004│   2│FERRETERIA LA PALMA │C-0050│261220│Q-5001│261228│ 30│T│    1955.00│";
// The last column includes the tax: 5 at 85.00 is 425.00, and 15 % of it, 63.75, makes 488.75. The
// letter before it stands for the confirmation typed in YAMUPE: 1 shows as T, 2 as P and 3 as O.
const std::string query_line_5 = "│000005│   3│PAPELERIA DEL CENTRO│C-0050│261220│Q-5002│261227│  0│P│     488.75│";
// Here the tax is 10 %: 20 at 580.00 is 11600.00, plus 1160.00 makes 12760.00. The supplier's name
// is cut to the column's 20 characters, which drops the last letter of "SA".
const std::string query_line_6 = "│000006│   4│QUIMICOS DEL BAJIO S│C-0050│261220│Q-5003│261229│ 45│O│   12760.00│";

TEST(RoadEndToEnd, OneTenderFromItsSuppliersToItsRegisteredOrders) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SystemSession s({"dabuke", "tamezu", "yamupe", "jekota", "peliva", "kivole", "wimalu", "gapimu", "rugaxe"});
  ASSERT_TRUE(s.start_at_menu());
  const std::string menu = "1) Alta, Bajas y Modif";

  // ---- DABUKE (F2): three positions, supplier 4 at position 3 ----
  ASSERT_TRUE(s.walk({{"{F2}", "Indique el número de proveedores"},
                      {"3", "PROVEEDORES EN CONCURSO"},
                      {"3", "0=baja"},
                      {"4", "0=baja"},
                      {"{Enter}", "En caso de empate toma el primero"},
                      {"{Esc}", "Indique el número de proveedores"},
                      {"{Esc}", menu}}));

  // ---- TAMEZU (F3): the previous request cleared, three supplies ----
  ASSERT_TRUE(s.walk({{"{F3}", "Iniciar orden de compra ?"},
                      {"1", "Usted borrará el concurso actual."},
                      {"1", "Referencia del concurso."},
                      {"C-0050", "Fecha de concurso."},
                      {"261220", "Insumo a concursar."},
                      {"1010002", "Cantidad solicitada."},
                      {"10", "Cantidad solicitada."},
                      {"{Enter}", "Insumo a concursar."},
                      {"1010003", "Cantidad solicitada."},
                      {"5", "Cantidad solicitada."},
                      {"{Enter}", "Insumo a concursar."},
                      {"1020002", "Cantidad solicitada."},
                      {"20", "Cantidad solicitada."},
                      {"{Enter}", "Insumo a concursar."},
                      {"{Esc}", "Fecha de concurso."},
                      {"{Esc}", "Referencia del concurso."},
                      {"{Esc}", "Iniciar orden de compra ?"},
                      {"{Esc}", menu}}));

  // ---- YAMUPE (F4): positions 1 to 3, each the lowest on one supply ----
  s->send_key("F4");
  ASSERT_TRUE(s.shows("De 1 a 5."));
  struct Quote {
    std::string position, number, date, delivery, days, confirmation;
    std::vector<std::string> prices;  // 1010002, 1010003, 1020002
  };
  const Quote quotes[] = {
      {"1", "Q-5001", "261221", "261228", "30", "1", {"170", "90", "600"}},
      {"2", "Q-5002", "261221", "261227", "0", "2", {"175", "85", "590"}},
      {"3", "Q-5003", "261222", "261229", "45", "3", {"180", "95", "580"}},
  };
  for (const Quote& q : quotes) {
    ASSERT_TRUE(s.walk({{q.position, "Número de cotización del proveedor."},
                        {q.number, "Fecha de cotización del proveedor."},
                        {q.date, "Fecha de entrega del proveedor."},
                        {q.delivery, "Condiciones de pago del proveedor."},
                        {q.days, "Condiciones de pago del proveedor."},
                        {"{Enter}", "Conformidad de pedido."},
                        {q.confirmation, "Costo que propone el proveedor."}}));
    for (std::size_t i = 0; i < q.prices.size(); ++i)
      ASSERT_TRUE(
          s.walk({{q.prices[i], "Costo que propone el proveedor."},
                  {"{Enter}", i + 1 < q.prices.size() ? "Costo que propone el proveedor." : "S=siguiente proveedor"}}));
    ASSERT_TRUE(s.walk({{"S", "De 1 a 5."}}));
  }
  ASSERT_TRUE(s.walk({{"{Esc}", menu}}));

  // ---- JEKOTA (2, 3, 3): the comparison to its end ----
  ASSERT_TRUE(s.walk({{"2", "3) Cotizaciones"},
                      {"3", "4) Concurso"},
                      {"3", "<CR> continuar   <C> cancelar   <ESC> regresar"},
                      {"{Enter}", " TOTAL MEJOR OPCION   :"}}));
  // Each supply won by the position quoting it lowest.
  EXPECT_EQ(s->text_at(6, 1, 80), "│  1│1010002│    10.00│CAJA│   170.00│   175.00│   180.00│         │         │1│");
  EXPECT_EQ(s->text_at(8, 1, 80), "│  3│1020002│    20.00│CAJA│   600.00│   590.00│   580.00│         │         │3│");
  EXPECT_TRUE(s.shows(" TOTAL MEJOR OPCION   :      13725.00"));
  ASSERT_TRUE(s.walk({{"C", menu}}));

  // ---- PELIVA (3, 3, 4): the tender result on paper ----
  ASSERT_TRUE(s.walk({{"3", "3) Cotizaciones"}, {"3", "4) Concurso"}, {"4", "CONCURSO DE PROVEEDORES"}}));
  EXPECT_EQ(s->text_at(9, 13, 6), "C-0050");
  ASSERT_TRUE(s.walk(
      {{"{Enter}", "Efectúe el siguiente procedimiento"}, {"1", "Insumos ordenados por nombre"}, {"{Esc}", menu}}));
  const std::string result_printed = s.printed();

  // ---- KIVOLE (F6): every position by name, registered ----
  ASSERT_TRUE(s.walk({{"{F6}", "Posición del proveedor en concurso."},
                      {"{Enter}", "Insumos ordenados por nombre ?"},
                      {"1", "Registra folio ?"}}));
  EXPECT_EQ(s->text_at(13, 15, 6), "000003");
  ASSERT_TRUE(s.walk({{"1", "Linea 1."},
                      {"ENTREGAR EN ALMACEN GENERAL", "Linea 1."},
                      {"{Enter}", "Linea 2."},
                      {"{Enter}", "para cancelar"},
                      {"1", "Posición del proveedor en concurso."}}));
  ASSERT_TRUE(s.walk({{"{Esc}", menu}}));
  const std::string orders_printed = s.printed().substr(result_printed.size());

  // ---- WIMALU (3, 4, 2): the list of every registered order ----
  ASSERT_TRUE(s.walk({{"3", "4) Ordenes de compra"},
                      {"4", "2) Ordenes de compra"},
                      {"2", "Enter=todas las ordenes."},
                      {"{Enter}", "para cancelar"},
                      {"1", "Enter=todas las ordenes."},
                      {"{Esc}", menu}}));
  const std::string list_printed = s.printed().substr(result_printed.size() + orders_printed.size());

  // ---- GAPIMU (2, 4, 2): the six orders ----
  const std::vector<SystemSession::Step> to_the_order_query = {{"2", "4) Ordenes de compra"},
                                                               {"4", "2) Ordenes de compra"},
                                                               {"2", "Enter=todas las ordenes."},
                                                               {"{Enter}", "<ESC> regresar"},
                                                               {"{Enter}", " ORDENES DE COMPRA:"}};
  ASSERT_TRUE(s.walk(to_the_order_query));
  EXPECT_EQ(s->text_at(9, 1, 80), query_line_4);
  EXPECT_EQ(s->text_at(10, 1, 80), query_line_5);
  EXPECT_EQ(s->text_at(11, 1, 80), query_line_6);
  EXPECT_EQ(s->text_at(13, 1, 27), " ORDENES DE COMPRA:      6 ");
  ASSERT_TRUE(s.walk({{"C", "Enter=todas las ordenes."}, {"{Esc}", menu}}));

  // ---- RUGAXE (4, 2): folio 5 deleted ----
  ASSERT_TRUE(s.walk({{"4", "2) Baja de folios"},
                      {"2", "Número de folio."},
                      {"5", "Número de folio."},
                      {"{Enter}", "el registro será borrado"}}));
  EXPECT_EQ(s->text_at(7, 13, 6), "000005");
  ASSERT_TRUE(s.walk({{"1", "Número de folio."}, {"{Esc}", menu}}));

  // ---- GAPIMU again: folio 5 is gone ----
  ASSERT_TRUE(s.walk(to_the_order_query));
  EXPECT_EQ(s->text_at(9, 1, 80), query_line_4);
  EXPECT_EQ(s->text_at(10, 1, 80), query_line_6);
  EXPECT_EQ(s->text_at(12, 1, 27), " ORDENES DE COMPRA:      5 ");
  ASSERT_TRUE(s.walk({{"C", "Enter=todas las ordenes."}, {"{Esc}", menu}}));

  // ---- The tender result: the three winning lines of the new tender ----
  EXPECT_NE(result_printed.find("RESULTADO DE CONCURSO"), std::string::npos);
  EXPECT_NE(result_printed.find("CONCURSO: C-0050"), std::string::npos);
  for (const char* supply : {"1010002", "1010003", "1020002"})
    EXPECT_EQ(count_of(result_printed, supply), 1u) << supply;

  // ---- The printed orders: three of one page each, folios 4 to 6 ----
  EXPECT_EQ(count_of(orders_printed, "\r\n"), 3u * 66u);
  for (const char* folio :
       {"ORDEN DE COMPRA      000004", "ORDEN DE COMPRA      000005", "ORDEN DE COMPRA      000006"})
    EXPECT_EQ(count_of(orders_printed, folio), 1u) << folio;
  // From the description at column 31 to the line total at column 119.
  const auto supply_line = [](std::string description, const std::string& price, const std::string& total) {
    description = pc::utf8_to_cp437(description);
    description.resize(45, ' ');
    return description + std::string(23, ' ') + price + std::string(10, ' ') + total;
  };
  for (const auto& line : {supply_line("TORNILLO CABEZA HEXAGONAL 1/4\"", "    170.00", "    1,700.00"),
                           supply_line("TUERCA HEXAGONAL 1/4\"", "     85.00", "      425.00"),
                           supply_line("PAPEL BOND TAMAÑO CARTA", "    580.00", "   11,600.00")})
    EXPECT_EQ(count_of(orders_printed, line), 1u) << line;
  for (const char* total : {"TOTAL   :      1,955.00", "TOTAL   :        488.75", "TOTAL   :     12,760.00"})
    EXPECT_EQ(count_of(orders_printed, total), 1u) << total;
  EXPECT_EQ(count_of(orders_printed, "CONCURSO: C-0050"), 3u);
  // The list: the three orders of the demo set and the three of this road.
  EXPECT_EQ(count_of(list_printed, "      6 ORDENES DE COMPRA"), 1u);
  EXPECT_NE(list_printed.find("\x1b!\x04 000006    4 QUIMICOS DEL BAJIO SA"), std::string::npos);

  // ---- The order and control records ----
  const auto orders = records_of<rec::PurchaseOrderRecord>(s.data() / "AOC001.ZOT");
  ASSERT_GE(orders.size(), 7u);
  struct Want {
    int supplier;
    const char *quotation, *date, *delivery;
    double subtotal, iva;
    int days;
    const char* confirmation;
  };
  const Want want[] = {
      {2, "Q-5001", "261221", "261228", 1700.00, 255.00, 30, "1"},
      {0, "", "", "", 0, 0, 0, ""},  // folio 5, deleted
      {4, "Q-5003", "261222", "261229", 11600.00, 1160.00, 45, "3"},
  };
  for (int k = 0; k < 3; ++k) {
    const Want& w = want[k];
    auto o = rec::PurchaseOrderRecord::empty();
    if (w.supplier != 0) {
      o.set(o.status, 0);
      o.set(o.tender_number, "C-0050");
      o.set(o.tender_date, "261220");
      o.set(o.quotation_number, w.quotation);
      o.set(o.quotation_date, w.date);
      o.set(o.delivery_date, w.delivery);
      o.set(o.supplier_number, static_cast<std::int16_t>(w.supplier));
      o.set(o.exchange_rate, 3.10);
      o.set(o.subtotal, w.subtotal);
      o.set(o.iva_amount, w.iva);
      o.set(o.registered_mark, "1");
      o.set(o.payment_days, static_cast<std::int16_t>(w.days));
      o.set(o.confirmation, w.confirmation);
    }
    EXPECT_EQ(orders[static_cast<std::size_t>(3 + k)].bytes, o.bytes) << "folio " << 4 + k;
  }
  EXPECT_EQ(orders[6].get(rec::PurchaseOrderRecord::status), 255);
  const auto control = records_of<rec::TenderControlRecord>(s.data() / "TOC001.ZOT").at(0);
  EXPECT_EQ(control.get(control.last_folio), 6.0f);
  EXPECT_EQ(control.get(control.tender_supplier_count), 3);
  EXPECT_EQ(control.get(control.tender_number), "C-0050");
}

}  // namespace
