#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/harness.hpp"

namespace {

using testing_support::Outcome;
using testing_support::TestRig;

struct PrinterBox : ::testing::Test {
  // The rig must be declared before r: members are built in this order, and r is built on
  // rig.platform.
  TestRig rig;
  common::CommonRoutines r{rig.platform};
};

TEST_F(PrinterBox, BoxRowsAreExactAndTheReplyStandsOnTheShadeCell) {
  EXPECT_EQ(rig.run([&] { r.show_printer_instructions(); }).kind, Outcome::Kind::KeysExhausted);
  std::string dashes;
  // The dash takes several bytes in UTF-8, so it is appended 59 times; the fill constructor of
  // std::string repeats a single char only.
  for (int i = 0; i < 59; ++i) dashes += "─";
  const std::string blank = "│" + std::string(59, ' ') + "│";
  const std::string rows[] = {
      "┌" + dashes + "┐",
      blank,
      "│   Efectúe el siguiente procedimiento antes de imprimir:   │",
      blank,
      "│   1.- Verifique que la impresora este prendida (On line). │",
      "│   2.- Verifique que se encuentre el papel adecuado para   │",
      "│       la impresión.                                       │",
      "│   3.- Oprima el número <1> para transmitir.               │",
      "│       Para detener la impresión, oprima una <P>.          │",
      blank,
      "│       <Enter> para cancelar  ══> ▒                        │",
      "└" + dashes + "┘",
  };
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(7 + i);
    EXPECT_EQ(rig.row(7 + i, 10, 61), rows[i]);
    // The box is 61 cells wide, columns 10 to 70, so columns 9 and 71 must stay blank.
    EXPECT_EQ(rig.row(7 + i, 9, 1), " ");
    EXPECT_EQ(rig.row(7 + i, 71, 1), " ");
    EXPECT_EQ(rig.attr(7 + i, 10), 0x4E);
  }
  // Row 15 is rows[8]; column 18 is the P of "Para detener", where bright white starts, and the
  // blank before it is still yellow.
  EXPECT_EQ(rig.attr(15, 18), 0x4F);
  EXPECT_EQ(rig.attr(15, 17), 0x4E);
  EXPECT_EQ(rig.row(17, 45, 1), "▒");
  EXPECT_EQ(rig.console.row(), 17);
  EXPECT_EQ(rig.console.col(), 45);
}

