// The purchase orders of the tender fixture printed by KIVOLE (plain paper)
// and MUTAXE (the pre-printed form): the printed bytes whole against golden
// files, and the order and control records they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "common/numbers.hpp"
#include "common/statements.hpp"
#include "reports/kivole.hpp"
#include "reports/mutaxe.hpp"
#include "tests/programs/order_keys.hpp"
#include "tests/support/golden.hpp"
#include "tests/support/other_copy.hpp"

namespace {

using namespace order_fixture;

using Runner = std::function<Outcome(OrderFixture&, std::string_view)>;
const Runner kivole = [](OrderFixture& f, std::string_view keys) { return f.run<reports::Kivole>(keys); };
const Runner mutaxe = [](OrderFixture& f, std::string_view keys) { return f.run<reports::Mutaxe>(keys); };

// The rig's printer, counting the writes it takes, and refusing those
// after the `refuse_after`th up to the `refuse_to`th with error 27.
struct CountingPrinter : pc::Printer {
  pc::CapturePrinter& inner;
  int refuse_after = 0, refuse_to = 0;
  int writes = 0;
  explicit CountingPrinter(pc::CapturePrinter& p, int after = 0, int to = 0)
      : inner(p), refuse_after(after), refuse_to(to) {}
  int write(std::string_view b) override {
    ++writes;
    if (writes > refuse_after && writes <= refuse_to) return 27;
    return inner.write(b);
  }
  void end_job() override { inner.end_job(); }
};

struct Paper {
  const char* name;
  Runner run;
  // The folio of each printed heading: the plain order prints it on every
  // page, the form on every page as well.
  std::vector<std::string> registered_headings;
};

const Paper papers[] = {
    {"plain", kivole, {"000042", "000042", "000043", "000044"}},
    {"form", mutaxe, {"000042", "000042", "000043", "000044"}},
};

// Every position in turn, registered: three orders under folios 42 to 44
// (position 2 wins nothing and takes no folio; position 3's supplier is
// deleted), the first over two pages; each order stored at its folio and
// the last folio 44, every other byte of both files as it was.
TEST(PurchaseOrders, EveryPositionRegisteredPrintsAndStoresConsecutiveFolios) {
  for (const Paper& paper : papers) {
    SCOPED_TRACE(paper.name);
    OrderFixture f;
    const auto orders_before = f.orders();
    const auto control_before = f.control();
    const Outcome out = paper.run(f, session({Job{}}));
    ASSERT_EQ(out.kind, Outcome::Kind::HandOver) << out.message;
    EXPECT_GOLDEN(std::string("orders_") + paper.name + "_registered.prn", f.printed());
    EXPECT_EQ(printed_folios(f.printed()), paper.registered_headings);

    const auto orders = f.orders();
    ASSERT_EQ(orders.size(), orders_before.size());
    const auto want = all_position_orders();
    for (long folio = 1; folio <= 50; ++folio) {
      const auto& got = orders[static_cast<std::size_t>(folio - 1)];
      if (folio >= 42 && folio <= 44) {
        EXPECT_TRUE(same_order(got, want[static_cast<std::size_t>(folio - 42)])) << folio;
      } else {
        EXPECT_EQ(got.bytes, orders_before[static_cast<std::size_t>(folio - 1)].bytes) << folio;
      }
    }
    auto control = control_before;
    control.set(control.last_folio, 44.0f);
    EXPECT_EQ(f.control().bytes, control.bytes);
  }
}

// A test print prints the folios a registered job would take, each order
// with the test line, and writes nothing; the next dialog shows the stored
// last folio again.
TEST(PurchaseOrders, TestPrintShowsTheNextFoliosAndWritesNothing) {
  for (const Paper& paper : papers) {
    SCOPED_TRACE(paper.name);
    OrderFixture f;
    const auto orders_before = f.rig.read_file("AOC007.ZOT");
    const auto control_before = f.rig.read_file("TOC007.ZOT");
    Job test;
    test.folio = "0";
    test.message_2 = "";
    const Outcome out = paper.run(f, keys_of(test) + "{Enter}0");
    ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted) << out.message;
    EXPECT_GOLDEN(std::string("orders_") + paper.name + "_test_print.prn", f.printed());
    EXPECT_EQ(printed_folios(f.printed()), paper.registered_headings);
    EXPECT_EQ(f.rig.row(13, 15, 6), "000041");
    EXPECT_EQ(f.rig.read_file("AOC007.ZOT"), orders_before);
    EXPECT_EQ(f.rig.read_file("TOC007.ZOT"), control_before);
  }
}

