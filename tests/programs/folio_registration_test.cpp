// Registered orders are never lost and no folio is given twice: a disk
// that fills while registering, a failure between the order and its last
// folio, the program killed in the middle of a job, and two clerks printing
// at once. After each, every folio up to the last folio is a whole order,
// the last folio names no order that was not written, and the next job goes
// on from the right folio.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/errors.hpp"
#include "reports/kivole.hpp"
#include "tests/programs/order_keys.hpp"
#include "tests/support/other_copy.hpp"

namespace {

using namespace order_fixture;
using testing_support::OtherCopy;

// The orders of folios 42 to `last` are the fixture's orders of every
// position in turn, from `first_order` on (0 = position 1's).
void expect_registered_up_to(OrderFixture& f, float last, std::size_t first_order = 0) {
  const auto want = all_position_orders();
  EXPECT_EQ(f.control().get(rec::TenderControlRecord::last_folio), last);
  for (long folio = 42; folio <= static_cast<long>(last); ++folio)
    EXPECT_TRUE(same_order(f.order(folio), want[(first_order + static_cast<std::size_t>(folio - 42)) % 3])) << folio;
  for (long folio = 1; folio <= 41; ++folio) EXPECT_TRUE(same_order(f.order(folio), earlier_order(folio))) << folio;
}

// The next job, after the program ended: the kept files opened again as a
// new start would; every position printed and registered.
void next_job_goes_on(OrderFixture& f, float last) {
  f.rig.files.close_all();
  ASSERT_EQ(fixture::open_kept_files(f.rig.files, f.data.names()), 0);
  f.rig.printer.clear();
  while (f.rig.keys.keys_left() > 0) (void)f.rig.keys.read_key(0);  // what the ended job left unread
  ASSERT_EQ(f.run<reports::Kivole>(session({Job{}})).kind, Outcome::Kind::HandOver);
  std::vector<std::string> folios;
  for (int k = 1; k <= 3; ++k) folios.push_back(kits::format_folio(last + static_cast<float>(k)));
  folios.insert(folios.begin(), folios[0]);  // the first order's two pages
  EXPECT_EQ(printed_folios(f.printed()), folios);
  const auto want = all_position_orders();
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(same_order(f.order(static_cast<long>(last) + k), want[static_cast<std::size_t>(k - 1)])) << k;
  EXPECT_EQ(f.control().get(rec::TenderControlRecord::last_folio), last + 3);
}

// A write or a sync that fails while the second order registers: the
// fatal line; the first order stays registered, nothing of the second is
// printed, and the control record names only the first. The second's
// record, when it was written, is an unnamed whole order that the next job
// writes over.
TEST(FolioRegistration, AFailureWhileRegisteringEndsWithTheLastFolioOnWholeOrders) {
  struct Case {
    const char* what;
    pc::FileOp op;
    int channel;
    int error;
    bool second_written;
  };
  const Case cases[] = {
      {"order write", pc::FileOp::Write, rec::channel::orders, pc::err::disk_full, false},
      {"order sync", pc::FileOp::Sync, rec::channel::orders, pc::err::device_io, true},
      {"control write", pc::FileOp::Write, rec::channel::tender_control, pc::err::disk_full, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrderFixture f;
    // Armed once the walk of position 2 shows: the first order (folio 42)
    // is registered and printed by then.
    bool armed = false;
    f.rig.keys.on_present = [&](const pc::Screen& s) {
      if (armed || pc::row_text(s, 23, 68, 2) != "2 ") return;
      armed = true;
      f.rig.files.inject_failure(c.op, c.channel, c.error, 1);
    };
    const Outcome out = f.run<reports::Kivole>(session({Job{}}));
    f.rig.keys.on_present = nullptr;
    ASSERT_EQ(out.kind, Outcome::Kind::Fatal);
    EXPECT_EQ(out.message.rfind("Error en los datos  " + std::to_string(c.error) + " ", 0), 0u) << out.message;
    EXPECT_EQ(printed_folios(f.printed()), (std::vector<std::string>{"000042", "000042"}));
    expect_registered_up_to(f, 42);
    if (c.second_written) {
      EXPECT_TRUE(same_order(f.order(43), all_position_orders()[1]));
    } else {
      EXPECT_EQ(f.order(43).get(rec::PurchaseOrderRecord::status), 255);
    }
    next_job_goes_on(f, 42);
  }
}

// The last folio written but its sync failing: the record names an order
// that is whole on the disk; the next job goes on after it.
TEST(FolioRegistration, ALastFolioThatCannotBeSyncedNamesAWholeOrder) {
  OrderFixture f;
  bool armed = false;
  f.rig.keys.on_present = [&](const pc::Screen& s) {
    if (armed || pc::row_text(s, 23, 68, 2) != "2 ") return;
    armed = true;
    f.rig.files.inject_failure(pc::FileOp::Sync, rec::channel::tender_control, pc::err::device_io, 1);
  };
  const Outcome out = f.run<reports::Kivole>(session({Job{}}));
  f.rig.keys.on_present = nullptr;
  ASSERT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(printed_folios(f.printed()), (std::vector<std::string>{"000042", "000042"}));
  expect_registered_up_to(f, 43);
  next_job_goes_on(f, 43);
}

// A disk that fills: the order file, shorter than its limit, cannot grow
// to the second order's folio.
TEST(FolioRegistration, ADiskThatFillsWhileRegistering) {
  OrderFixture f;
  auto orders = f.orders();
  orders.resize(42);
  f.data.orders(orders);
  const Outcome out = [&] {
    const purchasing_fixture::FileSizeLimit full(42 * rec::PurchaseOrderRecord::size);
    return f.run<reports::Kivole>(session({Job{}}));
  }();
  ASSERT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(out.message.rfind("Error en los datos  61 ", 0), 0u) << out.message;
  EXPECT_EQ(f.rig.read_file("AOC007.ZOT").size(), 42 * rec::PurchaseOrderRecord::size);
  EXPECT_EQ(printed_folios(f.printed()), (std::vector<std::string>{"000042", "000042"}));
  expect_registered_up_to(f, 42);
  next_job_goes_on(f, 42);
}

// A printer for a copy in another process: keeps the bytes, and at the
// write numbered `stop_at` says "there" and waits to be told to go on (or
// to be killed).
struct StoppingPrinter : pc::Printer {
  OtherCopy& self;
  int stop_at;
  int writes = 0;
  std::string bytes;
  StoppingPrinter(OtherCopy& s, int at) : self(s), stop_at(at) {}
  int write(std::string_view b) override {
    if (++writes == stop_at) {
      self.say("there");
      self.hear();
    }
    bytes += b;
    return 0;
  }
};

// Another clerk's KIVOLE in a process of its own, printing every position
// registered; its printer stops at write `stop_at`. At its end it leaves
// what it printed in PRINTED.<tag> and exits 0 after the hand-over to the
// menu.
OtherCopy clerk(OrderFixture& f, int stop_at, const std::string& tag) {
  const std::filesystem::path folder = f.rig.dir.path();
  return OtherCopy([=](OtherCopy& self) {
    fixture::HeadlessPlatform m{folder};
    m.clock.fix(pc::Date{2026, 12, 26});
    if (fixture::open_kept_files(m.files, purchasing_fixture::names_007()) != 0) return 10;
    StoppingPrinter printer(self, stop_at);
    pc::Platform platform{m.settings, m.console, m.files, printer, m.clock, m.programs};
    reports::Kivole kivole(platform);
    OrderFixture::set_state(kivole);
    m.keys.type(session({Job{}}));
    int status = 3;
    try {
      kivole.run();
    } catch (const pc::ProgramExit& e) {
      status = e.kind == pc::ProgramExit::Kind::HandOver ? 0 : 1;
    } catch (const pc::KeyScriptExhausted&) {
      status = 2;
    }
    std::ofstream(folder / ("PRINTED." + tag), std::ios::binary) << printer.bytes;
    return status;
  });
}

// KIVOLE killed with SIGKILL while it prints: at the first line of the
// first order, on its second page, in the second order and in the third.
// Each order is registered before its first line goes out, so the last
// folio names the order being printed, and it is whole.
TEST(FolioRegistration, KilledMidJobLeavesWholeOrdersAndTheNextJobGoesOn) {
  struct Case {
    int stop_at;  // the printer write the copy is killed at
    float last;
  };
  // Each order's lines: 132 for the first (two pages), 66 for the others.
  const Case cases[] = {{1, 42}, {100, 42}, {140, 43}, {230, 44}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop_at);
    OrderFixture f;
    {
      OtherCopy other = clerk(f, c.stop_at, "X");
      ASSERT_EQ(other.hear(), "there");
    }  // killed here
    expect_registered_up_to(f, c.last);
    for (long folio = static_cast<long>(c.last) + 1; folio <= 50; ++folio)
      EXPECT_EQ(f.order(folio).get(rec::PurchaseOrderRecord::status), 255) << folio;
    next_job_goes_on(f, c.last);
  }
}

// Two clerks print the same tender's orders at once: one registers its
// first order and is still printing it when the other runs its whole job.
// Their folios interleave, never repeat, and every order carries on paper
// the folio it is stored under.
TEST(FolioRegistration, TwoCopiesPrintingAtOnceTakeConsecutiveFoliosNeverTheSame) {
  OrderFixture f;
  OtherCopy first = clerk(f, 2, "A");
  ASSERT_EQ(first.hear(), "there");
  // Meanwhile the second clerk, in this process, prints the whole job.
  ASSERT_EQ(f.run<reports::Kivole>(session({Job{}})).kind, Outcome::Kind::HandOver);
  first.say("go on");
  ASSERT_EQ(first.wait(), 0);

  std::ifstream in(f.rig.path("PRINTED.A"), std::ios::binary);
  const std::string first_printed((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(printed_folios(first_printed), (std::vector<std::string>{"000042", "000042", "000046", "000047"}));
  EXPECT_EQ(printed_folios(f.printed()), (std::vector<std::string>{"000043", "000043", "000044", "000045"}));
  EXPECT_EQ(f.control().get(rec::TenderControlRecord::last_folio), 47.0f);
  const auto want = all_position_orders();
  const std::size_t order_at[] = {0, 0, 1, 2, 1, 2};  // folios 42 to 47
  for (long folio = 42; folio <= 47; ++folio)
    EXPECT_TRUE(same_order(f.order(folio), want[order_at[folio - 42]])) << folio;
}

}  // namespace
