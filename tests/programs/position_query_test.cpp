// The two queries of one tender position on the small tender of the query
// fixture: SOBEKI (every requested supply at the position's own price) and
// NUKEMI (the supplies the position wins); their shared entry screen,
// position prompt, header display and question; the list, its pauses and
// its end; and nothing written on any way.
#include <gtest/gtest.h>

#include <functional>

#include "common/text.hpp"
#include "platform/console.hpp"
#include "queries/nukemi.hpp"
#include "queries/sobeki.hpp"
#include "tests/programs/query_fixture.hpp"

namespace {

using namespace query_fixture;
using pc::attribute_of;
using Kind = testing_support::Outcome::Kind;

const std::string heads = "│No.│ INSUMO│ CANTIDAD│UNID│   COSTO  │         DESCRIPCION DEL INSUMO         │";
const std::string border = "└───┴───────┴─────────┴────┴──────────┴────────────────────────────────────────┘";

// The program is a template argument, fixed when compiling, so the flag has to choose between two
// calls. This lets one test body put the same keys through both queries.
Outcome run_query(QueryFixture& f, bool sobeki, std::string_view keys) {
  return sobeki ? f.run<queries::Sobeki>(keys) : f.run<queries::Nukemi>(keys);
}

// Row 23 at each key wait.
struct Row23 {
  // The callback keeps the address of this object, so it must be created before the run and stay
  // in place until the run is over. Trailing blanks are cut, which lets the tests compare the bare
  // text; the last entry is the row at the last key wait.
  std::vector<std::string> seen;
  explicit Row23(TestRig& rig) {
    rig.keys.on_present = [this](const pc::Screen& s) { seen.push_back(common::trim_right(pc::row_text(s, 23))); };
  }
};

const char* const position_help = "  Posición del proveedor en concurso.  De 1 a 5.  ESC=terminar.";

TEST(PositionQueries, EntryScreenAndThePositionPromptWithTheTenderSupplierBox) {
  for (const bool sobeki : {true, false}) {
    QueryFixture f;
    const auto out = run_query(f, sobeki, "");
    EXPECT_EQ(out.kind, Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(3, 3, 22), sobeki ? "Cotización x proveedor" : "Orden de compra███████") << sobeki;
    EXPECT_EQ(f.rig.row(7, 2, 16), "PROVEEDOR ░ ░░░░") << sobeki;
    EXPECT_EQ(f.rig.row(9, 2, 68), "COTIZACION░      ░░░░░░FECHA COT░aammdd░░░░░░░░░░░░FECHA ENT░aammdd░") << sobeki;
    EXPECT_EQ(f.rig.row(10, 2, 35), "COND PAGO ░   ░░░░░░░░░CONF PED ░ ░") << sobeki;
    EXPECT_EQ(f.rig.attr(7, 13), attribute_of(14, 4)) << sobeki;
    EXPECT_EQ(common::trim_right(f.rig.row(23)), position_help) << sobeki;
    // The box of the five positions stands while the position is typed.
    EXPECT_EQ(f.rig.row(15, 40, 39), "│1│   2 PROVEEDOR NUMERO 2 DE LA LISTA│") << sobeki;
    EXPECT_EQ(f.rig.row(19, 40, 39), "│5│   7 PROVEEDOR NUMERO 7 DE LA LISTA│") << sobeki;
  }
}

// Position 2 holds supplier 3, so that is the record each case changes. The digit is taken without
// Enter, and the run then stops at the question with the header filled in.
TEST(PositionQueries, HeaderOfTheChosenPositionWithItsDefaultsShownOnly) {
  struct Case {
    const char* name;
    std::string quotation_date, delivery_date, confirmation;
    std::string row_9, row_10;
  };
  const std::vector<Case> cases = {
      {"as stored", "261110", "261130", "2", "C003  ░░░░░░FECHA COT░261110░░░░░░░░░░░░FECHA ENT░261130",
       " 45░░░░░░░░░CONF PED ░2"},
      {"blank dates show today, a blank confirmation 1", "      ", "      ", " ",
       "C003  ░░░░░░FECHA COT░261226░░░░░░░░░░░░FECHA ENT░261226", " 45░░░░░░░░░CONF PED ░1"},
      {"a confirmation above 3 shows 1", "261110", "      ", "7",
       "C003  ░░░░░░FECHA COT░261110░░░░░░░░░░░░FECHA ENT░261226", " 45░░░░░░░░░CONF PED ░1"},
  };
  for (const auto& c : cases) {
    for (const bool sobeki : {true, false}) {
      QueryFixture f;
      auto s = f.supplier(3);
      s.set(s.quotation_date, c.quotation_date);
      s.set(s.delivery_date, c.delivery_date);
      s.set(s.confirmation, c.confirmation);
      f.write_supplier(3, s);
      // Taken after the supplier has been written, so that the comparison at the end sees only
      // what the query did. It proves that the replaced dates and confirmation reach the screen
      // but not the files.
      const auto before = f.files();
      const auto out = run_query(f, sobeki, "2");
      EXPECT_EQ(out.kind, Kind::KeysExhausted) << c.name;
      EXPECT_EQ(f.rig.row(7, 13, 63), "2░   3░" + supplier_name(3) + "░CONCURSO░T-0042") << c.name;
      EXPECT_EQ(f.rig.attr(7, 13), attribute_of(30, 4)) << c.name;
      EXPECT_EQ(f.rig.attr(7, 15), attribute_of(14, 1)) << c.name;
      EXPECT_EQ(f.rig.attr(7, 20), attribute_of(1, 7)) << c.name;
      EXPECT_EQ(f.rig.row(9, 13, 56), c.row_9) << c.name;
      EXPECT_EQ(f.rig.row(10, 13, 23), c.row_10) << c.name;
      EXPECT_EQ(f.rig.row(23, 2, 46), "<CR> continuar   <C> cancelar   <ESC> regresar") << c.name;
      EXPECT_EQ(f.files(), before) << c.name;
    }
  }
}

// Count 3 (positions 2, 3, 4 hold suppliers 3, 4, 6): every refusal, then Esc
// at the prompt ends at the menu; nothing is written.
TEST(PositionQueries, BadPositionsAreRefusedWithTheirMessage) {
  struct Case {
    const char* name;
    std::function<void(rec::TenderControlRecord&)> change;
    std::string typed;
    std::string message;
  };
  const auto none = [](rec::TenderControlRecord&) {};
  const std::vector<Case> cases = {
      {"a position above the count, although the help says 1 to 5", none, "4", "Invalido..."},
      {"Enter alone is 0", none, "{Enter}", "Invalido..."},
      {"a minus alone is 0", none, "-", "Invalido..."},
      {"letters are not taken: Enter then gives 0", none, "x{Enter}", "Invalido..."},
      {"a position holding no supplier", [](rec::TenderControlRecord& c) { c.set(c.tender_supplier, 2, 0); }, "2",
       "Invalido..."},
      {"a supplier above the highest number", [](rec::TenderControlRecord& c) { c.set(c.tender_supplier, 1, 9); }, "1",
       "Invalido..."},
      {"a supplier free in the supplier list",
       [](rec::TenderControlRecord& c) { c.set(c.tender_supplier, 3, free_supplier); }, "3", "No existe..."},
  };
  for (const auto& c : cases) {
    for (const bool sobeki : {true, false}) {
      QueryFixture f;
      auto control = f.control();
      c.change(control);
      f.write_control(control);
      const auto before = f.files();
      Row23 row_23{f.rig};
      const auto out = run_query(f, sobeki, c.typed + "k{Esc}");
      EXPECT_EQ(out.kind, Kind::HandOver) << c.name;
      EXPECT_EQ(out.target, "\\DUVANE\\BETUXA") << c.name;
      ASSERT_GE(row_23.seen.size(), 2u) << c.name;
      // The message, its key, and the prompt again.
      EXPECT_EQ(row_23.seen[row_23.seen.size() - 2], " " + c.message) << c.name;
      EXPECT_EQ(row_23.seen.back(), position_help) << c.name;
      EXPECT_EQ(f.files(), before) << c.name;
    }
  }
}

// Running out of keys is the expected end here: it shows that the query went back to wait for a
// position, where leaving would have given a hand-over. The date cells must show "aammdd" again
// and not the chosen supplier's dates.
TEST(PositionQueries, EscOrCAtTheQuestionBlanksTheHeaderAndAsksThePositionAgain) {
  for (const char* key : {"{Esc}", "C"}) {
    QueryFixture f;
    const auto out = f.run<queries::Sobeki>(std::string("2") + key);
    EXPECT_EQ(out.kind, Kind::KeysExhausted) << key;
    EXPECT_EQ(f.rig.row(7, 13, 10), " ░░░░░░░░░") << key;
    EXPECT_EQ(f.rig.row(9, 13, 30), "      ░░░░░░FECHA COT░aammdd░░") << key;
    EXPECT_EQ(common::trim_right(f.rig.row(23)), position_help) << key;
  }
}

// Count 3: position 1 quotes 999999.99 (shown), position 3 1000000 and
// 999999.991 (outside the bounds: 0.00); every requested supply is listed,
// quoted or not.
TEST(Sobeki, ListsEveryRequestedSupplyAtThePositionsPrice) {
  struct Case {
    int position;
    std::vector<std::string> prices;
    std::string total;
  };
  const std::vector<Case> cases = {
      {1,
       {"     12.50", "      0.00", "      0.00", "      9.50", "     -5.00", "999,999.99", "      3.00", "     50.00",
        "      0.00"},
       "    10,442.00"},
      {3,
       {"     11.00", "      9.00", "      0.00", "      0.00", "      0.00", "      0.00", "      1.00", "     50.00",
        "      0.00"},
       "       417.00"},
  };
  const std::vector<std::string> first_columns = {
      "│  1│1010002│    10.00│PZA │", "│  2│1010003│     1.00│PZA │", "│  3│1010004│     2.50│PZA │",
      "│  4│1020001│     4.00│    │", "│  5│1020002│     3.00│PZA │", "│  6│1020003│     0.01│PZA │",
      "│  7│1020004│    -2.00│PZA │", "│  8│1020005│     6.00│PZA │", "│  9│1020006│     1.00│PZA │"};
  const std::vector<long> slots = {2, 3, 4, 11, 12, 13, 14, 15, 16};
  for (const auto& c : cases) {
    QueryFixture f;
    const auto out = f.run<queries::Sobeki>(std::to_string(c.position) + "{Enter}");
    ASSERT_EQ(out.kind, Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(3, 3, 22), "Cotización x proveedor");
    EXPECT_EQ(f.rig.row(5), heads);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      std::string description = slots[i] == 11
                                    ? std::string(40, ' ')
                                    : "INSUMO DE PRUEBA NUMERO " + std::to_string(slots[i]) + " CON NOMBRE LARGO";
      description.resize(40, ' ');
      EXPECT_EQ(f.rig.row(6 + static_cast<int>(i)), first_columns[i] + c.prices[i] + "│" + description + "│")
          << c.position << " line " << i + 1;
    }
    EXPECT_EQ(f.rig.row(15), border);
    EXPECT_EQ(f.rig.row(16), " TOTAL COTIZADO:         " + c.total + std::string(22, ' ') + "CONCURSO T-0042     ");
    EXPECT_EQ(f.rig.attr(16, 2), attribute_of(14, 1));
    EXPECT_EQ(f.rig.attr(16, 38), attribute_of(14, 4));
    EXPECT_EQ(f.rig.attr(16, 61), attribute_of(14, 1));
    EXPECT_EQ(f.rig.attr(16, 70), attribute_of(30, 4));
    EXPECT_EQ(f.rig.attr(6, 2), attribute_of(14, 0));
    EXPECT_EQ(f.rig.attr(6, 40), attribute_of(14, 0));
  }
}