TEST_F(PrinterBox, ReplyIsTheTypedTextSoEnterAndEscGiveNothing) {
  struct Case {
    const char* keys;
    std::string reply;
  };
  const Case cases[] = {{"1", "1"}, {"2", "2"}, {"{Enter}", ""}, {"{Esc}", ""}, {"{F9}", ""}, {"{Bksp}1", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(rig.run([&] { r.show_printer_instructions(); }, c.keys).kind, Outcome::Kind::Returned);
    EXPECT_EQ(r.reply_key, c.reply);
    EXPECT_EQ(rig.console.foreground(), 7);
    EXPECT_EQ(rig.console.background(), 0);
  }
  // The echo of the reply is white on red.
  EXPECT_EQ(rig.row(17, 45, 1), "1");
  EXPECT_EQ(rig.attr(17, 45), 0x47);
}

TEST_F(PrinterBox, PauseWithoutAnUpperCasePWritesNothing) {
  const std::string before = rig.screen_text();
  for (const char* keys : {"", "x", "p"}) {
    SCOPED_TRACE(keys);
    rig.keys.type(keys);
    // Zero is none of the expected states, so the 3 below must come from this call and not from
    // the round before.
    r.print_state = 0;
    r.check_print_pause();
    EXPECT_EQ(r.print_state, 3);
    EXPECT_EQ(rig.keys.keys_left(), 0u);
  }
  EXPECT_EQ(rig.screen_text(), before);
  EXPECT_EQ(rig.keys.bells(), 0);
}

TEST_F(PrinterBox, PauseAsksOnARedBarAndGoesOnOrCancels) {
  EXPECT_EQ(rig.run([&] { r.check_print_pause(); }, "P").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.row(23, 2, 43), "<CR> para continuar    <C > para cancelar  ");
  EXPECT_EQ(rig.attr(23, 2), 0x4E);
  EXPECT_EQ(rig.attr(23, 79), 0x4E);
  EXPECT_EQ(rig.console.col(), 44);

  struct Case {
    const char* keys;
    int state;
    const char* row23;
    int bells;
  };
  const Case cases[] = {
      {"P{Enter}", 2, "Está imprimiendo, Favor de esperar...", 0},
      {"Pc", 2, "Está imprimiendo, Favor de esperar...", 0},
      {"PC", 1, "                                     ", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TestRig fresh;
    common::CommonRoutines p{fresh.platform};
    ASSERT_EQ(fresh.run([&] { p.check_print_pause(); }, c.keys).kind, Outcome::Kind::Returned);
    EXPECT_EQ(p.print_state, c.state);
    EXPECT_EQ(fresh.row(23, 2, 37), c.row23);
    EXPECT_EQ(fresh.keys.bells(), c.bells);
    EXPECT_EQ(fresh.console.foreground(), 7);
    EXPECT_EQ(fresh.console.background(), 0);
  }
}

TEST_F(PrinterBox, InlineAndQuietPausesGiveTheirStates) {
  using R = common::CommonRoutines;
  struct Case {
    const char* name;
    void (R::*pause)();
    const char* keys;
    int state;
    int fg;
  };
  const Case cases[] = {
      {"inline cancel", &R::check_print_pause_inline, "PC", 1, 7},
      {"inline go on", &R::check_print_pause_inline, "Pc", 2, 7},
      {"inline no key", &R::check_print_pause_inline, "", 3, 7},
      {"quiet cancel", &R::check_print_pause_quiet, "PC", 1, 15},
      {"quiet go on", &R::check_print_pause_quiet, "P{Enter}", 2, 15},
      {"quiet lower p", &R::check_print_pause_quiet, "p", 3, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig fresh;
    common::CommonRoutines p{fresh.platform};
    ASSERT_EQ(fresh.run([&] { (p.*c.pause)(); }, c.keys).kind, Outcome::Kind::Returned);
    EXPECT_EQ(p.print_state, c.state);
    EXPECT_EQ(fresh.console.foreground(), c.fg);
    EXPECT_EQ(fresh.console.background(), 0);
    EXPECT_EQ(fresh.keys.bells(), 0);
  }
}

TEST_F(PrinterBox, InlinePauseAsksAtTheCursor) {
  rig.console.locate(12, 5);
  EXPECT_EQ(rig.run([&] { r.check_print_pause_inline(); }, "P").kind, Outcome::Kind::KeysExhausted);
  // From row 12, column 5, the question goes to the start of the next row, not to the cursor's own
  // column.
  EXPECT_EQ(rig.row(13, 1, 18), "<C> para cancelar ");
  EXPECT_EQ(rig.attr(13, 1), 0x1E);
}

TEST_F(PrinterBox, FormFeedGoesToThePrinterWithItsLineEnd) {
  r.printer_form_feed();
  EXPECT_EQ(rig.printer.bytes(), "\x0C\r\n");
}

TEST_F(PrinterBox, CheckPrinterAndRetryWaitForAKey) {
  EXPECT_EQ(rig.run([&] { r.show_check_printer(); }).kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.row(23, 2, 25), "Verifique el impresor... ");
  EXPECT_EQ(rig.attr(23, 2), 0xCE);
  EXPECT_EQ(rig.keys.bells(), 1);

  ASSERT_EQ(rig.run([&] { r.show_check_printer(); }, "z").kind, Outcome::Kind::Returned);
  EXPECT_EQ(r.reply_key, "z");
  EXPECT_EQ(rig.row(23, 2, 25), std::string(25, ' '));

  // wait_printer_retry keeps the current background, so one other than the red of
  // show_check_printer is set first: 0xFE has background 7, 0xCE has 4.
  r.set_color_1_7();
  EXPECT_EQ(rig.run([&] { r.wait_printer_retry(); }).kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.row(23, 2, 25), "Verifique el impresor... ");
  EXPECT_EQ(rig.attr(23, 2), 0xFE);  // blinking yellow, background unchanged
  ASSERT_EQ(rig.run([&] { r.wait_printer_retry(); }, "k").kind, Outcome::Kind::Returned);
  EXPECT_EQ(r.reply_key, "k");
  EXPECT_EQ(rig.row(23, 2, 37), "Está imprimiendo, Favor de esperar...");
  EXPECT_EQ(rig.attr(23, 2), 0xCE);
}

}  // namespace

// Printing in blocks: the lines of a job reach the printer a block at a
// time and all of them at its end; a refused block is sent again whole.
struct PrintBlocks : ::testing::Test {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  // `count` numbered lines of 100 bytes each.
  void print_lines(int from, int count) {
    for (int i = from; i < from + count; ++i) {
      std::string line = std::to_string(i);
      line.resize(98, '.');
      r.lprint(line + "\r\n");
    }
  }
  static std::string lines(int from, int count) {
    std::string out;
    for (int i = from; i < from + count; ++i) {
      std::string line = std::to_string(i);
      line.resize(98, '.');
      out += line + "\r\n";
    }
    return out;
  }
};

TEST_F(PrintBlocks, LinesWaitForTheirBlockAndTheJobsEndSendsTheRest) {
  ASSERT_EQ(rig.run([&] {
                 r.print_in_blocks();
                 print_lines(1, 3);
                 EXPECT_EQ(rig.printer.bytes(), "");
                 // 16 KB make a block.
                 print_lines(4, 200);
                 EXPECT_EQ(rig.printer.bytes(), lines(1, 164));
                 r.end_print_job();
                 EXPECT_EQ(rig.printer.bytes(), lines(1, 203));
                 EXPECT_EQ(rig.printer.jobs_ended(), 1);
                 // The next job goes a line at a time again.
                 print_lines(204, 1);
                 EXPECT_EQ(rig.printer.bytes(), lines(1, 204));
               })
                .kind,
            Outcome::Kind::Returned);
}

TEST_F(PrintBlocks, ARefusedBlockIsSentAgainWholeAfterTheKey) {
  r.install_error_handler();
  bool asked = false;
  rig.keys.on_present = [&](const pc::Screen& s) {
    if (pc::row_text(s, 23, 2, 24) == "Verifique el impresor...") asked = true;
  };
  rig.printer.fail_next(1);
  ASSERT_EQ(rig.run(
                   [&] {
                     r.print_in_blocks();
                     print_lines(1, 200);
                     r.end_print_job();
                   },
                   "x")
                .kind,
            Outcome::Kind::Returned);
  rig.keys.on_present = nullptr;
  EXPECT_TRUE(asked);
  EXPECT_EQ(rig.printer.refused(), 1);
  EXPECT_EQ(rig.printer.bytes(), lines(1, 200));
}

TEST_F(PrintBlocks, WithoutTheHandlerARefusedBlockEndsTheProgram) {
  rig.printer.fail_next(1);
  const Outcome o = rig.run([&] {
    r.print_in_blocks();
    print_lines(1, 3);
    // Three lines are only 300 bytes, far from a full block, so the refusal comes here and not
    // while printing.
    r.end_print_job();
  });
  EXPECT_EQ(o.kind, Outcome::Kind::Fatal);
  // rfind with position 0 matches only at the start, so the text after the error number is left
  // unchecked.
  EXPECT_EQ(o.message.rfind("Error en los datos  27 ", 0), 0u) << o.message;
  EXPECT_EQ(rig.printer.bytes(), "");
}
