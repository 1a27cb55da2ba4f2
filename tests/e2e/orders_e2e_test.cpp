// The order programs in a real terminal on a fresh copy of the demo set,
// each reached from the menu as a user would and left with Esc back to the
// menu: MUTAXE (F7) printing a test order, KIVOLE (3, 4, 1, 1), the order
// list WIMALU (3, 4, 2) and the order query GAPIMU (2, 4, 2) over the demo
// set's three registered orders.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/records/purchasing.hpp"
#include "platform/cp437.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/tmux.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::TempDir;
using testing_support::TmuxSession;

// Binary mode keeps the carriage returns and escape bytes of the printer file as written. A file
// that can't be opened gives an empty string.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts matches that don't overlap, going on after the end of each one: "aa" is found twice in
// "aaaa". The piece must not be empty, or the position would never advance.
std::size_t count_of(const std::string& bytes, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = bytes.find(piece, at)) != std::string::npos; at += piece.size()) ++n;
  return n;
}

TEST(OrdersEndToEnd, EachOrderProgramFromTheMenuAndBack) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  // Declared before the session so that they are destroyed after it: the folders must outlive the
  // programs that run in them.
  TempDir data, bin;
  demo::build_demo_data(data.path());
  for (const char* p : {"duvane", "betuxa", "kivole", "mutaxe", "wimalu", "gapimu"})
    std::filesystem::create_symlink(std::filesystem::path(BIN_DIR) / p, bin.path() / p);
  // Whole copies of the order and control files, compared byte for byte at the end, so that a
  // change to any record shows, the last folio used included.
  const std::string orders_before = slurp(data.path() / "AOC001.ZOT");
  const std::string control_before = slurp(data.path() / "TOC001.ZOT");

  TmuxSession t(std::string(bin.path() / "duvane"),
                {{"COMPRAS_DATA", data.path().string()}, {"COMPRAS_BIN", bin.path().string()}, {"COMPRAS_POLL_MS", "0"}},
                data.path());
  // Waits for the title and the first entry, so that the next key is sent only when the pull-down
  // shows as well.
  auto at_menu = [&] { return t.wait_for("Menú Principal") && t.wait_for("1) Alta, Bajas y Modif"); };
  ASSERT_TRUE(t.wait_for("CLAVE DEL SISTEMA")) << t.screen_text();
  t.send_text("1234");
  ASSERT_TRUE(t.wait_for("Si indica Enter")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- F7: the form, a test print of position 2 ----
  t.send_key("F7");
  ASSERT_TRUE(t.wait_for("Posición del proveedor en concurso.")) << t.screen_text();
  ASSERT_TRUE(t.wait_for("PROVEEDORES EN CONCURSO")) << t.screen_text();
  t.send_text("2");
  ASSERT_TRUE(t.wait_for("Insumos ordenados por nombre ?")) << t.screen_text();
  EXPECT_EQ(t.text_at(9, 13, 6), "PC1207");
  t.send_text("1");
  ASSERT_TRUE(t.wait_for("Registra folio ?")) << t.screen_text();
  // This is the last folio registered, not the one about to be printed: the demo set has three
  // orders, and the form below carries 000004.
  EXPECT_EQ(t.text_at(13, 15, 6), "000003");
  // Answering 0 makes this a test print: the form gets the next folio number, but no order is
  // stored and the control record keeps its count.
  t.send_text("0");
  ASSERT_TRUE(t.wait_for("Linea 1.")) << t.screen_text();
  EXPECT_EQ(t.text_at(20, 5, 30), "  Es una impresión de prueba. ");
  t.send_text("PRUEBA DE FORMA");
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("Linea 2.")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("para cancelar")) << t.screen_text();
  t.send_text("1");
  ASSERT_TRUE(t.wait_for("Posición del proveedor en concurso.")) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();
  // Read once the menu is back, when the program has finished printing. The text is kept because
  // its length marks where the later list begins.
  const std::string form = slurp(data.path() / "LPT1.PRN");
  // The form is printed in full pages of 66 lines. Zero lines would satisfy this too, but the
  // searches that follow need the form to be there.
  EXPECT_EQ(count_of(form, "\r\n") % 66, 0u);
  EXPECT_EQ(count_of(form, "\x1b!(000004"), 1u);
  // The printer file is in code page 437, so a text with accents must be converted before the
  // search; plain ASCII such as the line typed above is the same in both.
  EXPECT_NE(form.find(pc::utf8_to_cp437("Esta orden de compra no fué registrada...Es un folio de prueba.")), std::string::npos);
  EXPECT_NE(form.find("PRUEBA DE FORMA"), std::string::npos);

  // ---- 3, 4, 1, 1: KIVOLE, and Esc ----
  t.send_text("3");
  ASSERT_TRUE(t.wait_for("4) Ordenes de compra")) << t.screen_text();
  t.send_text("4");
  ASSERT_TRUE(t.wait_for("1) Concurso actual")) << t.screen_text();
  t.send_text("1");
  ASSERT_TRUE(t.wait_for("1) Papel stock")) << t.screen_text();
  t.send_text("1");
  ASSERT_TRUE(t.wait_for("Posición del proveedor en concurso.")) << t.screen_text();
  // Esc at the first question leaves without printing, so the printer file still ends with the
  // test form.
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // ---- 3, 4, 2: the order list of every registered order ----
  t.send_text("3");
  ASSERT_TRUE(t.wait_for("4) Ordenes de compra")) << t.screen_text();
  t.send_text("4");
  ASSERT_TRUE(t.wait_for("2) Ordenes de compra")) << t.screen_text();
  t.send_text("2");
  ASSERT_TRUE(t.wait_for("Enter=todas las ordenes.")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("IMPRIME TODAS LAS ORDENES DE COMPRA")) << t.screen_text();
  ASSERT_TRUE(t.wait_for("para cancelar")) << t.screen_text();
  t.send_text("1");
  ASSERT_TRUE(t.wait_for("Enter=todas las ordenes.")) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();
  // Printing appends to the same file, so the list is what follows the form. If the file had
  // become shorter than the form, substr would throw and the test would fail.
  const std::string list = slurp(data.path() / "LPT1.PRN").substr(form.size());
  for (const char* line : {"\x1b!\x04 000001    2 FERRETERIA LA PALMA SA DE CV", "\x1b!\x04 000002    3 PAPELERIA",
                           "\x1b!\x04 000003    6 "})
    EXPECT_NE(list.find(pc::utf8_to_cp437(line)), std::string::npos) << line;
  EXPECT_NE(list.find("      3 ORDENES DE COMPRA"), std::string::npos);

  // ---- 2, 4, 2: the order query, "C" at its end, Esc ----
  t.send_text("2");
  ASSERT_TRUE(t.wait_for("4) Ordenes de compra")) << t.screen_text();
  t.send_text("4");
  ASSERT_TRUE(t.wait_for("2) Ordenes de compra")) << t.screen_text();
  t.send_text("2");
  ASSERT_TRUE(t.wait_for("Enter=todas las ordenes.")) << t.screen_text();
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("<ESC> regresar")) << t.screen_text();
  // The first Enter chose all orders; this one goes on from the page's wait to the totals at the
  // end of the query.
  t.send_key("Enter");
  ASSERT_TRUE(t.wait_for("TOTAL C/IVA")) << t.screen_text();
  ASSERT_TRUE(t.wait_for("ORDENES DE COMPRA:")) << t.screen_text();
  // The lines start at row 6, one per order, so folio n stands on row 5 + n and the third order on
  // row 8.
  EXPECT_EQ(t.text_at(6, 1, 13), "│000001│   2│");
  // Twelve columns from 69 reach the right edge at 80: eleven for the amount and one for the
  // frame.
  EXPECT_EQ(t.text_at(6, 69, 12), "    5577.50│");
  EXPECT_EQ(t.text_at(8, 1, 13), "│000003│   6│");
  // "C" goes back to the query's first question, not to the menu, so an Esc is still needed.
  t.send_text("C");
  ASSERT_TRUE(t.wait_for("Enter=todas las ordenes.")) << t.screen_text();
  t.send_key("Escape");
  ASSERT_TRUE(at_menu()) << t.screen_text();

  // A test print and the lists wrote nothing.
  EXPECT_EQ(slurp(data.path() / "AOC001.ZOT"), orders_before);
  EXPECT_EQ(slurp(data.path() / "TOC001.ZOT"), control_before);
}

}  // namespace