// How the job reaches the printer: a registered order line by line, so a
// job stopped part way leaves on paper exactly the orders the file holds;
// a test print, which registers nothing, a block at a time, as a long
// report does. The bytes are the same either way.
TEST(PurchaseOrders, ATestPrintGoesInBlocksARegisteredJobLineByLine) {
  struct Case {
    const char* folio;
    const char* golden;
    bool line_by_line;
  };
  for (const Case& c :
       {Case{"0", "orders_plain_test_print.prn", false}, Case{"1", "orders_plain_registered.prn", true}}) {
    SCOPED_TRACE(c.folio);
    OrderFixture f;
    CountingPrinter counting{f.rig.printer};
    pc::Platform platform{f.rig.settings, f.rig.console, f.rig.files, counting, f.rig.clock, f.rig.programs};
    reports::Kivole program(platform);
    OrderFixture::set_state(program);
    Job job;
    job.folio = c.folio;
    if (!c.line_by_line) job.message_2 = "";
    const Outcome out = f.rig.run(program, keys_of(job) + "{Esc}");
    ASSERT_EQ(out.kind, Outcome::Kind::HandOver) << out.message;
    EXPECT_GOLDEN(c.golden, f.printed());
    const auto lines = std::count(f.printed().begin(), f.printed().end(), '\n');
    if (c.line_by_line) {
      EXPECT_EQ(counting.writes, lines);
    } else {
      EXPECT_LE(counting.writes, static_cast<long>(f.printed().size() / common::Statements::print_block_size + 1));
    }
  }
}

