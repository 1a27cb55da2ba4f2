#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "common/numbers.hpp"
#include "platform/errors.hpp"
#include "tests/support/harness.hpp"

namespace {

using testing_support::Outcome;

struct ErrorHandler : ::testing::Test {
  testing_support::TestRig rig;
  // Built on rig.platform, so rig has to be declared first.
  common::CommonRoutines c{rig.platform};
  struct DataRecord : rec::RecordBytes<8> {};
  DataRecord record;

  void SetUp() override {
    rig.write_file("DATOS.DAT", std::string_view("ABCDEFGH"));
    // The record length of 8 equals the size of DataRecord and of the text just written, so the
    // file holds exactly one record.
    ASSERT_EQ(rig.files.open(5, "DATOS.DAT", 8), 0);
  }
  std::string record_text() const { return std::string(record.bytes.begin(), record.bytes.end()); }
  static std::string fatal_line(int error, int line) {
    std::string s = "Error en los datos ";
    s += common::number_text(error);
    s += " Linea ";
    s += common::number_text(line);
    s += ". Llame a TORVAL.";
    return s;
  }
};

TEST_F(ErrorHandler, RefusedFileIsRetriedShowingPd) {
  c.install_error_handler();
  rig.console.set_color(7, 1);
  rig.files.inject_failure(pc::FileOp::Read, 5, pc::err::permission_denied, 3);
  const Outcome o = rig.run([&] { c.get_record(5, 1, record); });
  EXPECT_EQ(o.kind, Outcome::Kind::Returned);
  EXPECT_EQ(record_text(), "ABCDEFGH");  // the retried read really took place
  EXPECT_EQ(rig.row(23, 1, 5), "pd...");
  EXPECT_EQ(rig.attr(23, 1), pc::attribute_of(30, 1));  // blinking yellow, background kept
  EXPECT_EQ(rig.console.row(), 24);                     // the line end
  EXPECT_GT(rig.keys.slept_ms(), 0);                    // pauses between tries, never spins
  EXPECT_TRUE(rig.files.is_open(5));
}

TEST_F(ErrorHandler, RefusalWithoutEndTakesTheFatalBranch) {
  c.install_error_handler();
  int tries = 0;
  int line = 0;
  const Outcome o = rig.run([&] {
    // Gives in after 1000 tries, so that a missing bound fails instead of hanging.
    line = __LINE__ + 1;  // the statement below
    c.guard([&] { return ++tries < 1000 ? pc::err::permission_denied : 0; });
  });
  EXPECT_EQ(o.kind, Outcome::Kind::Fatal);
  EXPECT_GT(tries, 10);
  EXPECT_LE(tries, 51);
  EXPECT_EQ(rig.row(23, 1, static_cast<int>(fatal_line(70, line).size())), fatal_line(70, line));
  EXPECT_TRUE(rig.files.open_channels().empty());
}

TEST_F(ErrorHandler, PrinterErrorsAskForThePrinterAndPrintOnce) {
  for (const int error : {pc::err::device_timeout, pc::err::device_fault, pc::err::out_of_paper}) {
    testing_support::TestRig r;
    common::CommonRoutines p{r.platform};
    p.install_error_handler();
    r.printer.fail_next(2, error);
    // The two refusals use up one key each, "x" and "y", and the third try prints. The text must
    // come out once, not once per try.
    const Outcome o = r.run([&] { p.lprint("LINEA 1\r\n"); }, "xy");
    EXPECT_EQ(o.kind, Outcome::Kind::Returned) << error;
    EXPECT_EQ(r.printer.bytes(), "LINEA 1\r\n") << error;
    EXPECT_EQ(r.printer.refused(), 2) << error;
    EXPECT_EQ(r.keys.keys_left(), 0u) << error;  // one key per message
    EXPECT_EQ(r.console.bell_count(), 2) << error;
    EXPECT_EQ(r.console.foreground(), 7) << error;
    EXPECT_EQ(r.console.background(), 0) << error;
  }
}

TEST_F(ErrorHandler, PrinterStillOffShowsTheMessageAgain) {
  c.install_error_handler();
  rig.printer.set_offline(true);
  // The single key answers the first message, the next try is refused, and the second message
  // finds no key: two refusals in all.
  const Outcome o = rig.run([&] { c.lprint("X"); }, "a");
  // First message answered, the printer still off: the message waits again.
  EXPECT_EQ(o.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.row(23, 2, 24), "Verifique el impresor...");
  EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(30, 4));
  EXPECT_EQ(rig.printer.refused(), 2);
  EXPECT_EQ(rig.printer.bytes(), "");
}

