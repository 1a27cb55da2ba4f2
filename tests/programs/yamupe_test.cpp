// YAMUPE: the header stored in the supplier record, each typed price and
// the header copies at the position's offsets of the tender line, the
// empty answer that keeps what the line held, the refusals, the jump to a
// supply and the end prompt.
#include <gtest/gtest.h>

#include <cstring>

#include "common/text.hpp"
#include "entry/yamupe.hpp"
#include "tests/programs/tender_fixture.hpp"

namespace {

using namespace tender_fixture;

std::string help_line(const TestRig& rig) { return common::trim_right(rig.row(23, 2, 78)); }

std::vector<std::uint8_t> le_double(double v) {
  std::vector<std::uint8_t> b(8);
  std::memcpy(b.data(), &v, 8);
  return b;
}

// The line's bytes with `bytes` written at `offset`.
void put(std::array<std::uint8_t, 256>& line, std::size_t offset, const std::vector<std::uint8_t>& bytes) {
  std::copy(bytes.begin(), bytes.end(), line.begin() + static_cast<long>(offset));
}
std::vector<std::uint8_t> text(std::string_view t) { return {t.begin(), t.end()}; }

// The header typed for position p, the price 123.45 on the first requested
// line (slot 2), Enter on the second (slot 4) and 0 on the third (slot 9).
std::string capture_script(int p) {
  const std::string digit = std::to_string(p);
  return digit + "N0000" + digit + "261215" + "261231" + "45{Enter}" + "3" + "123.45{Enter}" + "{Enter}" + "0{Enter}" +
         "S{Esc}";
}

TEST(Yamupe, PriceAndHeaderCopiesLandAtThePositionsOffsets) {
  for (int p = 1; p <= 5; ++p) {
    TenderFixture f;
    const Outcome out = f.run<entry::Yamupe>(capture_script(p));
    ASSERT_EQ(out.kind, Outcome::Kind::HandOver) << p;
    const auto k = static_cast<std::size_t>(p - 1);
    for (long slot : {2L, 9L}) {
      auto want = stored_line(slot).bytes;
      put(want, 21 + 8 * k, le_double(slot == 2 ? 123.45 : 0.0));
      put(want, 61 + 6 * k, text("N0000" + std::to_string(p)));
      put(want, 91 + 6 * k, text("261215"));
      put(want, 121 + 6 * k, text("261231"));
      put(want, 151 + 2 * k, {45, 0});
      put(want, 161 + k, text("3"));
      EXPECT_EQ(f.line(slot).bytes, want) << "position " << p << " slot " << slot;
    }
    for (long slot = 1; slot <= group_one_slots; ++slot)
      if (slot != 2 && slot != 9) {
        EXPECT_EQ(f.line(slot).bytes, stored_line(slot).bytes) << "position " << p << " slot " << slot;
      }
    // The header in the supplier's record at 236 to 256; the rest as read.
    const int s = tender_suppliers[k];
    auto supplier = stored_supplier(s).bytes;
    std::array<std::uint8_t, 384> want_supplier{};
    std::copy(supplier.begin(), supplier.end(), want_supplier.begin());
    std::string header = "N0000" + std::to_string(p) + "261215" + "261231";
    std::copy(header.begin(), header.end(), want_supplier.begin() + 236);
    want_supplier[254] = 45;
    want_supplier[255] = 0;
    want_supplier[256] = '3';
    EXPECT_EQ(f.supplier(s).bytes, want_supplier) << p;
    for (int n = 1; n <= supplier_limit; ++n)
      if (n != s) {
        EXPECT_EQ(f.supplier(n).bytes, stored_supplier(n).bytes) << p << " supplier " << n;
      }
    EXPECT_EQ(f.control().bytes, stored_control().bytes) << p;
  }
}

TEST(Yamupe, PositionShowsItsSupplierAndQuotationHeader) {
  TenderFixture f;
  auto s = stored_supplier(4);
  s.set(s.quotation_date, "");
  s.set(s.delivery_date, "");
  s.set(s.confirmation, "7");
  auto all = f.data.read<rec::SupplierRecord>("C:POC007.ZOT");
  all[3] = s;
  f.data.suppliers(all);
  const Outcome out = f.run<entry::Yamupe>("3");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(3, 3, 12), "Cotizaciones");
  EXPECT_EQ(f.rig.row(7, 2, 59), "PROVEEDOR ░3░   4░PROVEEDOR NUMERO 4 DE LA LISTA DE PRUEBA░");
  EXPECT_EQ(f.rig.attr(7, 13), pc::attribute_of(30, 4));
  EXPECT_EQ(f.rig.attr(7, 15), pc::attribute_of(14, 1));
  // Blank dates show the computer's; a code outside 1 to 3 shows as 1.
  EXPECT_EQ(f.rig.row(9, 2, 23), "COTIZACION░C004  ░░░░░░");
  EXPECT_EQ(f.rig.row(9, 25, 26), "FECHA COT░261226░░░░░░░░░░");
  EXPECT_EQ(f.rig.row(9, 53, 17), "FECHA ENT░261226░");
  EXPECT_EQ(f.rig.row(10, 2, 14), "COND PAGO ░ 60");
  EXPECT_EQ(f.rig.row(10, 25, 11), "CONF PED ░1");
  EXPECT_EQ(f.rig.row(10, 53, 16), "CONCURSO ░T-0042");
  EXPECT_EQ(f.rig.attr(10, 63), pc::attribute_of(30, 4));
  EXPECT_EQ(f.rig.row(13, 3, 76), "│INSUMO │   COSTO  │UNID│ COSTO ANT│ FECHA│          DESCRIPCION           │");
  EXPECT_EQ(help_line(f.rig), " Número de cotización del proveedor.  ESC para regresar.");