// One position: the dialog's header, a blank quotation date as the
// computer's date and a blank confirmation as "1", is what prints and what
// is stored.
TEST(PurchaseOrders, OnePositionPrintsAndStoresTheDialogsQuotationHeader) {
  struct Case {
    const char* paper;
    Runner run;
    std::vector<std::string> printed;  // lines of the heading that show the defaults
  };
  const Case cases[] = {
      {"plain",
       kivole,
       {" FECHA DE PEDIDO: 26-12-26" + std::string(53, ' ') + "FECHA DE ENTREGA: 10-12-26",
        " COTIZACION: Q-0404         CONDICIONES DE PAGO: CONTADO" + std::string(23, ' ') +
            "CONFIRMACION DE PEDIDO: TELEFONICO\x1b!" + std::string(1, '\0')}},
      {"form",
       mutaxe,
       {"         LEON, GTO.     RFC:QBA-850115-QQ1  26  12   26  10   12   26",
        std::string(3, ' ') + "Q-0404" + std::string(17, ' ') + "CONTADO" + std::string(24, ' ') + "X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    OrderFixture f;
    Job one;
    one.position = "4";
    ASSERT_EQ(c.run(f, session({one})).kind, Outcome::Kind::HandOver);
    for (const auto& line : c.printed) EXPECT_NE(f.printed().find(line + "\r\n"), std::string::npos) << line;
    EXPECT_EQ(printed_folios(f.printed()), std::vector<std::string>{"000042"});
    EXPECT_TRUE(same_order(f.order(42), record_of({"Q-0404", "261226", "261210", 4, 344.79, 10.04, 0, "1"})));
    EXPECT_EQ(f.order(43).get(rec::PurchaseOrderRecord::status), 255);
    EXPECT_EQ(f.control().get(rec::TenderControlRecord::last_folio), 42.0f);
  }
}

// The form cuts what it prints to its boxes; the sums and the stored
// order take the values as computed.
TEST(PurchaseOrders, TheFormsCutsLeaveTheSumsWhole) {
  OrderFixture f;
  auto line = f.data.read<rec::TenderLineRecord>("C:COC007.ZOT");
  line[48].set(line[48].requested_quantity, 12000.0);
  line[48].set(line[48].quoted_price, 5, 150000.0);
  f.data.tender_lines(line);
  Job fifth;
  fifth.position = "5";
  ASSERT_EQ(f.run<reports::Mutaxe>(session({fifth})).kind, Outcome::Kind::HandOver);
  EXPECT_NE(f.printed().find(" 9999    CAJA    "), std::string::npos);
  EXPECT_NE(f.printed().find("99,999.99          999,999.99\x1b!"), std::string::npos);
  const auto stored = f.order(42);
  EXPECT_EQ(stored.get(stored.subtotal), 1.8e9);
  EXPECT_EQ(stored.get(stored.iva_amount), 2.7e8);
}

// In a registered job, an order the order file has no folio left for is
// not printed: "No hay espacio", and the job ends; the orders before it
// stay registered.
TEST(PurchaseOrders, AnOrderBeyondTheOrderFileIsRefusedWithNothingOfItPrinted) {
  for (const Paper& paper : papers) {
    SCOPED_TRACE(paper.name);
    OrderFixture f;
    f.set_last_folio(49);
    const auto orders_before = f.orders();
    bool no_space = false;
    f.rig.keys.on_present = [&](const pc::Screen& s) {
      no_space = no_space || pc::row_text(s, 23, 2, 14) == "No hay espacio";
    };
    // The message waits for a key; then the order screen and Esc.
    const Outcome out = paper.run(f, keys_of(Job{}) + "x{Esc}");
    ASSERT_EQ(out.kind, Outcome::Kind::HandOver) << out.message;
    EXPECT_TRUE(no_space);
    EXPECT_EQ(printed_folios(f.printed()), (std::vector<std::string>{"000050", "000050"}));
    EXPECT_EQ(f.printed().find("QUIMICOS"), std::string::npos);
    EXPECT_TRUE(same_order(f.order(50), all_position_orders()[0]));
    for (long folio = 1; folio <= 49; ++folio)
      EXPECT_EQ(f.order(folio).bytes, orders_before[static_cast<std::size_t>(folio - 1)].bytes) << folio;
    EXPECT_EQ(f.control().get(rec::TenderControlRecord::last_folio), 50.0f);
    EXPECT_EQ(f.rig.printer.jobs_ended(), 1);
  }
}

// A printer that goes off in the middle of an order: "Verifique el
// impresor...", a key, and the job goes on from the line that failed, so
// the paper gets the very bytes of a job without trouble.
TEST(PurchaseOrders, APrinterOffMidOrderGoesOnAfterAKeyWithNothingLostOrTwice) {
  for (const Paper& paper : papers) {
    SCOPED_TRACE(paper.name);
    OrderFixture f;
    bool asked = false;
    f.rig.keys.on_present = [&](const pc::Screen& s) {
      asked = asked || pc::row_text(s, 23, 2, 24) == "Verifique el impresor...";
    };
    // Off after the 30th line of the first order, for three tries.
    CountingPrinter flaky{f.rig.printer, 30, 33};
    pc::Platform platform{f.rig.settings, f.rig.console, f.rig.files, flaky, f.rig.clock, f.rig.programs};
    Job job;
    // The first pause's poll, then a key for each of the three messages.
    std::string keys = keys_of(job);
    keys = keys.substr(0, keys.size() - idles().size()) + "{Idle}abc" + idles() + "{Esc}";
    const bool plain = std::string(paper.name) == "plain";
    std::unique_ptr<common::CommonRoutines> program;
    if (plain) program = std::make_unique<reports::Kivole>(platform);
    else program = std::make_unique<reports::Mutaxe>(platform);
    OrderFixture::set_state(*program);
    ASSERT_EQ(f.rig.run(*program, keys).kind, Outcome::Kind::HandOver);
    EXPECT_TRUE(asked);
    EXPECT_GOLDEN(std::string("orders_") + paper.name + "_registered.prn", f.printed());
    EXPECT_EQ(f.control().get(rec::TenderControlRecord::last_folio), 44.0f);
  }
}

// "P" at the pause before an order, then "C": the job ends there; the
// order printed before stays registered, the next ones take no folio.
TEST(PurchaseOrders, CancelAtThePauseKeepsTheOrdersPrintedBefore) {
  OrderFixture f;
  std::string keys = keys_of(Job{});
  keys = keys.substr(0, keys.size() - idles().size()) + "{Idle}PC{Esc}";
  ASSERT_EQ(f.run<reports::Kivole>(keys).kind, Outcome::Kind::HandOver);
  EXPECT_EQ(printed_folios(f.printed()), (std::vector<std::string>{"000042", "000042"}));
  EXPECT_TRUE(same_order(f.order(42), all_position_orders()[0]));
  EXPECT_EQ(f.order(43).get(rec::PurchaseOrderRecord::status), 255);
  EXPECT_EQ(f.control().get(rec::TenderControlRecord::last_folio), 42.0f);
}

// Another clerk changes a price of the order while the job prints it:
// the line prints the price as it then stands, and the order file holds
// the sums the paper shows.
TEST(PurchaseOrders, APriceChangedWhileTheJobPrintsIsStoredAsPrinted) {
  using testing_support::OtherCopy;
  OrderFixture f;
  OtherCopy clerk(f.rig.settings, [](pc::RecordFiles& files, OtherCopy& self) {
    const int channel = rec::channel::tender_lines;
    if (files.open(channel, "C:COC007.ZOT", static_cast<int>(rec::TenderLineRecord::size)) != 0) return 1;
    self.say("ready");
    if (self.hear() != "change") return 2;
    rec::TenderLineRecord line;
    if (files.read(channel, 2, line.data()) != 0) return 3;
    line.set(line.quoted_price, 1, 11.5);  // 12.00 before
    if (files.write(channel, 2, line.data()) != 0) return 4;
    self.say("changed");
    self.hear();
    return 0;
  });
  ASSERT_EQ(clerk.hear(), "ready");
  // At the first figure of position 1's walk, before its first supply.
  bool changed = false;
  f.rig.keys.on_present = [&](const pc::Screen& s) {
    const std::string progress = pc::row_text(s, 23, 68, 9);
    if (changed || progress.rfind("1 ", 0) != 0 || progress.back() != '%') return;
    changed = true;
    clerk.say("change");
    EXPECT_EQ(clerk.hear(), "changed");
  };
  Job one;
  one.position = "1";
  const Outcome out = f.run<reports::Kivole>(session({one}));
  f.rig.keys.on_present = nullptr;
  clerk.say("end");
  EXPECT_EQ(clerk.wait(), 0);
  ASSERT_EQ(out.kind, Outcome::Kind::HandOver) << out.message;
  ASSERT_TRUE(changed);
  const std::string& bytes = f.printed();
  EXPECT_NE(bytes.find("11.50" + std::string(17, ' ') + "86.25"), std::string::npos);  // 7.5 at the new price
  const auto stored = f.order(42);
  EXPECT_NEAR(stored.get(stored.subtotal), 183416.34 - 3.75, 1e-6);
  EXPECT_NE(bytes.find(common::format_mask("SUBTOTAL: ##,###,###.##", stored.get(stored.subtotal))), std::string::npos);
  EXPECT_NE(bytes.find(common::format_mask("IVA     : ##,###,###.##", stored.get(stored.iva_amount))),
            std::string::npos);
  EXPECT_EQ(f.control().get(rec::TenderControlRecord::last_folio), 42.0f);
}

// By name: the supplies of each order by subgroup and, within one, by
// description (index 085, built at the first job by name of the run and
// reused by the next one).
TEST(PurchaseOrders, ByNameTheSuppliesFollowTheGroupIndex) {
  OrderFixture f;
  Job by_name;
  by_name.sort = "1";
  Job second = by_name;
  second.position = "1";
  second.folio = "0";
  int notices = 0;
  bool shown = false;
  f.rig.keys.on_present = [&](const pc::Screen& s) {
    const bool now = pc::row_text(s, 23, 2, 14) == "Creando indice";
    if (now && !shown) ++notices;
    shown = now;
  };
  ASSERT_EQ(f.run<reports::Kivole>(session({by_name, second})).kind, Outcome::Kind::HandOver);
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(f.rig.exists("085007.ZOT"));

  // Position 1's supplies: slots 2 to 25 (subgroup 1), then 27 to 37 and 43
  // (subgroup 2), each subgroup by description.
  const auto stored = [](long slot) {
    std::string d = description_of(slot);
    d.resize(45, ' ');
    return d;
  };
  std::vector<std::string> want;
  for (const auto& range : {std::vector<long>{2, 25}, std::vector<long>{27, 37}}) {
    std::vector<std::string> subgroup;
    for (long slot = range[0]; slot <= range[1]; ++slot) subgroup.push_back(stored(slot));
    if (range[0] == 27) subgroup.push_back(stored(43));
    std::sort(subgroup.begin(), subgroup.end());
    want.insert(want.end(), subgroup.begin(), subgroup.end());
  }
  // The descriptions of the first order's lines, in each of the two jobs.
  const std::string& bytes = f.printed();
  for (const std::size_t job_start : {std::size_t{0}, bytes.find("000045")}) {
    std::vector<std::string> got;
    for (std::size_t at = bytes.find("\r\n\x1b!\x04", job_start); got.size() < want.size() && at != std::string::npos;
         at = bytes.find("\r\n\x1b!\x04", at + 1)) {
      const std::string line = bytes.substr(at + 5, bytes.find("\r\n", at + 5) - at - 5);
      if (line.size() > 80) got.push_back(line.substr(29, 45));  // column 31
    }
    EXPECT_EQ(got, want) << job_start;
  }
  EXPECT_TRUE(same_order(f.order(42), all_position_orders()[0]));
}

}  // namespace
