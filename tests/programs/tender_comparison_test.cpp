// The two comparisons of the current tender on screen: JEKOTA (every
// requested supply with the price of each position, the winner marked, the
// per-position totals) and MIPOSE (the supplies with a winner, what each
// supplier would sell, the lowest all-quotation total), on the small tender
// of the query fixture; their page pauses, their ways out and the final
// wait. Nothing is written.
#include <gtest/gtest.h>

#include "platform/console.hpp"
#include "queries/jekota.hpp"
#include "queries/mipose.hpp"
#include "tests/programs/query_fixture.hpp"

namespace {

using namespace query_fixture;
using pc::attribute_of;
using Kind = testing_support::Outcome::Kind;

const std::string heads = "│No.│ INSUMO│ CANTIDAD│UNID│COSTO PV1│COSTO PV2│COSTO PV3│COSTO PV4│COSTO PV5│B│";
const std::string border = "└───┴───────┴─────────┴────┴─────────┴─────────┴─────────┴─────────┴─────────┴─┘";
const std::string blank_row(80, ' ');

void expect_rows(const TestRig& rig, int first, const std::vector<std::string>& rows, const char* name) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rig.row(first + static_cast<int>(i)), rows[i]) << name << ", row " << first + static_cast<int>(i);
}

TEST(Jekota, EntryScreenShowsTheTenderAndAsksBeforeTheList) {
  struct Case {
    const char* name;
    std::string stored_date;
    std::string shown_date;
  };
  const std::vector<Case> cases = {{"a dated tender", "261201", "261201"},
                                   {"six blanks show the computer's date", "      ", "261226"}};
  for (const auto& c : cases) {
    QueryFixture f{3, standard_lines(), c.stored_date};
    const auto before = f.files();
    const auto out = f.run<queries::Jekota>("");
    EXPECT_EQ(out.kind, Kind::KeysExhausted) << c.name;
    EXPECT_EQ(f.rig.row(3, 3, 19), "Comparativo precios") << c.name;
    EXPECT_EQ(f.rig.row(7, 10, 22), "COMPARATIVO DE PRECIOS") << c.name;
    EXPECT_EQ(f.rig.row(7, 61, 15), "CONCURSO░T-0042") << c.name;
    EXPECT_EQ(f.rig.row(9, 2, 39), "CONCURSO  ░T-0042░░░░░░FECHA    ░" + c.shown_date) << c.name;
    EXPECT_EQ(f.rig.attr(7, 70), attribute_of(30, 4)) << c.name;
    EXPECT_EQ(f.rig.attr(9, 35), attribute_of(1, 7)) << c.name;
    EXPECT_EQ(f.rig.row(23, 2, 46), "<CR> continuar   <C> cancelar   <ESC> regresar") << c.name;
    EXPECT_EQ(f.files(), before) << c.name << ": the blank date is shown, not stored";
  }
}

// Every way out of the one comparison ends the program at the menu.
TEST(TenderComparisons, EveryWayOutEndsAtTheMenu) {
  struct Case {
    const char* name;
    bool jekota;
    std::string keys;
  };
  const std::vector<Case> cases = {
      {"JEKOTA: Esc at the question", true, "{Esc}"},
      {"JEKOTA: C at the question", true, "C"},
      {"JEKOTA: C at the final wait", true, "{Enter}xC"},
      {"JEKOTA: C at the page pause before the previous cost line", true, "{Enter}C"},
      {"MIPOSE: Esc at the question", false, "{Esc}"},
      {"MIPOSE: C at the question", false, "C"},
      {"MIPOSE: C at the final wait", false, "{Enter}C"},
  };
  for (const auto& c : cases) {
    QueryFixture f;
    const auto before = f.files();
    const auto out = c.jekota ? f.run<queries::Jekota>(c.keys) : f.run<queries::Mipose>(c.keys);
    EXPECT_EQ(out.kind, Kind::HandOver) << c.name;
    EXPECT_EQ(out.target, "\\DUVANE\\BETUXA") << c.name;
    EXPECT_EQ(f.rig.row(23, 2, 19), "FAVOR DE ESPERAR...") << c.name;
    EXPECT_EQ(f.files(), before) << c.name;
    EXPECT_EQ(f.rig.keys.keys_left(), 0u) << c.name;
  }
}