  // Enter at every header question keeps it, the computer's dates included.
  TenderFixture g;
  g.data.suppliers(all);
  g.run<entry::Yamupe>("3{Enter}{Enter}{Enter}{Enter}{Enter}");
  auto want = s;
  want.set(want.quotation_date, "261226");
  want.set(want.delivery_date, "261226");
  want.set(want.confirmation, "1");
  EXPECT_EQ(g.supplier(4).bytes, want.bytes);
  EXPECT_EQ(g.rig.row(9, 35, 16), "261226░26-Dic-26");
}

TEST(Yamupe, RefusedPositionsAndSuppliers) {
  struct Case {
    const char* keys;
    const char* message;
    std::int16_t count = 5;
    int supplier_at_2 = 3;
  };
  const std::vector<Case> cases = {
      {"0", "Invalido... "},
      {"{Enter}", "Invalido... "},
      {"6", "Invalido... "},
      {"9", "Invalido... ", 9},  // a damaged count never lets a position above 5 through
      {"6", "Invalido... ", 32767},
      {"4", "Invalido... ", 3},  // above the count
      {"1", "Invalido... ", -2},
      {"2", "Invalido... ", 5, 9},  // its supplier above the highest number
      {"2", "Invalido... ", 5, 0},  // an empty position
      {"2", "No existe...", 5, free_supplier},
  };
  for (const auto& c : cases) {
    TenderFixture f;
    auto control = stored_control();
    control.set(control.tender_supplier_count, c.count);
    control.set(control.tender_supplier, 2, static_cast<std::int16_t>(c.supplier_at_2));
    f.write_control(control);
    Outcome out = f.run<entry::Yamupe>(c.keys);
    EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted) << c.keys;
    EXPECT_EQ(f.rig.row(23, 2, 12), c.message) << c.keys << " count " << c.count;
    TenderFixture g;
    g.write_control(control);
    out = g.run<entry::Yamupe>(std::string(c.keys) + "x{Esc}");
    EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << c.keys;
    for (long slot = 1; slot <= group_one_slots; ++slot)
      EXPECT_EQ(g.line(slot).bytes, stored_line(slot).bytes) << c.keys << " slot " << slot;
    for (int n = 1; n <= supplier_limit; ++n) EXPECT_EQ(g.supplier(n).bytes, stored_supplier(n).bytes) << c.keys;
  }
}

