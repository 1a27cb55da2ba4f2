// The tender result (PELIVA) and the comparison of the quotations (TIBOGU):
// their printed jobs as golden files in both walk orders, the screen and
// the dialog, the totals block and the supplier list at the page edges, the
// printer box, the pause and a printer that fails.
#include <gtest/gtest.h>

#include <functional>

#include "common/records/channels.hpp"
#include "reports/peliva.hpp"
#include "reports/tibogu.hpp"
#include "tests/programs/report_fixture.hpp"
#include "tests/support/golden.hpp"

namespace {

using report_fixture::lines_of;
using report_fixture::page_lengths;
using report_fixture::ReportFixture;
using testing_support::Outcome;
using namespace pc::literals;

TEST(TenderReports, PrintedJobsAsGoldenFiles) {
  struct Case {
    const char* name;
    bool comparison;
    const char* keys;
    const char* golden;
    std::vector<int> pages;
  };
  const std::vector<Case> cases = {
      // 52 winners: page 1 full, page 2 the last one, the totals and the list.
      {"result by number", false, "01", "peliva_by_number.prn", {60, 66}},
      // 51 winners (the free supply has no index entry): the totals would
      // pass the sheet and go to page 2 under its heading.
      {"result by name", false, "{Enter}1", "peliva_by_name.prn", {60, 66}},
      {"comparison by number", true, "01", "tibogu_by_number.prn", {60, 66}},
      {"comparison by name", true, "11", "tibogu_by_name.prn", {60, 66}},
  };
  // The keys stop after the printer box: a key typed ahead would be read by
  // the pause checks of the print run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    const Outcome o = c.comparison ? f.run<reports::Tibogu>(c.keys) : f.run<reports::Peliva>(c.keys);
    // Printed, and back at the order question.
    EXPECT_EQ(o.kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(23, 2, 31), " Insumos ordenados por nombre ?");
    EXPECT_GOLDEN(c.golden, f.printed());
    EXPECT_EQ(page_lengths(f.printed()), c.pages);
    EXPECT_EQ(f.rig.printer.jobs_ended(), 1);
  }
}