// Ties go to the lower position; a supply nobody wins is under no position;
// a position that wins nothing shows an empty list and waits at once.
TEST(Nukemi, ListsOnlyTheSuppliesThePositionWinsAtTheWinningPrice) {
  struct Case {
    int count, position;
    std::vector<std::string> lines;  // columns 1 to 39
    std::string total;               // empty: no line, no border, no total
  };
  const std::vector<Case> cases = {
      {3, 1, {"│  1│1020002│     3.00│PZA │     -5.00│", "│  2│1020005│     6.00│PZA │     50.00│"}, "       285.00"},
      {3,
       2,
       {"│  1│1010002│    10.00│PZA │     10.20│", "│  2│1010003│     1.00│PZA │      8.00│",
        "│  3│1020001│     4.00│    │      7.25│"},
       "       139.00"},
      {3, 3, {"│  1│1020004│    -2.00│PZA │      1.00│"}, "        -2.00"},
      {5,
       4,
       {"│  1│1010002│    10.00│PZA │      9.00│", "│  2│1020005│     6.00│PZA │     40.00│",
        "│  3│1020006│     1.00│PZA │      1.00│"},
       "       331.00"},
      {5, 3, {}, ""},
  };
  for (const auto& c : cases) {
    QueryFixture f{c.count};
    const auto before = f.files();
    const auto out = f.run<queries::Nukemi>(std::to_string(c.position) + "{Enter}");
    ASSERT_EQ(out.kind, Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(3, 3, 15), "Orden de compra");
    const int n = static_cast<int>(c.lines.size());
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(f.rig.row(6 + i, 1, 39), c.lines[static_cast<std::size_t>(i)]) << c.count << "/" << c.position;
    if (c.total.empty()) {
      for (int row = 6; row <= 21; ++row) EXPECT_EQ(f.rig.row(row), std::string(80, ' ')) << row;
    } else {
      EXPECT_EQ(f.rig.row(6 + n), border);
      EXPECT_EQ(f.rig.row(7 + n, 1, 38), " TOTAL A ORDENAR:        " + c.total) << c.count << "/" << c.position;
    }
    EXPECT_EQ(f.files(), before);
  }
}