// A refused date becomes the working date before the check: Enter then
// keeps it, and is refused again.
TEST(Yamupe, RefusedHeaderAnswers) {
  struct Case {
    const char* keys;  // after "1" and Enter at the quotation number
    const char* message;
    const char* help_after;
  };
  const std::vector<Case> cases = {
      {"261399", "Invalido... ", " Fecha de cotización del proveedor."},
      {"261399x{Enter}", "Invalido... ", " Fecha de cotización del proveedor."},
      {"261200", "Invalido... ", " Fecha de cotización del proveedor."},
      {"{Enter}261232", "Invalido... ", " Fecha de entrega del proveedor."},
      {"{Enter}{Enter}{Enter}4", "Invalido... ", " Conformidad de pedido."},
      {"{Enter}{Enter}{Enter}0", "Invalido... ", " Conformidad de pedido."},
      {"{Enter}{Enter}{Enter}a", "Invalido... ", " Conformidad de pedido."},
  };
  for (const auto& c : cases) {
    TenderFixture f;
    Outcome out = f.run<entry::Yamupe>(std::string("1{Enter}") + c.keys);
    EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted) << c.keys;
    EXPECT_EQ(f.rig.row(23, 2, 12), c.message) << c.keys;
    TenderFixture g;
    out = g.run<entry::Yamupe>(std::string("1{Enter}") + c.keys + "x");
    EXPECT_EQ(help_line(g.rig).substr(0, std::string(c.help_after).size()), c.help_after) << c.keys;
    EXPECT_EQ(g.supplier(2).bytes, stored_supplier(2).bytes) << c.keys;  // nothing stored yet
  }
  // The refused quotation date's cell shows its hint again.
  TenderFixture f;
  f.run<entry::Yamupe>("1{Enter}261399x");
  EXPECT_EQ(f.rig.row(9, 35, 16), "aammdd░░░░░░░░░░");
  // A refused code leaves the one held: Enter then stores it.
  TenderFixture g;
  g.run<entry::Yamupe>("1{Enter}{Enter}{Enter}{Enter}4x{Enter}");
  EXPECT_EQ(g.supplier(2).get(rec::SupplierRecord::confirmation), "2");
}

TEST(Yamupe, NegativePaymentDaysAreStoredAsTyped) {
  TenderFixture f;
  f.run<entry::Yamupe>("1{Enter}{Enter}{Enter}-12{Enter}{Enter}");
  EXPECT_EQ(f.supplier(2).get(rec::SupplierRecord::payment_days), -12);
}

TEST(Yamupe, RefusedPricesWriteNothing) {
  const char* prices[] = {"1000000{Enter}", "-1000000{Enter}", "9999999.99"};
  for (const char* price : prices) {
    TenderFixture f;
    const Outcome out = f.run<entry::Yamupe>(std::string("1{Enter}{Enter}{Enter}{Enter}{Enter}") + price);
    EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted) << price;
    EXPECT_EQ(f.rig.row(23, 2, 12), "Invalido... ") << price;
    EXPECT_EQ(f.line(2).bytes, stored_line(2).bytes) << price;
  }
  // The bounds themselves are prices.
  TenderFixture g;
  g.run<entry::Yamupe>("1{Enter}{Enter}{Enter}{Enter}{Enter}999999.99{Enter}-999999.99");
  EXPECT_EQ(g.line(2).get(rec::TenderLineRecord::quoted_price, 1), 999999.99);
  EXPECT_EQ(g.line(4).get(rec::TenderLineRecord::quoted_price, 1), -999999.99);
}

TEST(Yamupe, WalkShowsEachRequestedSupplyWithThePositionsPrice) {
  TenderFixture f;
  f.run<entry::Yamupe>("2{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  // The second requested supply, slot 4, with position 2's price.
  EXPECT_EQ(f.rig.row(15, 3, 76), "│1010004│    204.25│PZA │     40.50│261104│INSUMO DE PRUEBA NUMERO 4 CON NO│");
  EXPECT_EQ(f.rig.attr(15, 4), pc::attribute_of(14, 1));
  EXPECT_EQ(f.rig.attr(15, 12), pc::attribute_of(14, 1));
  EXPECT_EQ(f.rig.attr(15, 23), pc::attribute_of(1, 7));
  EXPECT_EQ(help_line(f.rig), " Costo que propone el proveedor.  F9 consulta cotización.  ESC regresar.");

  // Enter at every price: the end prompt, nothing written.
  TenderFixture g;
  const Outcome out = g.run<entry::Yamupe>("2{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(g.rig.row(23, 2, 77), " Fin de archivo  S=siguiente proveedor  F9=consulta cotización  ESC=regresar ");
  for (long slot = 1; slot <= group_one_slots; ++slot) EXPECT_EQ(g.line(slot).bytes, stored_line(slot).bytes) << slot;
}

TEST(Yamupe, JumpToASupplyAndTheEndPrompt) {
  // Esc at the first price, the jump to slot 9: slot 4 is skipped, and the
  // walk goes on after 9, to the end.
  TenderFixture f;
  Outcome out = f.run<entry::Yamupe>("1{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}10200037{Enter}");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(23, 2, 17), " Fin de archivo  ");
  EXPECT_EQ(f.line(9).get(rec::TenderLineRecord::quoted_price, 1), 7);
  EXPECT_EQ(f.line(4).bytes, stored_line(4).bytes);
  EXPECT_EQ(f.line(2).bytes, stored_line(2).bytes);

  // Codes without a requested line.
  struct Case {
    const char* code;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"1010003", "Este insumo no se solicitó... "},
      {"2010002", "Este insumo no se solicitó... "},  // group 2 has no tender line
      {"1010001", "Este insumo no se solicitó... "},
      {"1030002", "Invalido... "},
      {"{Enter}", "Invalido... "},
  };
  for (const auto& c : cases) {
    TenderFixture g;
    out = g.run<entry::Yamupe>(std::string("1{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}") + c.code);
    EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted) << c.code;
    EXPECT_EQ(g.rig.row(23, 2, static_cast<int>(std::string(c.message).size()) - (c.message[0] == 'E' ? 1 : 0)),
              c.message)
        << c.code;
    TenderFixture h;
    out = h.run<entry::Yamupe>(std::string("1{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}") + c.code + "x");
    EXPECT_EQ(help_line(h.rig).substr(0, 30), " Clave del insumo en concurso.") << c.code;
  }

  // Esc at the end prompt walks again from the first supply; a lower-case
  // s is no answer; S goes to the next supplier.
  TenderFixture g;
  g.run<entry::Yamupe>("1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}");
  EXPECT_EQ(g.rig.row(15, 4, 7), "1010002");
  TenderFixture h;
  h.run<entry::Yamupe>("1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}sx");
  EXPECT_EQ(h.rig.row(23, 2, 17), " Fin de archivo  ");
  EXPECT_EQ(h.rig.console.bell_count(), 3);
  TenderFixture i;
  i.run<entry::Yamupe>("1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}S");
  EXPECT_EQ(help_line(i.rig), " Posición del proveedor en concurso.  De 1 a 5.  ESC=terminar.");
  EXPECT_EQ(i.rig.row(7, 13, 1), " ");
  EXPECT_EQ(i.rig.row(9, 13, 6), "      ");
  EXPECT_EQ(i.rig.row(15, 4, 7), "       ");
  // The header was stored once, when the confirmation was passed.
  auto want = stored_supplier(2);
  EXPECT_EQ(i.supplier(2).bytes, want.bytes);  // the same values typed back
}