// Totals of 1.8 billion and a quantity of 1.5 million pass their masks:
// each is cut to its cell after its "%", so the totals of the positions
// stand apart and every later figure keeps its column.
TEST(TenderReports, FiguresWiderThanTheirMasksKeepTheirColumns) {
  struct Case {
    bool comparison;
    const char* golden;
    std::string totals;  // the position totals, from their first column
  };
  const std::vector<Case> cases = {
      {false, "peliva_wide_figures.prn", "%12,500,000.         0.00 %1,800,499,5"},
      {true, "tibogu_wide_figures.prn", "%1,814,873,1 %1,815,181,9 %1,813,124,5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    ReportFixture f;
    report_fixture::wide_tender(f);
    c.comparison ? f.run<reports::Tibogu>("01") : f.run<reports::Peliva>("01");
    EXPECT_GOLDEN(c.golden, f.printed());
    EXPECT_NE(f.printed().find(c.totals), std::string::npos);
  }
}

// Which sheet (1, 2, ...) holds the first line that contains `text`; 0 none.
int sheet_of(const std::string& bytes, const std::string& text) {
  int sheet = 1;
  for (const auto& l : lines_of(bytes)) {
    if (!l.empty() && l[0] == '\f') ++sheet;
    if (l.find(text) != std::string::npos) return sheet;
  }
  return 0;
}

// The totals block and the supplier list at the page edges: the block goes
// to a page of its own when it would pass the sheet, the list when its
// lines might; every sheet ends at 66 lines or with its form feed.
TEST(TenderReports, TotalsAndSupplierListAtThePageEdges) {
  struct Case {
    const char* name;
    bool comparison;
    int lines;
    int totals_sheet, list_sheet;
    std::vector<int> pages;
  };
  const std::vector<Case> cases = {
      {"result, last line 38: totals and list on its page", false, 38, 1, 1, {66}},
      {"result, last line 39: the list on a new page", false, 39, 1, 2, {55, 66}},
      {"result, last line 50: the totals end at 57, the list goes on", false, 50, 1, 2, {66, 66}},
      {"result, last line 51: the totals to a page of their own", false, 51, 2, 2, {60, 66}},
      {"result, page 2 line 49: the totals end at 56", false, 100, 2, 3, {60, 66, 66}},
      {"result, page 2 line 50: the totals to page 3", false, 101, 3, 3, {60, 60, 66}},
      {"comparison, last line 41: all on its page", true, 41, 1, 1, {66}},
      {"comparison, last line 42: the list on a new page", true, 42, 1, 2, {55, 66}},
      {"comparison, last line 51: four lines still fit", true, 51, 1, 2, {64, 66}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    report_fixture::long_tender(f, c.lines);
    if (c.comparison) f.run<reports::Tibogu>("01");
    else f.run<reports::Peliva>("01");
    const std::string& bytes = f.printed();
    EXPECT_EQ(page_lengths(bytes), c.pages);
    EXPECT_EQ(sheet_of(bytes, "TOTALES POR PROVEEDOR"), c.totals_sheet);
    EXPECT_EQ(sheet_of(bytes, "PROVEEDOR 1     2"), c.list_sheet);
    if (c.lines == 39 && !c.comparison) {
      EXPECT_GOLDEN("peliva_list_on_new_page.prn", bytes);
    }
  }
}

TEST(TenderReports, TheScreenAndTheOrderQuestion) {
  struct Case {
    bool comparison;
    const char* left_text;
    const char* caption;
  };
  for (const Case c : {Case{false, "Resultado concurso", "CONCURSO DE PROVEEDORES"},
                       Case{true, "Comparativo precios", "COMPARATIVO DE PRECIOS"}}) {
    SCOPED_TRACE(c.left_text);
    ReportFixture f;
    const Outcome o = c.comparison ? f.run<reports::Tibogu>("") : f.run<reports::Peliva>("");
    ASSERT_EQ(o.kind, Outcome::Kind::KeysExhausted);
    const auto& rig = f.rig;
    EXPECT_EQ(rig.row(3, 3, static_cast<int>(std::string(c.left_text).size())), c.left_text);
    EXPECT_EQ(rig.row(7, 10, static_cast<int>(std::string(c.caption).size())), c.caption);
    EXPECT_EQ(rig.attr(7, 10), pc::attribute_of(14, 4));
    EXPECT_EQ(rig.row(7, 61, 15), "CONCURSO░C-0042");
    EXPECT_EQ(rig.attr(7, 70), pc::attribute_of(30, 4));
    EXPECT_EQ(rig.row(9, 2, 40), "CONCURSO  ░C-0042░░░░░░FECHA    ░261201░");
    EXPECT_EQ(rig.attr(9, 2), pc::attribute_of(14, 1));
    EXPECT_EQ(rig.attr(9, 13), pc::attribute_of(1, 7));
    EXPECT_EQ(rig.attr(9, 35), pc::attribute_of(1, 7));
    EXPECT_EQ(rig.row(11, 2, 13), "ORDENADO  ░ ░");
    EXPECT_EQ(rig.attr(11, 2), pc::attribute_of(1, 7));
    EXPECT_EQ(rig.attr(11, 13), pc::attribute_of(15, 0));
    EXPECT_EQ(rig.row(23, 2, 71), " Insumos ordenados por nombre ?.  1=SI  0=NO.  Enter=1.  ESC=regresar. ");
  }
}

// A blank tender date shows the computer's date on the screen only.
TEST(TenderReports, ABlankTenderDateShowsTodayOnTheScreenOnly) {
  ReportFixture f;
  f.tender.date = "";
  f.write();
  const auto before = f.rig.read_file("TOC007.ZOT");
  f.rig.clock.fix({2027, 3, 9});
  ASSERT_EQ(f.run_again<reports::Peliva>("").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(9, 35, 6), "270309");
  EXPECT_EQ(f.rig.read_file("TOC007.ZOT"), before);
}

TEST(TenderReports, AnswersThatPrintNothing) {
  struct Case {
    const char* name;
    const char* keys;
    int bells;  // "Invalido..." rings
  };
  const std::vector<Case> cases = {
      {"Enter at the printer box", "0{Enter}", 0},
      {"2 at the printer box", "{Enter}2", 0},
      {"Esc at the printer box", "1{Esc}", 0},
      {"an answer other than 1 or 0, then Enter at the box", "7{Enter}1{Enter}", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    ASSERT_EQ(f.run<reports::Peliva>(c.keys).kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.printed(), "");
    EXPECT_EQ(f.rig.printer.jobs_ended(), 0);
    EXPECT_EQ(f.rig.keys.bells(), c.bells);
    // The screen painted again, the question asked again.
    EXPECT_EQ(f.rig.row(7, 10, 23), "CONCURSO DE PROVEEDORES");
    EXPECT_EQ(f.rig.row(11, 13, 1), " ");
    EXPECT_EQ(f.rig.row(23, 2, 31), " Insumos ordenados por nombre ?");
  }
}

// After a print by name, Esc at the question (typed once the job is done).
TEST(TenderReports, EscAtTheQuestionClosesItsFilesAndHandsBackToTheMenu) {
  ReportFixture f;
  f.rig.keys.on_present = [&](const pc::Screen& screen) {
    if (f.rig.printer.jobs_ended() == 1 && f.rig.keys.keys_left() == 0 && pc::row_text(screen, 23, 2, 8) == " Insumos")
      f.rig.keys.type("{Esc}");
  };
  const Outcome o = f.run<reports::Peliva>("{Enter}1");
  EXPECT_EQ(f.rig.printer.jobs_ended(), 1);
  EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(o.target, "\\DUVANE\\BETUXA");
  EXPECT_EQ(f.rig.row(23, 2, 19), "FAVOR DE ESPERAR...");
  for (int ch : {rec::channel::catalogue, rec::channel::orders, rec::channel::tender_lines, rec::channel::suppliers,
                 rec::channel::ioc, rec::channel::tender_control, rec::channel::group_index, rec::channel::index})
    EXPECT_FALSE(f.rig.files.is_open(ch)) << ch;
  for (int ch : rec::channel::kept_open) EXPECT_TRUE(f.rig.files.is_open(ch)) << ch;
}

// "P" while printing, then "C": the totals of what was printed so far, the
// supplier list and the fill; nothing at all when no line was printed.
TEST(TenderReports, ACancelAtThePauseClosesTheReport) {
  struct Case {
    const char* name;
    const char* keys;
    int supplies;  // detail lines printed; 0: nothing sent
  };
  const std::vector<Case> cases = {
      // The walk by number polls once per slot: slot 1 is a title, slot 2
      // the first supply.
      {"after the first supply", "01{Idle}{Idle}PC", 1},
      {"after three supplies", "01{Idle}{Idle}{Idle}{Idle}PC", 3},
      {"at the first pause", "01PC", 0},
      {"P and then another key goes on", "01{Idle}Px", 52},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    ASSERT_EQ(f.run<reports::Peliva>(c.keys).kind, Outcome::Kind::KeysExhausted);
    const std::string& bytes = f.printed();
    if (c.supplies == 0) {
      EXPECT_EQ(bytes, "");
      continue;
    }
    char count[16];
    std::snprintf(count, sizeof count, "%4d INSUMOS", c.supplies);
    EXPECT_EQ(sheet_of(bytes, count), c.supplies > 51 ? 2 : 1);
    EXPECT_EQ(sheet_of(bytes, "PROVEEDOR 3     4"), c.supplies > 51 ? 2 : 1);
    EXPECT_EQ(page_lengths(bytes).back(), 66);
    EXPECT_EQ(f.rig.printer.jobs_ended(), 1);
  }
}

// A printer that is off or out of paper in the middle of the job: the
// message, the user's key, and the job goes on with no line lost or sent
// twice.
TEST(TenderReports, APrinterFaultIsRetriedAfterTheKey) {
  ReportFixture f;
  int messages = 0;
  bool failed = false;
  f.rig.keys.on_present = [&](const pc::Screen& screen) {
    if (!failed && pc::row_text(screen, 23, 70, 7) == " 40.30%") {
      failed = true;
      f.rig.printer.fail_next(2, 27);
    }
    if (pc::row_text(screen, 23, 2, 24) == "Verifique el impresor...") {
      ++messages;
      f.rig.keys.type("x");
    }
  };
  ASSERT_EQ(f.run<reports::Peliva>("01").kind, Outcome::Kind::KeysExhausted);
  EXPECT_TRUE(failed);
  EXPECT_EQ(f.rig.printer.refused(), 2);
  EXPECT_EQ(messages, 2);
  EXPECT_GOLDEN("peliva_by_number.prn", f.printed());
}

// The first printed line that begins with `start`.
std::string line_starting(const std::string& bytes, const std::string& start) {
  for (const auto& l : lines_of(bytes))
    if (l.rfind(start, 0) == 0) return l;
  return "<none>";
}

// With three positions in the tender, positions 4 and 5 take no part: the
// award ignores their prices, the comparison leaves their columns empty,
// and the result still prints all five won totals.
TEST(TenderReports, ATenderOfThreePositions) {
  const std::string condensed("\x1b!\x04", 3), normal("\x1b!\0", 3), strike("\x1b!\x14", 3);
  {
    ReportFixture f;
    f.supplier_count = 3;
    f.run<reports::Tibogu>("01");
    EXPECT_EQ(line_starting(f.printed(), condensed + " 1020002"),
              condensed + std::string(" 1020002     15.50 LT   PAPEL BOND TAMAÑO CARTA                 "_cp) +
                  "        33.70        33.36        34.37" + std::string(27, ' ') + "2");
    EXPECT_EQ(line_starting(f.printed(), condensed + "      53 INSUMOS"),
              condensed + "      53 INSUMOS" + strike + "        TOTALES POR PROVEEDOR  :" + std::string(20, ' ') +
                  "73,138.26 1,074,084.17    71,656.84" + std::string(27, ' ') + "3");
  }
  {
    ReportFixture f;
    f.supplier_count = 3;
    f.run<reports::Peliva>("01");
    // Position 4's lower price is not looked at: position 2 wins.
    EXPECT_EQ(line_starting(f.printed(), condensed + " 1020002"),
              condensed + std::string(" 1020002     15.50 LT   PAPEL BOND TAMAÑO CARTA                 "_cp) +
                  condensed + std::string(21, ' ') + "33.36" + std::string(40, ' ') + "2" + normal);
    const std::string totals = line_starting(f.printed(), condensed + "      52 INSUMOS");
    EXPECT_EQ(totals.substr(totals.size() - 27), "        0.00         0.00 3");
  }
}

// The tender shrunk to three positions between two runs of one program
// run: the second job's won totals of positions 4 and 5 are 0.00, not what
// the first run summed.
TEST(TenderReports, ASecondRunStartsItsTotalsAfresh) {
  ReportFixture f;
  std::size_t first_job = 0;
  bool shrunk = false;
  f.rig.keys.on_present = [&](const pc::Screen& screen) {
    // Another clerk takes the tender to three positions as the first job
    // ends; the user then prints again.
    if (!shrunk && pc::row_text(screen, 23, 70, 7) == "100.00%") {
      shrunk = true;
      auto control = f.data.read<rec::TenderControlRecord>("C:TOC007.ZOT").at(0);
      control.set(control.tender_supplier_count, 3);
      f.write_in_place(control);
    }
    if (first_job == 0 && f.rig.printer.jobs_ended() == 1 && pc::row_text(screen, 23, 2, 8) == " Insumos") {
      first_job = f.printed().size();
      f.rig.keys.type("01");
    }
  };
  ASSERT_EQ(f.run<reports::Peliva>("01").kind, Outcome::Kind::KeysExhausted);
  ASSERT_EQ(f.rig.printer.jobs_ended(), 2);
  const std::string condensed("\x1b!\x04", 3);
  const std::string first = line_starting(f.printed().substr(0, first_job), condensed + "      52 INSUMOS");
  EXPECT_NE(first.find("15.50         0.00 4"), std::string::npos) << first;
  const std::string second = line_starting(f.printed().substr(first_job), condensed + "      52 INSUMOS");
  EXPECT_NE(second.find(" 0.00         0.00 3"), std::string::npos) << second;
}

// A catalogue of more slots than the index's 2-byte slot holds: the order
// by name is refused with its message before anything is built, nothing is
// printed, and the screen comes back; by number the report prints.
TEST(TenderReports, ACatalogueBeyond32767SlotsPrintsByNumberOnly) {
  const auto large = report_fixture::beyond_index_tender;
  ReportFixture by_name;
  large(by_name);
  ASSERT_EQ(by_name.run<reports::Peliva>("{Enter}1").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(by_name.rig.row(23, 2, 19), "Catálogo de más de ");
  EXPECT_EQ(by_name.printed(), "");
  EXPECT_FALSE(by_name.rig.exists("085007.ZOT"));
  ReportFixture by_number;
  large(by_number);
  ASSERT_EQ(by_number.run<reports::Peliva>("{Enter}1{Enter}01").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(sheet_of(by_number.printed(), "UNICO INSUMO"), 1);
}

}  // namespace
