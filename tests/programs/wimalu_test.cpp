// WIMALU, the list of registered orders: the printed list whole against a
// golden file, one supplier's orders, the supplier question, the walk's
// bound, and its pages.
#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.hpp"
#include "reports/wimalu.hpp"
#include "tests/programs/order_list_fixture.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/golden.hpp"

namespace {

using namespace order_fixture;
using testing_support::count_of;

// The folios of the order lines printed, in order.
std::vector<std::string> listed_folios(const std::string& bytes) {
  std::vector<std::string> out;
  const std::string start = "\r\n\x1b!\x04 ";
  for (std::size_t at = 0; (at = bytes.find(start, at)) != std::string::npos; at += start.size())
    out.push_back(bytes.substr(at + start.size(), 6));
  return out;
}

// Every registered order up to the bound, with the guards of the list: a
// deleted order skipped, a supplier deleted since with its number and no
// name, one out of range as 0, payment days beyond 9999 as 0, amounts beyond
// 9999999.99 as 0, the confirmation letters T, P and O; the totals of the
// guarded values.
TEST(Wimalu, ListsEveryRegisteredOrderWithTheListsGuards) {
  OrderFixture f;
  write_listed_orders(f);
  const Outcome out = f.run<reports::Wimalu>("{Enter}1{Esc}");
  ASSERT_EQ(out.kind, Outcome::Kind::HandOver) << out.message;
  EXPECT_GOLDEN("order_list_all.prn", f.printed());
  EXPECT_EQ(f.rig.printer.jobs_ended(), 1);
}

// Payment days, amounts and sums a place or two too wide for their masks
// are cut to their cells after the "%": every later column stays.
TEST(Wimalu, FiguresWiderThanTheirMasksKeepTheirColumns) {
  OrderFixture f;
  f.data.orders({listed_order(2, "1", -9999, 9000000.00, 1350000.00, "Q-0001"),
                 listed_order(3, "2", 30, 9000000.00, -9999999.99, "Q-0002"),
                 listed_order(4, "3", 15, -5000000.00, 0, "Q-0003")});
  f.set_last_folio(3);
  ASSERT_EQ(f.run<reports::Wimalu>("{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  EXPECT_GOLDEN("order_list_wide_figures.prn", f.printed());
  EXPECT_NE(f.printed().find("%13,000,000. %-8,649,999.   4,350,000.01"), std::string::npos);
}

// One supplier's orders only, and its count and sums.
TEST(Wimalu, OneSuppliersOrders) {
  OrderFixture f;
  write_listed_orders(f);
  ASSERT_EQ(f.run<reports::Wimalu>("2{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  EXPECT_EQ(listed_folios(f.printed()), (std::vector<std::string>{"000001", "000008", "000010"}));
  EXPECT_NE(f.printed().find("\x1b!\x14" + std::string(11, ' ') + "3 ORDENES DE COMPRA" + std::string(60, ' ') +
                             "    1,600.49       159.58       1,760.07\x1b!"),
            std::string::npos);
}

// The supplier question: 0 or Enter for every order; a number above the
// highest supplier or of a deleted supplier is refused.
TEST(Wimalu, SupplierQuestionTakesAllOrAValidSupplier) {
  struct Case {
    std::string typed;
    std::string shown;  // at 6,17, 44 wide
    bool refused;
  };
  const Case cases[] = {
      {"{Enter}", "   0░IMPRIME TODAS LAS ORDENES DE COMPRA", false},
      {"0{Enter}", "   0░IMPRIME TODAS LAS ORDENES DE COMPRA", false},
      {"4{Enter}", "   4░QUIMICOS DEL BAJIO SA", false},
      {"8{Enter}", "", true},
      {"5{Enter}", "", true},
      {"-1{Enter}", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    OrderFixture f;
    write_listed_orders(f);
    bool refused = false;
    std::uint8_t rest_of_message_row = 0;
    f.rig.keys.on_present = [&](const pc::Screen& s) {
      if (pc::row_text(s, 23, 2, 11) != "Invalido...") return;
      refused = true;
      rest_of_message_row = s.attr_at(23, 40);
    };
    // A refusal waits for a key; an answer taken stands at the printer box.
    ASSERT_EQ(f.run<reports::Wimalu>(c.typed + (c.refused ? "x" : "")).kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(refused, c.refused);
    if (!c.refused) {
      EXPECT_EQ(f.rig.row(6, 17, static_cast<int>(pc::utf8_to_cp437(c.shown).size())), c.shown);
      EXPECT_EQ(f.rig.attr(6, 22), pc::attribute_of(1, 7));
      EXPECT_EQ(f.rig.row(7, 10, 12), "┌───────────");  // the printer box
    } else {
      EXPECT_EQ(f.rig.row(23, 2, 24), " Enter=todas las ordenes");
      // The list's colours are back to 7,0 bright before the number is
      // checked, so the message row is cleared in them.
      EXPECT_EQ(rest_of_message_row, pc::attribute_of(15, 0));
    }
  }
}

// The walk goes from folio 1 to the smaller of the last folio and the
// records of the order file: no order past the last folio is listed, and a
// short file lists no order that was never written. Nothing to list prints
// nothing.
TEST(Wimalu, TheWalkStopsAtTheLastFolioAndAtTheEndOfTheOrderFile) {
  struct Case {
    std::size_t records;
    float last_folio;
    int supplier;
    std::vector<std::string> folios;
  };
  const Case cases[] = {
      {10, 12, 2, {"000001", "000008", "000010"}},
      {10, 9, 2, {"000001", "000008"}},
      {8, 12, 2, {"000001", "000008"}},
      {10, 0, 0, {}},
      {10, 12, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " records, last folio " + std::to_string(c.last_folio));
    OrderFixture f;
    auto orders = listed_orders();
    orders.resize(c.records);
    // Records past the last folio are registered orders of supplier 2 too.
    for (std::size_t i = 10; i < c.records; ++i) orders[i] = listed_order(2, "1", 0, 1, 1, "Q-LATE");
    f.data.orders(orders);
    f.set_last_folio(c.last_folio);
    ASSERT_EQ(f.run<reports::Wimalu>(std::to_string(c.supplier) + "{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
    EXPECT_EQ(listed_folios(f.printed()), c.folios);
    if (c.folios.empty()) {
      EXPECT_TRUE(f.printed().empty());
    }
  }
}

// 51 order lines fill one page; the 52nd starts the second after a form
// feed.
TEST(Wimalu, FiftyOneOrdersAPage) {
  for (const std::size_t n : {51u, 52u}) {
    SCOPED_TRACE(n);
    OrderFixture f;
    std::vector<rec::PurchaseOrderRecord> orders;
    for (std::size_t i = 0; i < n; ++i) orders.push_back(listed_order(2, "1", 30, 10, 1.5, "Q-" + std::to_string(i)));
    f.data.orders(orders);
    f.set_last_folio(static_cast<float>(n));
    ASSERT_EQ(f.run<reports::Wimalu>("{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
    EXPECT_EQ(count_of(f.printed(), "\x0c"), n == 51 ? 0u : 1u);
    EXPECT_EQ(count_of(f.printed(), "HOJA:   2"), n == 51 ? 0u : 1u);
    EXPECT_EQ(listed_folios(f.printed()).size(), n);
  }
}

// A printer that refuses a write part way through a list of three pages
// is waited for with "Verifique el impresor...", and after a key what it
// refused goes again: the paper holds the list a printer that never failed
// would hold, nothing lost and nothing twice.
TEST(Wimalu, APrinterThatRefusesIsWaitedForAndTheListGoesOnWhole) {
  const auto orders_of = [](OrderFixture& f) {
    std::vector<rec::PurchaseOrderRecord> orders;
    for (int i = 0; i < 120; ++i) orders.push_back(listed_order(2, "1", 30, 10 + i, 1.5, "Q-" + std::to_string(i)));
    f.data.orders(orders);
    f.set_last_folio(120);
  };
  OrderFixture steady;
  orders_of(steady);
  ASSERT_EQ(steady.run<reports::Wimalu>("{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  ASSERT_EQ(count_of(steady.printed(), "HOJA:   3"), 1u);

  OrderFixture f;
  orders_of(f);
  bool asked = false;
  f.rig.keys.on_present = [&](const pc::Screen& s) {
    if (pc::row_text(s, 23, 2, 24) == "Verifique el impresor...") asked = true;
  };
  f.rig.printer.fail_next(1);
  ASSERT_EQ(f.run<reports::Wimalu>("{Enter}1x{Esc}").kind, Outcome::Kind::HandOver);
  f.rig.keys.on_present = nullptr;
  EXPECT_TRUE(asked);
  EXPECT_EQ(f.rig.printer.refused(), 1);
  EXPECT_EQ(f.rig.printer.jobs_ended(), 1);
  EXPECT_EQ(f.printed(), steady.printed());
}

// F8 opens the supplier search over the name cell; the question is asked
// again, and the list goes on as typed afterwards.
TEST(Wimalu, F8OpensTheSupplierSearchAndTheQuestionAgain) {
  OrderFixture f;
  write_listed_orders(f);
  bool listed = false;
  f.rig.keys.on_present = [&](const pc::Screen& s) {
    listed = listed || pc::row_text(s, 7, 12, 35) == "   4 QUIMICOS DEL BAJIO SA         ";
  };
  ASSERT_EQ(f.run<reports::Wimalu>("{F8}QUIM{Enter}C4{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  EXPECT_TRUE(listed);
  EXPECT_TRUE(f.rig.exists("090007.ZOT"));
  EXPECT_EQ(listed_folios(f.printed()), (std::vector<std::string>{"000003", "000009"}));
}

}  // namespace

namespace {

// Orders naming hundreds of suppliers in no order, some of them freed:
// each order's line carries its own supplier's name, blanks for a freed
// one, however the names were read.
TEST(Wimalu, ManySuppliersEachOrderWithItsOwnSuppliersName) {
  OrderFixture f;
  constexpr int suppliers = 300;
  auto company = f.data.read<rec::CompanyRecord>(purchasing_fixture::names_007().company_file()).at(0);
  company.set(company.max_supplier_number, static_cast<std::int16_t>(suppliers));
  std::vector<fixture::Supplier> in_use;
  for (int n = 1; n <= suppliers; ++n) {
    const fixture::Supplier s{n, "PROVEEDOR NUMERO " + std::to_string(n), "", "", "", "", "", "", 0};
    if (n % 7 != 3) in_use.push_back(s);
    // The supplier list is open already, as the start-up leaves it.
    const auto listed = n % 7 != 3 ? s.status_record() : rec::SupplierStatusRecord::empty();
    ASSERT_EQ(f.rig.files.write(rec::channel::supplier_list, n, listed.data()), 0);
  }
  std::vector<rec::PurchaseOrderRecord> orders;
  for (int folio = 1; folio <= 400; ++folio)
    orders.push_back(listed_order(1 + (folio * 137) % suppliers, "1", 30, 100, 15, "Q"));
  // The sibling files are open already, as the start-up leaves them.
  ASSERT_EQ(f.rig.files.write(rec::channel::company, 1, company.data()), 0);
  f.data.supplier_set(in_use, suppliers).orders(orders);
  f.set_last_folio(400);
  ASSERT_EQ(f.run<reports::Wimalu>("{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  const std::string& printed = f.printed();
  int lines = 0;
  for (int folio = 1; folio <= 400; ++folio) {
    const int n = 1 + (folio * 137) % suppliers;
    std::string folio_text = std::to_string(folio);
    folio_text = std::string(6 - folio_text.size(), '0') + folio_text;
    const auto at = printed.find(folio_text + " ");
    ASSERT_NE(at, std::string::npos) << folio;
    const std::string line = printed.substr(at, printed.find('\r', at) - at);
    std::string name = n % 7 == 3 ? std::string() : "PROVEEDOR NUMERO " + std::to_string(n);
    name.resize(40, ' ');
    EXPECT_NE(line.find(name), std::string::npos) << line;
    ++lines;
  }
  EXPECT_EQ(lines, 400);
}

}  // namespace