TEST(Yamupe, QuotedSuppliesListedWithThePositionsPriceAndTotal) {
  TenderFixture f;
  const Outcome out = f.run<entry::Yamupe>("1{Enter}{Enter}{Enter}{Enter}{Enter}{F9}");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(7, 23, 56), "│  1 1010002     102.25 PZA  INSUMO DE PRUEBA NUMERO 2 │");
  EXPECT_EQ(f.rig.row(8, 23, 56), "│  2 1010004     104.25 PZA  INSUMO DE PRUEBA NUMERO 4 │");
  EXPECT_EQ(f.rig.row(9, 23, 56), "│  3 1020003     109.25 PZA  INSUMO DE PRUEBA NUMERO 9 │");
  // 102.25 x 10 + 104.25 x 2.5 (260.625, the half toward zero) + 109.25 x 100
  EXPECT_EQ(f.rig.row(10, 23, 56), "│ TOTAL:      12,208.12" + std::string(32, ' ') + "│");
  EXPECT_EQ(f.rig.row(23, 2, 38), " Fin de archivo...  <C> para continuar");
}

TEST(Yamupe, EscFromEveryQuestionLeadsBackToTheMenu) {
  const char* scripts[] = {
      "{Esc}",
      "1{Esc}{Esc}",
      "1{Enter}{Esc}{Esc}{Esc}",
      "1{Enter}{Enter}{Enter}{Esc}{Esc}",
      "1{Enter}{Enter}{Enter}{Enter}{Esc}{Esc}{Esc}{Esc}{Esc}",
      "1{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}",
  };
  for (const char* s : scripts) {
    TenderFixture f;
    expect_back_at_menu(f, f.run<entry::Yamupe>(s), s);
  }
}

}  // namespace

namespace {

TEST(Yamupe, SupplySearchAtTheJumpPrompt) {
  TenderFixture f;
  entry::Yamupe yamupe(f.rig.platform);
  f.set_state(yamupe);
  const Outcome out =
      f.rig.run(yamupe, "1{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}{F8}INSUMO DE PRUEBA NUMERO 9{Enter}C");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);  // the jump prompt again
  EXPECT_EQ(help_line(f.rig), " Clave del insumo en concurso. F8 consulta insumo. F9 consulta cotización.");
  EXPECT_FALSE(f.rig.files.is_open(rec::channel::index));
  EXPECT_EQ(yamupe.supply_index.index_ready, 1);
  for (long slot = 1; slot <= group_one_slots; ++slot) EXPECT_EQ(f.line(slot).bytes, stored_line(slot).bytes) << slot;
}

}  // namespace
