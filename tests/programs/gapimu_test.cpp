// GAPIMU, the registered orders on screen: the list window and its lines,
// the query's own guards, the page pause, the end of the list and where
// each way out leads.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/console.hpp"
#include "queries/gapimu.hpp"
#include "tests/programs/order_list_fixture.hpp"

namespace {

using namespace order_fixture;
using pc::attribute_of;

// The screen at each key wait, to read what a list showed before it went on.
struct Screens {
  explicit Screens(OrderFixture& f) {
    f.rig.keys.on_present = [this](const pc::Screen& s) { shown.push_back(pc::screen_text(s)); };
  }
  bool any_shows(const std::string& text) const {
    for (const auto& s : shown)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> shown;
};

// Every order up to the walk's bound: the query's guards (payment days
// beyond 999 as 0, a total of the stored amounts beyond 99999999.99 as 0),
// then the border and the count and total; "C" at the end, and the
// supplier question again.
TEST(Gapimu, ListsTheRegisteredOrdersWithTheQuerysGuards) {
  OrderFixture f;
  write_listed_orders(f);
  ASSERT_EQ(f.run<queries::Gapimu>("{Enter}{Enter}").kind, Outcome::Kind::KeysExhausted);
  const std::vector<std::string> want = {
      "│000001│   2│FERRETERIA LA PALMA │C00041│261015│Q-0001│261105│ 30│T│    1150.58│",
      "│000003│   4│QUIMICOS DEL BAJIO S│C00041│261015│Q-0003│261105│  0│P│     275.00│",
      "│000004│   5│                    │C00041│261015│Q-0004│261105│ 15│O│      92.00│",
      "│000005│   0│                    │C00041│261015│Q-0005│261105│  0│O│      11.50│",
      "│000006│   6│LIMPIEZA TOTAL DE ME│C00041│261015│Q-0006│261105│ 60│T│12001800.00│",
      "│000007│   3│PAPELERIA DEL CENTRO│C00041│261015│Q-0007│261105│ 45│P│       0.00│",
      "│000008│   2│FERRETERIA LA PALMA │C00041│261015│Q-0008│261105│  0│T│     494.50│",
      "│000009│   4│QUIMICOS DEL BAJIO S│C00041│261015│Q-0009│261105│ 30│O│    1419.74│",
      "│000010│   2│FERRETERIA LA PALMA │C00041│261015│Q-0010│261105│ 15│O│     114.99│",
      "└──────┴────┴────────────────────┴──────┴──────┴──────┴──────┴───┴─┴───────────┘",
      " ORDENES DE COMPRA:      9" + std::string(35, ' ') + "TOTAL: 12005358.31 ",
  };
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(f.rig.row(6 + static_cast<int>(i)), want[i]) << i;
  EXPECT_EQ(f.rig.attr(6, 2), attribute_of(14, 0));
  EXPECT_EQ(f.rig.attr(16, 2), attribute_of(14, 1));
  EXPECT_EQ(f.rig.attr(16, 26), attribute_of(14, 4));
  EXPECT_EQ(f.rig.attr(16, 62), attribute_of(14, 1));
  EXPECT_EQ(f.rig.attr(16, 69), attribute_of(14, 4));
  EXPECT_EQ(f.rig.row(5), "│ FOLIO│ PRV│NOMBRE DEL PROVEEDOR│CONCUR│ FECHA│COTIZA│ENTREG│PAG│C│TOTAL C/IVA│");
  EXPECT_EQ(f.rig.row(23, 2, 40), " <CR> para continuar   <C> para cancelar");
}

// A supplier list shorter than supplier_limit: a number past its end is not
// in use (a read there gives zero bytes, which would pass for status 0),
// so the order of supplier 6 shows its number with no name, as a deleted
// supplier's does, though the supplier file still names it.
TEST(Gapimu, ASupplierPastTheEndOfTheListShowsNoName) {
  OrderFixture f;
  write_listed_orders(f);
  std::filesystem::resize_file(f.rig.path("PRV007.ZOT"), 5 * rec::SupplierStatusRecord::size);
  ASSERT_EQ(f.run<queries::Gapimu>("{Enter}{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(10), "│000006│   6│                    │C00041│261015│Q-0006│261105│ 60│T│12001800.00│");
  EXPECT_EQ(f.rig.row(11), "│000007│   3│PAPELERIA DEL CENTRO│C00041│261015│Q-0007│261105│ 45│P│       0.00│");
}

// Orders of suppliers far apart in a large supplier file, interleaved:
// the walk keeps only some blocks of names, and 3 and 16387 fall on the
// same kept block, so each reads the other's block out. Every order still
// shows its own supplier's name.
TEST(Gapimu, OrdersOfSuppliersFarApartEachShowTheirOwnName) {
  OrderFixture f;
  constexpr int limit = 20000;
  // The company file and the supplier list stay open across the run:
  // their records are written in place.
  ASSERT_EQ(f.rig.files.write(rec::channel::company, 1, purchasing_fixture::patterned_company(limit).data()), 0);
  std::vector<rec::SupplierRecord> data(limit, rec::SupplierRecord::empty());
  for (int n = 1; n <= limit; ++n) {
    auto list = rec::SupplierStatusRecord::empty();
    if (n == 3 || n == 17 || n == 16387 || n == 19999 || n == 20000) {
      fixture::Supplier s;
      s.number = n;
      s.name = "PROVEEDOR " + std::to_string(n);
      list = s.status_record();
      data[static_cast<std::size_t>(n - 1)] = s.record();
    }
    ASSERT_EQ(f.rig.files.write(rec::channel::supplier_list, n, list.data()), 0);
  }
  f.data.suppliers(data);
  const std::vector<int> numbers = {3, 16387, 3, 19999, 16387, 20000, 17, 16386};
  std::vector<rec::PurchaseOrderRecord> orders;
  for (int n : numbers) orders.push_back(listed_order(n, "1", 30, 100, 0, "Q-0001"));
  f.data.orders(orders);
  f.set_last_folio(static_cast<float>(numbers.size()));
  ASSERT_EQ(f.run<queries::Gapimu>("{Enter}{Enter}").kind, Outcome::Kind::KeysExhausted);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    const std::string name = n == 16386 ? "" : "PROVEEDOR " + std::to_string(n);  // 16386 is free
    EXPECT_EQ(f.rig.row(6 + static_cast<int>(i), 14, 21), name + std::string(20 - name.size(), ' ') + "│") << i;
  }
}

// The count and total end the list without a line end: fourteen orders,
// the border and that line fill the window's sixteen rows and nothing
// scrolls, so the first order still stands on row 6.
TEST(Gapimu, TheCountAndTotalLineEndsTheWindowWithoutScrollingIt) {
  OrderFixture f;
  std::vector<rec::PurchaseOrderRecord> orders;
  for (int i = 1; i <= 14; ++i) orders.push_back(listed_order(2, "1", 30, 100, 0, "Q-" + std::to_string(i)));
  f.data.orders(orders);
  f.set_last_folio(14);
  // The 15th pause, before the border, waits for a key.
  ASSERT_EQ(f.run<queries::Gapimu>("{Enter}{Enter}x").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(6, 1, 8), "│000001│");
  EXPECT_EQ(f.rig.row(19, 1, 8), "│000014│");
  EXPECT_EQ(f.rig.row(20, 1, 8), "└──────┴");
  EXPECT_EQ(f.rig.row(21), " ORDENES DE COMPRA:     14" + std::string(35, ' ') + "TOTAL:     1400.00 ");
}

// Payment days and totals a place too wide for their masks are cut to
// their cells after the "%": the bars and the columns after them stay.
TEST(Gapimu, FiguresWiderThanTheirCellsKeepTheColumns) {
  OrderFixture f;
  f.data.orders({listed_order(2, "1", -999, 99999999.99, 0, "Q-0001"),
                 listed_order(2, "1", 7, -99999999.99, 0, "Q-0002"),
                 listed_order(2, "1", 7, -99999999.99, 0, "Q-0003")});
  f.set_last_folio(3);
  ASSERT_EQ(f.run<queries::Gapimu>("{Enter}{Enter}").kind, Outcome::Kind::KeysExhausted);
  const std::vector<std::string> want = {
      "│000001│   2│FERRETERIA LA PALMA │C00041│261015│Q-0001│261105│%-9│T│99999999.99│",
      "│000002│   2│FERRETERIA LA PALMA │C00041│261015│Q-0002│261105│  7│T│%-99999999.│",
      "│000003│   2│FERRETERIA LA PALMA │C00041│261015│Q-0003│261105│  7│T│%-99999999.│",
      "└──────┴────┴────────────────────┴──────┴──────┴──────┴──────┴───┴─┴───────────┘",
      " ORDENES DE COMPRA:      3" + std::string(35, ' ') + "TOTAL: %-99999999. ",
  };
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(f.rig.row(6 + static_cast<int>(i)), want[i]) << i;
}

struct WayOut {
  std::string keys;
  Outcome::Kind outcome;
  std::string help_at_end;  // row 23 from column 2 when the keys ran out
};

// Where each answer leads: Esc or "C" at the continue prompt back to the
// supplier question; "C" at the end of a list to the supplier question
// again; a later list cancelled at a page pause then ends the program, as
// Esc at the supplier question does.
TEST(Gapimu, WaysOutOfTheDialogAndTheList) {
  const WayOut cases[] = {
      {"{Enter}{Esc}", Outcome::Kind::KeysExhausted, " Enter=todas las ordenes."},
      {"{Enter}C", Outcome::Kind::KeysExhausted, " Enter=todas las ordenes."},
      {"{Enter}{Enter}C", Outcome::Kind::KeysExhausted, " Enter=todas las ordenes."},
      {"{Enter}{Enter}C{Esc}", Outcome::Kind::HandOver, "FAVOR DE ESPERAR..."},
      {"{Esc}", Outcome::Kind::HandOver, "FAVOR DE ESPERAR..."},
  };
  for (const WayOut& c : cases) {
    SCOPED_TRACE(c.keys);
    OrderFixture f;
    write_listed_orders(f);
    const Outcome out = f.run<queries::Gapimu>(c.keys);
    EXPECT_EQ(out.kind, c.outcome);
    EXPECT_EQ(f.rig.row(23, 2, static_cast<int>(c.help_at_end.size())), c.help_at_end);
  }
}

// Forty orders: the first wait before the 15th line, then before the 30th;
// "C" at a page pause ends the list at once, and the supplier question
// comes again - unless an earlier list of the run was closed with "C" at
// its end, when the program ends.
TEST(Gapimu, PagePausesAndACancelAtOne) {
  struct Case {
    std::string keys;
    Outcome::Kind outcome;
    int row;  // where the last line shown stands (the row under it is the cursor's)
    std::string last_line_shown;
  };
  const Case cases[] = {
      {"{Enter}{Enter}", Outcome::Kind::KeysExhausted, 19, "│000014│"},
      {"{Enter}{Enter}x", Outcome::Kind::KeysExhausted, 20, "│000029│"},
      {"{Enter}{Enter}C", Outcome::Kind::KeysExhausted, 0, ""},
      {"{Enter}{Enter}xxC{Enter}{Enter}C", Outcome::Kind::HandOver, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    OrderFixture f;
    std::vector<rec::PurchaseOrderRecord> orders;
    for (int i = 1; i <= 40; ++i) orders.push_back(listed_order(2, "1", 30, i, 0, "Q-" + std::to_string(i)));
    f.data.orders(orders);
    f.set_last_folio(40);
    const Outcome out = f.run<queries::Gapimu>(c.keys);
    EXPECT_EQ(out.kind, c.outcome);
    if (!c.last_line_shown.empty()) {
      EXPECT_EQ(f.rig.row(c.row, 1, 8), c.last_line_shown);
      EXPECT_EQ(f.rig.row(c.row + 1), std::string(80, ' '));
      EXPECT_EQ(f.rig.row(23, 2, 40), " <CR> para continuar   <C> para cancelar");
    } else if (out.kind == Outcome::Kind::KeysExhausted) {
      EXPECT_EQ(f.rig.row(23, 2, 24), " Enter=todas las ordenes");
    }
  }
}

// No order to show: no line, no border, no totals; a key other than "C"
// is "Invalido..." and the end prompt; "C" the supplier question again.
TEST(Gapimu, NothingToShowWaitsForCAtTheEnd) {
  for (const float last : {0.0f, 12.0f}) {
    SCOPED_TRACE(last);
    OrderFixture f;
    write_listed_orders(f);
    f.set_last_folio(last);
    Screens screens(f);
    // Supplier 1 (the buying company) has no order; with last folio 0 no
    // supplier has.
    ASSERT_EQ(f.run<queries::Gapimu>("1{Enter}{Enter}xy").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(6), std::string(80, ' '));
    EXPECT_EQ(f.rig.row(23, 2, 40), " Fin de archivo...   <C> para cancelar. ");
    EXPECT_TRUE(screens.any_shows("Invalido..."));
  }
}

// Supplier numbers: 0 lists all; above the highest or deleted refused.
TEST(Gapimu, SupplierQuestion) {
  struct Case {
    std::string typed;
    std::string shown;
    bool refused;
  };
  const Case cases[] = {
      {"{Enter}", "   0░CONSULTA TODAS LAS ORDENES DE COMPRA    ", false},
      {"3{Enter}", "   3░PAPELERIA DEL CENTRO SA                 ", false},
      {"8{Enter}x", "", true},
      {"7{Enter}x", "", true},
      {"{F8}PAPEL{Enter}C3{Enter}", "   3░PAPELERIA DEL CENTRO SA                 ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    OrderFixture f;
    write_listed_orders(f);
    Screens screens(f);
    std::vector<std::uint8_t> rest_of_message_row;
    auto record_text = f.rig.keys.on_present;
    f.rig.keys.on_present = [&](const pc::Screen& s) {
      record_text(s);
      if (pc::row_text(s, 23, 2, 11) == "Invalido...") rest_of_message_row.push_back(s.attr_at(23, 40));
    };
    ASSERT_EQ(f.run<queries::Gapimu>(c.typed).kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(screens.any_shows("Invalido..."), c.refused);
    if (c.typed.rfind("{F8}", 0) == 0) {
      EXPECT_TRUE(screens.any_shows("   3 PAPELERIA DEL CENTRO SA"));
    }
    if (c.refused) {
      EXPECT_EQ(f.rig.row(23, 2, 24), " Enter=todas las ordenes");
      // The number's cell colours are still in force when the number is
      // refused, so the message row is cleared in 14,4.
      ASSERT_EQ(rest_of_message_row.size(), 1u);
      EXPECT_EQ(rest_of_message_row[0], attribute_of(14, 4));
    } else {
      EXPECT_EQ(f.rig.row(7, 17, 45), c.shown);
      EXPECT_EQ(f.rig.row(23, 2, 46), "<CR> continuar   <C> cancelar   <ESC> regresar");
    }
  }
}

}  // namespace
