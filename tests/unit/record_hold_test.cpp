// The hold of a counter record for its read-modify-write, between two real
// processes on one data folder: the copy that is refused meets "pd..." and
// the handler's bounded retry (in a program without the handler too), and
// no increment is ever lost.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/records/purchasing.hpp"
#include "platform/errors.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/other_copy.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

using testing_support::OtherCopy;
using testing_support::Outcome;
using testing_support::TestRig;
using Control = rec::TenderControlRecord;

constexpr const char* control_file = "C:TOC001.ZOT";
constexpr int ch = rec::channel::tender_control;

// Another copy of the system on the rig's folder: its own PC, whose waits
// really wait when asked to (the handler's pause between two tries), as on
// a terminal.
struct Copy {
  struct Keys : pc::HeadlessBackend {
    bool real_waits = false;
    void sleep_ms(int ms) override {
      if (real_waits) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      HeadlessBackend::sleep_ms(ms);
    }
  };
  explicit Copy(const std::filesystem::path& folder) : settings(fixture::folder_settings(folder)) {}
  pc::Settings settings;
  Keys keys;
  pc::Console console{keys};
  pc::RecordFiles files{settings};
  pc::CapturePrinter printer;
  pc::Clock clock;
  fixture::RecordingProgramControl programs;
  pc::Platform platform{settings, console, files, printer, clock, programs};
  common::CommonRoutines r{platform};
};

float add_one(common::CommonRoutines& r) {
  return r.update_record<Control>(ch, 1, [](Control& c) { c.set(c.last_folio, c.get(c.last_folio) + 1); })
      .get(Control::last_folio);
}

struct RecordHoldTest : ::testing::Test {
  TestRig rig;
  common::CommonRoutines program{rig.platform};

  RecordHoldTest() {
    auto control = Control::at_creation();
    control.set(control.last_folio, 41);
    control.set(control.tender_number, "T00031");
    fixture::DataFolder{rig.dir.path(), fixture::company_file_names("C:", "001")}.tender_control(control);
  }
  Control stored() {
    auto got =
        fixture::DataFolder{rig.dir.path(), fixture::company_file_names("C:", "001")}.read<Control>(control_file);
    EXPECT_EQ(got.size(), 1u);
    return got.empty() ? Control{} : got[0];
  }
  // A copy that holds the control record until it is told to let go.
  OtherCopy holder() {
    return OtherCopy([this](OtherCopy& self) {
      Copy copy(rig.dir.path());
      if (copy.files.open(ch, control_file, Control::size) != 0) return 1;
      {
        const common::RecordHold hold{copy.r, ch, 1};
        add_one(copy.r);  // its own change, under its hold
        self.say("held");
        if (self.hear() != "let go") return 3;
      }
      self.say("free");
      self.hear();
      return 0;
    });
  }
};

// The first copy lets go while the second is refused: the second shows
// "pd...", tries again, and both increments are there.
TEST_F(RecordHoldTest, RefusedCopyShowsPdAndGoesOnOnceTheOtherLetsGo) {
  OtherCopy first = holder();
  ASSERT_EQ(first.hear(), "held");
  program.install_error_handler();
  ASSERT_EQ(rig.files.open(ch, control_file, Control::size), 0);
  int pd_shown = 0;
  rig.keys.on_present = [&](const pc::Screen& s) {
    if (pc::row_text(s, 23, 1, 5) != "pd..." || pd_shown++ > 0) return;
    first.say("let go");
    EXPECT_EQ(first.hear(), "free");
  };
  float written = 0;
  const Outcome out = rig.run([&] { written = add_one(program); });
  first.say("end");
  EXPECT_EQ(first.wait(), 0);

  EXPECT_EQ(out.kind, Outcome::Kind::Returned) << out.message;
  EXPECT_EQ(pd_shown, 1);
  EXPECT_EQ(rig.attr(23, 1), pc::attribute_of(30, 0));
  EXPECT_EQ(written, 43);
  rig.files.close_all();
  const Control c = stored();
  EXPECT_EQ(c.get(c.last_folio), 43);
  EXPECT_EQ(c.get(c.tender_number), "T00031");  // the rest of the record as it was
}

// A copy that holds past the handler's bound: "pd..." while it waits, then
// the fatal line with 70, and nothing written, with or without the handler.
TEST_F(RecordHoldTest, HeldPastTheBoundEndsWithTheFatalLineAndWritesNothing) {
  for (const bool handler : {true, false}) {
    SCOPED_TRACE(handler ? "with the handler" : "without the handler");
    const float before = stored().get(Control::last_folio);
    OtherCopy first = holder();
    ASSERT_EQ(first.hear(), "held");
    common::CommonRoutines p{rig.platform};
    if (handler) p.install_error_handler();
    ASSERT_EQ(rig.files.open(ch, control_file, Control::size), 0);
    bool pd = false;
    rig.keys.on_present = [&](const pc::Screen& s) { pd = pd || pc::row_text(s, 23, 1, 5) == "pd..."; };
    const Outcome out = rig.run([&] { add_one(p); });
    rig.keys.on_present = nullptr;

    EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
    EXPECT_EQ(out.message.rfind("Error en los datos  70  Linea ", 0), 0u) << out.message;
    EXPECT_TRUE(pd);
    EXPECT_TRUE(rig.files.open_channels().empty());
    first.say("let go");
    EXPECT_EQ(first.hear(), "free");
    first.say("end");
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(stored().get(Control::last_folio), before + 1);  // the first copy's only
  }
}