// 13 supplies: the 15th pause is the one before the total; 14: the one
// before the border. "C" there ends the query at the menu without the
// total; any other key goes on.
TEST(PositionQueries, PausesBeforeTheBorderAndTheTotalCountAsPageLines) {
  struct Case {
    const char* name;
    int supplies;
    std::string key;
    Kind ends;
    bool border_shown, total_shown;
  };
  // With 14 supplies the stop comes after the last supply line, so "C" loses both border and
  // total. With 13 the border is the 14th line and is already drawn, so only the total is lost.
  // One Enter is enough to reach the end, as the border and total cause no second stop.
  const std::vector<Case> cases = {
      {"14 lines, C before the border", 14, "C", Kind::HandOver, false, false},
      {"14 lines, Enter before the border", 14, "{Enter}", Kind::KeysExhausted, true, true},
      {"13 lines, C before the total", 13, "C", Kind::HandOver, true, false},
      {"13 lines, a small c goes on", 13, "c", Kind::KeysExhausted, true, true},
  };
  for (const auto& c : cases) {
    for (const bool sobeki : {true, false}) {
      QueryFixture f{3, many_lines(c.supplies)};
      std::string screen;
      // Overwritten at each key wait, so after the run it holds the screen as it stood when the
      // last key was asked for, whatever is done to the screen on the way to the menu.
      f.rig.keys.on_present = [&](const pc::Screen& s) { screen = pc::screen_text(s); };
      const auto out = run_query(f, sobeki, "1{Enter}" + c.key);
      EXPECT_EQ(out.kind, c.ends) << c.name;
      EXPECT_EQ(screen.find(border) != std::string::npos, c.border_shown) << c.name << " " << sobeki;
      EXPECT_EQ(screen.find(" TOTAL ") != std::string::npos, c.total_shown) << c.name << " " << sobeki;
    }
  }
}

