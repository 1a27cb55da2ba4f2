#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/cp437.hpp"
#include "tests/support/harness.hpp"

namespace {

using testing_support::Outcome;
using testing_support::TestRig;

struct MessageLine : ::testing::Test {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  std::string blank_row() const { return std::string(78, ' '); }
  // Marks all 80 columns, so text that was not wiped shows up, and so does a clear that reaches
  // too far.
  void fill_row_23() {
    rig.console.locate(23, 1);
    rig.console.write(std::string(80, 'x'));
  }
};

TEST_F(MessageLine, RingBellSoundsAtTwoTwoAndWritesNothing) {
  rig.console.locate(2, 2);
  rig.console.write("k");
  r.ring_bell();
  EXPECT_EQ(rig.keys.bells(), 1);
  // The bell moves the cursor to row 2, column 2, where a stray character would have replaced this
  // "k".
  EXPECT_EQ(rig.row(2, 2, 1), "k");
  EXPECT_EQ(r.cursor_row, 2);
  EXPECT_EQ(r.cursor_col, 2);
}

TEST_F(MessageLine, MessageBlinksAfterTheBellAndWaitsForAKey) {
  fill_row_23();
  // With no keys scripted the run stops at the key wait, which leaves the message on screen to be
  // read.
  EXPECT_EQ(rig.run([&] { r.show_invalid(); }).kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.keys.bells(), 1);
  // Column 1 keeps its x. The text fills columns 2 to 12, so column 13 is its blank and 14 the
  // first cleared one.
  EXPECT_EQ(rig.row(23, 1, 14), "xInvalido...  ");
  EXPECT_EQ(rig.attr(23, 2), 0xCE);
  EXPECT_EQ(rig.attr(23, 13), 0xCE);   // the blank after the text
  EXPECT_EQ(rig.attr(23, 14), 0x07);   // cleared in the colour in force
  EXPECT_EQ(rig.row(23, 80, 1), "x");  // column 80 is not part of the line
  EXPECT_EQ(rig.console.col(), 14);    // the cursor behind the text

  ASSERT_EQ(rig.run([&] { r.show_invalid(); }, "q").kind, Outcome::Kind::Returned);
  EXPECT_EQ(r.reply_key, "q");
  EXPECT_EQ(rig.row(23, 2, 78), blank_row());
  EXPECT_EQ(rig.attr(23, 2), 0x07);
  EXPECT_EQ(rig.console.foreground(), 7);
  EXPECT_EQ(rig.console.background(), 0);
  EXPECT_EQ(r.cursor_row, 23);
  EXPECT_EQ(r.cursor_col, 2);
}

TEST_F(MessageLine, NoticeWipesALongerTextAndDoesNotWait) {
  fill_row_23();
  r.set_color_1_7();
  r.notice_printing();
  // The text has 37 characters, and 41 blanks complete the 78 columns of the line.
  EXPECT_EQ(rig.row(23, 2, 78), "Está imprimiendo, Favor de esperar..." + std::string(41, ' '));
  EXPECT_EQ(rig.attr(23, 2), 0xCE);
  // Text and padding make 43 columns, from 2 to 44.
  EXPECT_EQ(rig.attr(23, 44), 0xCE);  // the padding is written in the notice's colour
  EXPECT_EQ(rig.attr(23, 45), 0x71);  // the rest was cleared in the colour found
  EXPECT_EQ(rig.keys.bells(), 0);
  EXPECT_EQ(rig.console.foreground(), 7);
  EXPECT_EQ(rig.console.background(), 0);
}

// A notice does not wait for a key, so it must reach the display itself:
// the work it announces runs before the next key wait.
TEST_F(MessageLine, NoticesReachTheDisplayWithoutAKeyWait) {
  using R = common::CommonRoutines;
  const struct {
    const char* name;
    void (R::*show)();
  } cases[] = {
      {"printing", &R::notice_printing},
      {"sorting", &R::notice_sorting},
      {"wait", &R::show_wait_notice},
      {"clear", &R::clear_message_line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = rig.keys.presents();
    (r.*c.show)();
    EXPECT_GT(rig.keys.presents(), before);
  }
}

TEST_F(MessageLine, WaitNoticeAndClearMessageLine) {
  r.show_wait_notice();
  EXPECT_EQ(rig.row(23, 2, 20), "Favor de esperar... ");
  EXPECT_EQ(rig.attr(23, 2), 0xCE);
  r.set_color_14_4();
  r.clear_message_line();
  EXPECT_EQ(rig.row(23, 2, 78), blank_row());
  // Clearing uses the colour in force, here yellow on red, up to column 79; afterwards the
  // foreground is back to 7.
  EXPECT_EQ(rig.attr(23, 79), 0x4E);
  EXPECT_EQ(rig.console.foreground(), 7);
}

// Every routine of a fixed text: its text as stored, and how it is shown: a
// message waits for a key, a notice stays on the line, a final notice
// rings, pauses and clears the line.
TEST_F(MessageLine, FixedTextRoutinesShowTheirTexts) {
  using R = common::CommonRoutines;
  enum Kind { message, notice, final_notice };
  struct Case {
    void (R::*show)();
    Kind kind;
    std::string text;
  };
  const Case cases[] = {
      {&R::show_no_space, message, "No hay espacio"},
      {&R::show_already_exists, message, "Ya existe..."},
      {&R::show_not_found, message, "No existe..."},
      {&R::show_invoice_cancelled, message, "Factura cancelada..."},
      {&R::show_invoice_written_off, message, "Factura dada de baja..."},
      {&R::show_invalid, message, "Invalido..."},
      {&R::show_out_of_stock, message, "No hay en existencia..."},
      {&R::show_record_sent, message, "Registro transmitido..."},
      {&R::show_price_not_authorised, message, "Precio no autorizado..."},
      {&R::show_date_out_of_period, message, "Fecha fuera de periodo..."},
      {&R::show_has_movements, message, "Tiene movimientos en el año..."},
      {&R::notice_initialising, notice, "Está inicializando, Favor de esperar...    "},
      {&R::notice_creating_file, notice, "Está creando archivo MORLAK.QVR, Favor de esperar...    "},
      {&R::notice_calculating, notice, "Está calculando, Favor de esperar...       "},
      {&R::notice_printing, notice, "Está imprimiendo, Favor de esperar...      "},
      {&R::notice_statistics, notice, "Calculando estadística, Favor de esperar..."},
      {&R::notice_sorting, notice, "Está ordenando, Favor de esperar...        "},
      {&R::notice_print_done, final_notice, "La impresión terminó, Gracias...           "},
      {&R::notice_print_cancelled, final_notice, "La impresión fué cancelada...              "},
      {&R::notice_process_done, final_notice, "El proceso terminó, Gracias...             "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    r.message_text.clear();
    const int bells = rig.keys.bells();
    const Outcome shown = rig.run([&] { (r.*c.show)(); });
    EXPECT_EQ(pc::cp437_to_utf8(r.message_text), c.text);
    const auto width = static_cast<int>(pc::utf8_to_cp437(c.text).size());
    switch (c.kind) {
      case message:
        EXPECT_EQ(shown.kind, Outcome::Kind::KeysExhausted);
        EXPECT_EQ(rig.row(23, 2, width + 1), c.text + " ");
        EXPECT_EQ(rig.attr(23, 2), 0xCE);
        EXPECT_EQ(rig.keys.bells(), bells + 1);
        break;
      case notice:
        EXPECT_EQ(shown.kind, Outcome::Kind::Returned);
        EXPECT_EQ(rig.row(23, 2, width), c.text);
        EXPECT_EQ(rig.attr(23, 2), 0xCE);
        EXPECT_EQ(rig.keys.bells(), bells);
        break;
      case final_notice:
        EXPECT_EQ(shown.kind, Outcome::Kind::Returned);
        EXPECT_EQ(rig.row(23, 2, 78), blank_row());
        EXPECT_EQ(rig.keys.bells(), bells + 1);
        break;
    }
  }
}

// The two clears of row 23 blank the same cells in the colour in force; only
// the line end tells them apart, and with it where the cursor is left.
TEST_F(MessageLine, RowTwentyThreeClearsWithAndWithoutTheLineEnd) {
  using R = common::CommonRoutines;
  struct Case {
    const char* name;
    void (R::*clear)();
    int row, col;
  };
  const Case cases[] = {
      {"clear", &R::clear_row_23, 24, 1},
      {"blank", &R::blank_row_23, 23, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    r.set_color_7_0();
    fill_row_23();
    r.set_color_1_7();
    (r.*c.clear)();
    EXPECT_EQ(rig.row(23, 1, 80), "x" + blank_row() + "x");
    EXPECT_EQ(rig.attr(23, 2), 0x71);
    EXPECT_EQ(rig.attr(23, 79), 0x71);
    EXPECT_EQ(rig.attr(23, 80), 0x07);
    EXPECT_EQ(rig.console.row(), c.row);
    EXPECT_EQ(rig.console.col(), c.col);
    EXPECT_EQ(rig.console.foreground(), 1);
    EXPECT_EQ(rig.console.background(), 7);
  }
}

TEST_F(MessageLine, FinalNoticeRingsPausesWithoutReadingKeysAndClears) {
  // A key typed ahead must survive the pause, so that it is still there for the next real key
  // wait.
  rig.keys.type("x");
  r.set_color_1_7();
  r.notice_print_cancelled();
  EXPECT_EQ(pc::cp437_to_utf8(r.message_text), "La impresión fué cancelada...              ");
  EXPECT_EQ(rig.keys.bells(), 1);
  EXPECT_EQ(rig.keys.keys_left(), 1u);
  EXPECT_EQ(rig.row(23, 2, 78), blank_row());
  EXPECT_EQ(rig.attr(23, 70), 0x71);  // cleared in the colour it found
  EXPECT_EQ(rig.console.foreground(), 7);
  EXPECT_EQ(rig.console.background(), 0);
}

TEST_F(MessageLine, PromptsShowTheirTextAndTakeTheReplyAtTheirColumn) {
  r.set_color_1_7();
  EXPECT_EQ(rig.run([&] { r.ask_continue_cancel_or_back(); }).kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.row(23, 2, 46), "<CR> continuar   <C> cancelar   <ESC> regresar");
  EXPECT_EQ(rig.attr(23, 2), 0x4E);
  EXPECT_EQ(rig.attr(23, 48), 0x71);
  EXPECT_EQ(rig.console.row(), 23);
  EXPECT_EQ(rig.console.col(), 50);

  using R = common::CommonRoutines;
  struct Case {
    const char* name;
    void (R::*ask)();
    const char* keys;
    std::string reply;
    int fg;
  };
  const Case cases[] = {
      {"transmit enter", &R::ask_transmit, "{Enter}", "\r", 7},
      {"transmit one", &R::ask_transmit, "1", "1", 7},
      {"back esc", &R::ask_continue_cancel_or_back, "{Esc}", "\x1b", 15},
      {"back lower c", &R::ask_continue_cancel_or_back, "c", "c", 15},
      {"continue ignores backspace", &R::ask_continue_or_cancel, "{Bksp}C", "C", 15},
      {"continue F9", &R::ask_continue_or_cancel, "{F9}", "\x02", 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(rig.run([&] { (r.*c.ask)(); }, c.keys).kind, Outcome::Kind::Returned);
    EXPECT_EQ(r.reply_key, c.reply);
    EXPECT_EQ(rig.row(23, 2, 78), blank_row());
    EXPECT_EQ(rig.console.foreground(), c.fg);
    EXPECT_EQ(rig.console.background(), 0);
  }
  EXPECT_EQ(rig.keys.bells(), 0);
}

TEST_F(MessageLine, HelpLineIsARedBarAndLeavesBrightText) {
  r.help_text = "Teclee el codigo  <F8> busca";
  r.show_help_line();
  EXPECT_EQ(rig.row(23, 2, 29), "Teclee el codigo  <F8> busca ");
  EXPECT_EQ(rig.attr(23, 2), 0x4E);
  EXPECT_EQ(rig.attr(23, 79), 0x4E);
  EXPECT_EQ(rig.attr(23, 80), 0x07);
  EXPECT_EQ(rig.console.foreground(), 15);
  EXPECT_EQ(rig.console.background(), 0);
}

// The help stands on row 23 while the cell is asked, and stays after it.
TEST_F(MessageLine, AskWithHelpShowsTheHelpThenTakesTheCell) {
  std::string help_while_asked;
  rig.keys.on_present = [&](const pc::Screen&) { help_while_asked = rig.row(23, 2, 8); };
  ASSERT_EQ(rig.run(
                   [&] {
                     r.ask_with_help({7, 10, 4, {14, 1}}, " Ayuda: ");
                   },
                   "ab{Enter}")
                .kind,
            Outcome::Kind::Returned);
  EXPECT_EQ(help_while_asked, " Ayuda: ");
  EXPECT_EQ(r.help_text, " Ayuda: ");
  EXPECT_EQ(r.field_text, "ab");
  EXPECT_EQ(rig.row(7, 10, 4), "ab  ");
  EXPECT_EQ(rig.attr(7, 10), 0x1E);
  EXPECT_EQ(rig.row(23, 2, 8), " Ayuda: ");
  EXPECT_EQ(rig.attr(23, 2), 0x4E);
}

TEST_F(MessageLine, RowTwentyThreeTextEndsItsLine) {
  fill_row_23();
  r.set_color_1_7();
  r.print_row_23("abc");
  EXPECT_EQ(rig.row(23, 1, 5), "xabcx");
  EXPECT_EQ(rig.attr(23, 2), 0x71);
  EXPECT_EQ(rig.console.row(), 24);
  EXPECT_EQ(rig.console.col(), 1);
}

// The question stands beside its cell while it is asked, and is shaded
// over once answered.
TEST_F(MessageLine, DeleteQuestionShowsItsMarkWhileAskedThenShadesIt) {
  std::string while_asked;
  std::uint8_t mark_attr = 0;
  rig.keys.on_present = [&](const pc::Screen&) {
    if (!while_asked.empty()) return;
    while_asked = rig.row(7, 30, 12);
    mark_attr = rig.attr(7, 32);
  };
  ASSERT_EQ(rig.run(
                   [&] {
                     r.ask_delete_question({7, 30, 1, {15, 0}, common::whole_number_field}, " Borrar? ");
                   },
                   "1{Enter}")
                .kind,
            Outcome::Kind::Returned);
  EXPECT_EQ(while_asked, "  <1> baja  ");
  EXPECT_EQ(mark_attr, 0x71);
  EXPECT_EQ(r.field_text, "1");
  EXPECT_EQ(rig.row(23, 2, 9), " Borrar? ");
  EXPECT_EQ(rig.row(7, 29, 12), " ░░░░░░░░░░ ");
  EXPECT_EQ(rig.attr(7, 30), 0x07);
  EXPECT_EQ(rig.console.foreground(), 15);
}

TEST(WaitEnterWithDots, EndsAtEnterOrAfterTheFullWaitWithTheBell) {
  struct Case {
    const char* name;
    const char* keys;
    int bells;
    bool dot;
    std::size_t left;
    int passes_without_key;
  };
  const Case cases[] = {
      {"enter first", "{Enter}", 0, false, 0, 0},
      {"other keys dropped", "ab{Enter}x", 0, true, 1, 0},
      {"no key", "", 1, true, 0, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    common::CommonRoutines r{rig.platform};
    rig.keys.type(c.keys);
    r.wait_enter_with_dots();
    EXPECT_EQ(rig.keys.bells(), c.bells);
    EXPECT_EQ(rig.row(23, 70, 1), c.dot ? "." : " ");
    EXPECT_EQ(rig.keys.keys_left(), c.left);
    EXPECT_EQ(rig.keys.empty_polls(), c.passes_without_key);
  }
}

}  // namespace