// Two copies race, each adding one many times over with the handler's real
// pauses: every increment is there at the end.
TEST_F(RecordHoldTest, TwoCopiesRacingOnTheCounterLoseNothing) {
  constexpr int increments = 2000;
  const auto counter = [this](OtherCopy& self) {
    Copy copy(rig.dir.path());
    copy.keys.real_waits = true;
    copy.r.install_error_handler();
    if (copy.files.open(ch, control_file, Control::size) != 0) return 1;
    self.hear();  // both start together
    try {
      for (int i = 0; i < increments; ++i) add_one(copy.r);
    } catch (const pc::ProgramExit&) {
      return 2;  // refused past the bound
    }
    return 0;
  };
  OtherCopy a(counter), b(counter);
  a.say("go");
  b.say("go");
  EXPECT_EQ(a.wait(), 0);
  EXPECT_EQ(b.wait(), 0);
  EXPECT_EQ(stored().get(Control::last_folio), 41 + 2 * increments);
}

// Within one program holds of one record nest: an update inside a hold keeps
// the record held, it is let go with the outermost hold, and a fatal end
// lets go of it too. Another open file of the record stands for another copy.
TEST_F(RecordHoldTest, HoldsNestAndGoWithTheOutermostOrTheFatalEnd) {
  pc::RecordFiles other{rig.settings};
  ASSERT_EQ(other.open(ch, control_file, Control::size), 0);
  ASSERT_EQ(rig.files.open(ch, control_file, Control::size), 0);
  const auto others_lock = [&] {
    const int e = other.lock_record(ch, 1);
    if (e == 0) {
      EXPECT_EQ(other.unlock_record(ch, 1), 0);
    }
    return e;
  };
  const Outcome out = rig.run([&] {
    {
      const common::RecordHold hold{program, ch, 1};
      EXPECT_EQ(others_lock(), pc::err::permission_denied);
      add_one(program);
      EXPECT_EQ(others_lock(), pc::err::permission_denied);
      EXPECT_EQ(other.lock_record(ch, 2), 0);  // only that record is held
    }
    EXPECT_EQ(others_lock(), 0);
    const common::RecordHold hold{program, ch, 1};
    EXPECT_EQ(others_lock(), pc::err::permission_denied);
    Control c;
    program.get_record(99, 1, c);  // not open: the fatal end
  });
  EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(others_lock(), 0);
  rig.files.close_all();
  other.close_all();
  EXPECT_EQ(stored().get(Control::last_folio), 42);
}

// A counter is never taken as zeros: a file too short to hold its record is
// reported by its name, and nothing is written.
TEST_F(RecordHoldTest, CounterMissingFromItsFileIsReportedNotWritten) {
  std::filesystem::resize_file(rig.path("TOC001.ZOT"), 100);
  ASSERT_EQ(rig.files.open(ch, control_file, Control::size), 0);
  const Outcome out = rig.run([&] { add_one(program); });
  EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(out.message, "No existe el registro 1 del archivo C:TOC001.ZOT. Llame a TORVAL.");
  EXPECT_EQ(std::filesystem::file_size(rig.path("TOC001.ZOT")), 100u);
}

// Sole use of a file: refused while another copy has it open, and while it
// stands nobody else opens the file.
TEST_F(RecordHoldTest, SoleUseOfAFile) {
  pc::RecordFiles other{rig.settings};
  ASSERT_EQ(other.open(ch, control_file, Control::size), 0);
  ASSERT_EQ(rig.files.open(ch, control_file, Control::size), 0);
  Outcome out = rig.run([&] { program.lock_file(ch); });
  EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(out.message.rfind("Error en los datos  70 ", 0), 0u) << out.message;

  other.close_all();
  ASSERT_EQ(rig.files.open(ch, control_file, Control::size), 0);
  out = rig.run([&] {
    program.lock_file(ch);
    EXPECT_EQ(other.open(ch, control_file, Control::size), pc::err::permission_denied);
    add_one(program);
  });
  EXPECT_EQ(out.kind, Outcome::Kind::Returned);
  rig.files.close_all();
  EXPECT_EQ(other.open(ch, control_file, Control::size), 0);
}

}  // namespace