// Count 3: the cells of positions 4 and 5 stay empty, the prices quoted
// there are not examined; the last line's 15th page pause comes before the
// previous cost line (two pauses print nothing).
TEST(Jekota, ListOfEveryRequestedSupplyWithTheWinnerMarkedAndTheTotals) {
  QueryFixture f{3};
  const auto out = f.run<queries::Jekota>("{Enter}x");
  ASSERT_EQ(out.kind, Kind::KeysExhausted);
  expect_rows(f.rig, 4, {"├───┬───────┬─────────┬────┬─────────┬─────────┬─────────┬─────────┬─────────┬─┤", heads},
              "heads");
  expect_rows(f.rig, 6,
              {
                  "│  1│1010002│    10.00│PZA │    12.50│    10.20│    11.00│         │         │2│",
                  "│  2│1010003│     1.00│PZA │     0.00│     8.00│     9.00│         │         │2│",
                  "│  3│1010004│     2.50│PZA │     0.00│     0.00│     0.00│         │         │0│",
                  "│  4│1020001│     4.00│    │     9.50│     7.25│     0.00│         │         │2│",
                  "│  5│1020002│     3.00│PZA │    -5.00│    20.00│     0.00│         │         │1│",
                  "│  6│1020003│     0.01│PZA │999999.99│     0.00│     0.00│         │         │0│",
                  "│  7│1020004│    -2.00│PZA │     3.00│     2.00│     1.00│         │         │3│",
                  "│  8│1020005│     6.00│PZA │    50.00│    50.00│    50.00│         │         │1│",
                  "│  9│1020006│     1.00│PZA │     0.00│     0.00│     0.00│         │         │0│",
                  border,
                  " TOTALES POR PROVEEDOR:    │ 10442.00│   495.00│   417.00│         │         │3│",
                  blank_row,
                  " TOTAL PRECIO ANTERIOR:        147.53                                           ",
                  " TOTAL MEJOR OPCION   :        422.00                                           ",
                  blank_row,
                  blank_row,
              },
              "list");
  std::string line_22;
  for (int i = 0; i < 80; ++i) line_22 += "─";
  EXPECT_EQ(f.rig.row(22), line_22);
  // The winner in yellow on red, the others in yellow on black.
  EXPECT_EQ(f.rig.attr(6, 39), attribute_of(14, 4));
  EXPECT_EQ(f.rig.attr(6, 29), attribute_of(14, 0));
  EXPECT_EQ(f.rig.attr(6, 79), attribute_of(14, 4));
  EXPECT_EQ(f.rig.attr(8, 29), attribute_of(14, 0));  // no winner: nothing stands out
  EXPECT_EQ(f.rig.attr(8, 79), attribute_of(14, 4));
  // The lowest total stands out, the others in yellow on blue.
  EXPECT_EQ(f.rig.attr(16, 49), attribute_of(14, 4));
  EXPECT_EQ(f.rig.attr(16, 29), attribute_of(14, 1));
  EXPECT_EQ(f.rig.attr(16, 2), attribute_of(14, 1));
  EXPECT_EQ(f.rig.attr(18, 2), attribute_of(1, 7));
  EXPECT_EQ(f.rig.attr(18, 37), attribute_of(1, 7));
  EXPECT_EQ(f.rig.attr(19, 37), attribute_of(14, 4));
  // The final wait adds no prompt: row 23 still shows the list's.
  EXPECT_EQ(f.rig.row(23, 1, 41), "  <CR> para continuar   <C> para cancelar");
}