TEST_F(ErrorHandler, OtherErrorsShowTheLineCloseEverythingAndEnd) {
  ASSERT_EQ(rig.files.open(4, "SIBLING.DAT", 10), 0);
  ASSERT_EQ(rig.files.open(9, "OTHER.DAT", 10), 0);
  c.install_error_handler();
  rig.console.set_color(14, 1);
  // The retry passed in would report success, so a fatal outcome shows that error 53 is not tried
  // again.
  const Outcome o = rig.run([&] { c.handle_run_time_error(53, 120, [] { return 0; }); });
  const std::string expected = "Error en los datos  53  Linea  120 . Llame a TORVAL.";
  EXPECT_EQ(o.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(o.message, expected);
  EXPECT_EQ(rig.row(23, 1, static_cast<int>(expected.size())), expected);
  EXPECT_EQ(rig.attr(23, 1), pc::attribute_of(14, 1));  // the colour in force
  EXPECT_EQ(rig.console.row(), 24);
  EXPECT_TRUE(rig.files.open_channels().empty());
}

TEST_F(ErrorHandler, FatalLineNamesTheFailingStatement) {
  c.install_error_handler();
  rig.files.inject_failure(pc::FileOp::Write, 5, pc::err::disk_full);
  int line = 0;
  const Outcome o = rig.run([&] {
    line = __LINE__ + 1;  // the statement below
    c.put_record(5, 1, record);
  });
  EXPECT_EQ(o.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(o.message, fatal_line(pc::err::disk_full, line));
  EXPECT_EQ(rig.read_file("DATOS.DAT").size(), 8u);  // nothing written
}

// The fatal end of whatever the caller showed leaves its text for after the
// terminal is given back, with every file closed, the sibling files too.
TEST_F(ErrorHandler, FatalEndKeepsTheTextAndClosesEveryFile) {
  ASSERT_EQ(rig.files.open(4, "SIBLING.DAT", 10), 0);
  const Outcome o = rig.run([&] { c.fatal_end("*** ERROR AL ORDENAR ARCHIVO INDICE"); });
  EXPECT_EQ(o.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(o.message, "*** ERROR AL ORDENAR ARCHIVO INDICE");
  EXPECT_TRUE(rig.files.open_channels().empty());
}

// Without the handler every failure, a refusal or the printer included,
// ends the program the same way at once.
TEST_F(ErrorHandler, WithoutTheHandlerAnyFailureEnds) {
  rig.files.inject_failure(pc::FileOp::Read, 5, pc::err::permission_denied);
  int line = 0;
  Outcome o = rig.run([&] {
    line = __LINE__ + 1;  // the statement below
    c.get_record(5, 1, record);
  });
  EXPECT_EQ(o.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(o.message, fatal_line(70, line));
  EXPECT_EQ(rig.row(23, 1, 5), "Error");
  EXPECT_TRUE(rig.files.open_channels().empty());

  rig.printer.fail_next(1, pc::err::out_of_paper);
  o = rig.run([&] {
    line = __LINE__ + 1;  // the statement below
    c.lprint("X");
  });
  EXPECT_EQ(o.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(o.message, fatal_line(27, line));
  EXPECT_EQ(rig.printer.bytes(), "");
}

}  // namespace