// The end of a list takes only a capital "C", which paints the entry screen
// again for another position; Esc there leaves.
TEST(PositionQueries, EndOfListWaitsForACapitalCAndComesBackToThePosition) {
  for (const bool sobeki : {true, false}) {
    QueryFixture f;
    const auto before = f.files();
    Row23 row_23{f.rig};
    // The small "c" is refused here, though at a pause it would go on, and "k" answers the
    // message. The first wait at the end still shows the text of the pauses on row 23; the
    // end-of-list text is there only after the refusal, which is why the three last rows differ.
    const auto out = run_query(f, sobeki, "1{Enter}ck");
    EXPECT_EQ(out.kind, Kind::KeysExhausted);
    ASSERT_GE(row_23.seen.size(), 3u);
    EXPECT_EQ(row_23.seen[row_23.seen.size() - 3], "  <CR> para continuar   <C> para cancelar");
    EXPECT_EQ(row_23.seen[row_23.seen.size() - 2], " Invalido...");
    EXPECT_EQ(row_23.seen.back(), "  Fin de archivo...   <C> para cancelar.");

    QueryFixture g;
    // At a pause "C" leaves for the menu, but at the end of the list it returns to the position
    // prompt, so the run must stop there for want of keys with the supplier fields empty again.
    const auto back = run_query(g, sobeki, "1{Enter}C");
    EXPECT_EQ(back.kind, Kind::KeysExhausted);
    EXPECT_EQ(g.rig.row(7, 2, 16), "PROVEEDOR ░ ░░░░");
    EXPECT_EQ(common::trim_right(g.rig.row(23)), position_help);
    EXPECT_EQ(f.files(), before);

    // A separate fixture starts the whole path afresh, with Esc added to show that the prompt
    // reached through "C" can be left like the first one.
    QueryFixture h;
    EXPECT_EQ(run_query(h, sobeki, "1{Enter}C{Esc}").kind, Kind::HandOver);
  }
}

}  // namespace