TEST(Jekota, PausesThatPrintNothingCountAndTheSecondOfTwoIsNotExamined) {
  struct Case {
    const char* name;
    bool tenth_line;  // slot 5 requested too
    std::string keys;
    Kind ends;
    bool best_option_shown;
  };
  const std::vector<Case> cases = {
      {"nine lines: C at the 15th pause, before the previous cost line, ends", false, "{Enter}C", Kind::HandOver,
       false},
      {"ten lines: C at the 15th pause, the one not examined, goes on", true, "{Enter}C", Kind::KeysExhausted, true},
      {"a small c at a pause goes on", false, "{Enter}c", Kind::KeysExhausted, true},
  };
  for (const auto& c : cases) {
    auto lines = standard_lines();
    if (c.tenth_line) lines[5].quantity = 1;
    QueryFixture f{3, lines};
    std::string last_list_screen;
    f.rig.keys.on_present = [&](const pc::Screen& s) { last_list_screen = pc::screen_text(s); };
    const auto out = f.run<queries::Jekota>(c.keys);
    EXPECT_EQ(out.kind, c.ends) << c.name;
    EXPECT_EQ(last_list_screen.find(" TOTAL MEJOR OPCION") != std::string::npos, c.best_option_shown) << c.name;
    EXPECT_NE(last_list_screen.find(" TOTALES POR PROVEEDOR:"), std::string::npos) << c.name;
  }
}

TEST(TenderComparisons, FinalWaitTakesOnlyACapitalC) {
  for (const bool jekota : {true, false}) {
    QueryFixture f;
    // Enter at the final wait: "Invalido..." waits for a key of its own.
    std::vector<std::string> row_23;
    f.rig.keys.on_present = [&](const pc::Screen& s) { row_23.push_back(pc::row_text(s, 23)); };
    const std::string keys = jekota ? "{Enter}x{Enter}y" : "{Enter}{Enter}y";
    const auto out = jekota ? f.run<queries::Jekota>(keys) : f.run<queries::Mipose>(keys);
    EXPECT_EQ(out.kind, Kind::KeysExhausted);
    ASSERT_GE(row_23.size(), 3u);
    EXPECT_EQ(row_23[row_23.size() - 3].substr(0, 41), "  <CR> para continuar   <C> para cancelar") << jekota;
    EXPECT_NE(row_23[row_23.size() - 2].find("Invalido..."), std::string::npos) << jekota;
    EXPECT_EQ(row_23.back().substr(0, 41), "  Fin de archivo...   <C> para cancelar. ") << jekota;
    // The window is back over rows 6 to 21: the heads and the line stay.
    EXPECT_EQ(f.rig.row(5), heads);
  }
}

// Count 3: only the winner's cell shows a price; a supply without a winner
// is not listed but its prices go into the all-quotation totals, at the
// quantity as stored (1.004 there, 1.00 elsewhere).
TEST(Mipose, ListOfTheWonSuppliesAndWhatEachSupplierWouldSell) {
  QueryFixture f{3};
  const auto out = f.run<queries::Mipose>("{Enter}");
  ASSERT_EQ(out.kind, Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(3, 3, 20), "Concurso proveedores");
  expect_rows(f.rig, 5,
              {
                  heads,
                  "│  1│1010002│    10.00│PZA │         │    10.20│         │         │         │2│",
                  "│  2│1010003│     1.00│PZA │         │     8.00│         │         │         │2│",
                  "│  3│1020001│     4.00│    │         │     7.25│         │         │         │2│",
                  "│  4│1020002│     3.00│PZA │    -5.00│         │         │         │         │1│",
                  "│  5│1020004│    -2.00│PZA │         │         │     1.00│         │         │3│",
                  "│  6│1020005│     6.00│PZA │    50.00│         │         │         │         │1│",
                  border,
                  " COMPRAS POR PROVEEDOR:    │   285.00│   139.00│    -2.00│     0.00│     0.00│3│",
                  blank_row,
                  " TOTAL MEJOR OPCION   :        422.00                                           ",
                  " TOTAL PRECIO ANTERIOR:        145.00                                           ",
                  " PROVEEDOR MAS BAJO   :        417.04                                           ",
                  blank_row,
              },
              "list");
  EXPECT_EQ(f.rig.attr(6, 39), attribute_of(14, 4));
  EXPECT_EQ(f.rig.attr(6, 29), attribute_of(14, 0));
  // The purchases line: every total and the position in yellow on red,
  // also the positions above the count.
  for (int col : {29, 39, 49, 59, 69, 79}) EXPECT_EQ(f.rig.attr(13, col), attribute_of(14, 4)) << col;
  EXPECT_EQ(f.rig.attr(13, 38), attribute_of(14, 0));
  EXPECT_EQ(f.rig.attr(15, 37), attribute_of(14, 4));
  EXPECT_EQ(f.rig.attr(16, 37), attribute_of(1, 7));
  EXPECT_EQ(f.rig.attr(17, 2), attribute_of(1, 7));
}

// Totals of fifty million pass their masks, as do a quantity of over a
// million and a price of -999999.99: each is cut to its cell after its
// "%", and every bar and the B column keep their places; the lowest total
// is still found on the whole figures.
TEST(TenderComparisons, AFigureWiderThanItsCellKeepsTheTable) {
  const std::map<long, Line> lines = {
      {2, {80, {630112.00, 700000.00, 800000.00, 0, 0}, 1}},
      {3, {1, {0.31, 0.50, 0.60, 0, 0}, 1}},
      {4, {1250000, {0, 0, 0.01, 0, 0}, 1}},
      {5, {0.01, {0, -999999.99, 0, 0, 0}, 1}},
  };
  struct Case {
    const char* name;
    bool jekota;
    std::vector<std::string> rows;  // from row 6
  };
  const std::vector<Case> cases = {
      {"JEKOTA",
       true,
       {
           "│  1│1010002│    80.00│PZA │630112.00│700000.00│800000.00│         │         │1│",
           "│  2│1010003│     1.00│PZA │     0.31│     0.50│     0.60│         │         │1│",
           "│  3│1010004│%1250000.│PZA │     0.00│     0.00│     0.01│         │         │3│",
           "│  4│1010005│     0.01│PZA │     0.00│%-999999.│     0.00│         │         │2│",
           border,
           " TOTALES POR PROVEEDOR:    │%50408960│%55990000│%64012500│         │         │1│",
           blank_row,
           " TOTAL PRECIO ANTERIOR:    1250081.01" + std::string(43, ' '),
           " TOTAL MEJOR OPCION   :    %50411460." + std::string(43, ' '),
       }},
      {"MIPOSE",
       false,
       {
           "│  1│1010002│    80.00│PZA │630112.00│         │         │         │         │1│",
           "│  2│1010003│     1.00│PZA │     0.31│         │         │         │         │1│",
           "│  3│1010004│%1250000.│PZA │         │         │     0.01│         │         │3│",
           "│  4│1010005│     0.01│PZA │         │%-999999.│         │         │         │2│",
           border,
           " COMPRAS POR PROVEEDOR:    │%50408960│-10000.00│ 12500.00│     0.00│     0.00│1│",
           blank_row,
           " TOTAL MEJOR OPCION   :    %50411460." + std::string(43, ' '),
           " TOTAL PRECIO ANTERIOR:    1250081.01" + std::string(43, ' '),
           " PROVEEDOR MAS BAJO   :    %50408960." + std::string(43, ' '),
       }},
  };
  for (const auto& c : cases) {
    QueryFixture f{3, lines};
    const auto out = c.jekota ? f.run<queries::Jekota>("{Enter}") : f.run<queries::Mipose>("{Enter}");
    ASSERT_EQ(out.kind, Kind::KeysExhausted) << c.name;
    expect_rows(f.rig, 6, c.rows, c.name);
  }
}

TEST(TenderComparisons, ATenderWithNothingToListWaitsAtOnceOverAnEmptyWindow) {
  struct Case {
    const char* name;
    bool jekota;
    std::map<long, Line> lines;
  };
  const std::vector<Case> cases = {
      {"JEKOTA, nothing requested", true, {{3, {0, {5, 5, 5, 5, 5}, 1}}}},
      {"MIPOSE, no winner", false, {{3, {4, {0, 999999.99, 0, 0, 0}, 1}}, {4, {2, {0, 0, 0, 0, 0}, 1}}}},
  };
  for (const auto& c : cases) {
    QueryFixture f{3, c.lines};
    const auto out = c.jekota ? f.run<queries::Jekota>("{Enter}") : f.run<queries::Mipose>("{Enter}");
    EXPECT_EQ(out.kind, Kind::KeysExhausted) << c.name;
    for (int row = 6; row <= 21; ++row) EXPECT_EQ(f.rig.row(row), blank_row) << c.name << ", row " << row;
    EXPECT_EQ(f.rig.row(23, 1, 41), "  <CR> para continuar   <C> para cancelar") << c.name;
  }
}

}  // namespace

namespace {

// A row's attributes as runs: each run's last column and its colour.
struct ColourRun {
  int last_col;
  int foreground;
  int background;
};

void expect_runs(const TestRig& rig, int row, const std::vector<ColourRun>& runs, const std::string& name) {
  int col = 1;
  for (const ColourRun& run : runs) {
    for (; col <= run.last_col; ++col)
      EXPECT_EQ(rig.attr(row, col), attribute_of(run.foreground, run.background))
          << name << ", row " << row << ", column " << col;
  }
}

// The end lines' colours: labels and totals in their line's colour, every
// blank of a line in its blank colour. In a window that scrolls, the row
// that comes in takes the colour in force: the positions line fills its
// row, so the empty row under it comes in the colour of its last bar; the
// rows of the total lines come in the blank colour of the line before.
TEST(TenderComparisons, EndLinesColourTheirLabelsTotalsAndBlanks) {
  const std::vector<ColourRun> previous_bright = {{23, 1, 7}, {27, 15, 0}, {37, 1, 7}};
  const std::vector<ColourRun> best_bright = {{23, 14, 4}, {27, 15, 0}, {37, 14, 4}};
  const std::vector<ColourRun> best_filled = {{23, 14, 4}, {27, 15, 0}, {37, 14, 4}, {80, 15, 0}};
  const std::vector<ColourRun> previous_filled = {{23, 1, 7}, {27, 7, 0}, {37, 1, 7}, {80, 7, 0}};
  const std::vector<ColourRun> lowest_filled = {{23, 1, 7}, {27, 15, 0}, {37, 1, 7}, {78, 15, 0}};
  const std::vector<ColourRun> lowest_scrolled = {{23, 1, 7}, {27, 15, 0}, {37, 1, 7}, {78, 15, 0}, {80, 7, 0}};
  struct Case {
    const char* name;
    bool jekota;
    int lines;  // 0: the standard lines, which do not fill the window
    std::map<int, std::vector<ColourRun>> rows;
  };
  const std::vector<Case> cases = {
      {"JEKOTA", true, 0, {{16, {{23, 14, 1}, {27, 7, 0}}}, {18, previous_bright}, {19, best_filled}}},
      {"MIPOSE",
       false,
       0,
       {{13, {{23, 14, 1}, {27, 7, 0}}}, {15, best_bright}, {16, previous_filled}, {17, lowest_filled}}},
      {"JEKOTA, scrolled",
       true,
       16,
       {{18, {{80, 14, 0}}}, {19, previous_bright}, {20, best_filled}, {21, {{80, 15, 0}}}}},
      {"MIPOSE, scrolled",
       false,
       16,
       {{17, {{80, 14, 0}}}, {18, best_bright}, {19, previous_filled}, {20, lowest_scrolled}, {21, {{80, 15, 0}}}}},
  };
  for (const auto& c : cases) {
    QueryFixture f{3, c.lines == 0 ? standard_lines() : many_lines(c.lines)};
    const auto out = c.jekota ? f.run<queries::Jekota>("{Enter}x") : f.run<queries::Mipose>("{Enter}x");
    ASSERT_EQ(out.kind, Kind::KeysExhausted) << c.name;
    for (const auto& [row, runs] : c.rows) expect_runs(f.rig, row, runs, c.name);
  }
}

}  // namespace
