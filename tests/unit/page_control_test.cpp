// The printing kit with a tiny report: its detail lines under the page
// heading, pages of 51 counted lines, the forced page, the fill, and the
// print job around them. Printed bytes are compared whole with the golden
// files; the page arithmetic is also checked on its own.
#include "kits/printing/page_control.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/routines.hpp"
#include "common/text.hpp"
#include "kits/printing/iva.hpp"
#include "kits/printing/print_job.hpp"
#include "platform/cp437.hpp"
#include "tests/support/golden.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

namespace {

using namespace pc::literals;
using testing_support::Outcome;
using testing_support::TestRig;
namespace mode = common::print_mode;

const std::vector<std::string> small_box = {"╒═══════╤═══════╕"_cp, "│ LINEA │ HOJA  │"_cp, "└───────┴───────┘"_cp};

struct FakeReport {
  explicit FakeReport(TestRig& rig, const kits::HeadingStyle& style = kits::heading::tender_result)
      : r(rig.platform), pages(r), job(r) {
    fixture::start_state(r.shared,
                         {.company_name = "COMERCIALIZADORA DEMO SA", .day = "05", .month = "Ene", .year = "1996"});
    pages.heading = {style, kits::tender_number_tail("T00042"), small_box};
  }
  common::CommonRoutines r;
  kits::PageControl pages;
  kits::PrintJob job;
  common::PrintLine line{r};
  std::function<void(int)> before_line;  // what happens before detail line k

  // `lines` detail lines; a new page asked before line `forced` (0: none).
  void print_run(int lines, int forced = 0) {
    pages.start_report_run();
    for (int k = 1; k <= lines; ++k) {
      if (before_line) before_line(k);
      if (k == forced) pages.report_line = 52;
      pages.advance_report_line();
      line.mode(mode::condensed).text_at(3, "LINEA ").number("###", k).end();
    }
    pages.fill_report_end();
    job.end_print_job();
  }
};

// The printed lines, split at CR LF; the form feed stays at the start of
// the line it opens.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (auto at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", from)) {
    out.push_back(bytes.substr(from, at - from));
    from = at + 2;
  }
  EXPECT_EQ(from, bytes.size()) << "bytes after the last line end";
  return out;
}

// Lines per page: a page ends with the line before the one that holds a
// form feed.
std::vector<int> page_lengths(const std::vector<std::string>& lines) {
  std::vector<int> pages{0};
  for (const auto& l : lines) {
    if (l == "\f") pages.push_back(0);
    ++pages.back();
  }
  return pages;
}

TEST(PageControl, PrintRunsTable) {
  struct Case {
    const char* name;
    int lines;
    int forced;
    const char* golden;
    std::vector<int> page_lengths;
  };
  const std::vector<Case> cases = {
      // 9 heading lines + 10 lines + 47 empty ones.
      {"one page: the first heading without a form feed, then the fill to 66", 10, 0, "pages_one_page.prn", {66}},
      // 9 + 51, then FF CR LF + 9 + 9 + the fill of 47.
      {"51 counted lines, then FF and the heading of page 2", 60, 0, "pages_two_pages.prn", {60, 66}},
      {"a forced page in the middle of page 1", 8, 6, "pages_forced_page.prn", {14, 66}},
      {"a forced page at the run's first call is the first heading only", 10, 1, "pages_one_page.prn", {66}},
      {"51 counted lines: the fill still takes page 1 to 66, no form feed", 51, 0, "pages_full_page.prn", {66}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    FakeReport report{rig};
    report.print_run(c.lines, c.forced);
    const std::string& bytes = rig.printer.bytes();
    EXPECT_GOLDEN(c.golden, bytes);
    EXPECT_EQ(page_lengths(lines_of(bytes)), c.page_lengths);
    EXPECT_EQ(rig.printer.jobs_ended(), 1);
  }
}

// A closing block of seven lines that would pass the sheet goes to a page
// of its own: the forced page's first line is the line the advance counted.
// A report counts its lines by hand, or prints them through the page
// control, which counts them itself: both give the same count and the same
// sheets. The line after an advance, the forced page's first among them, is
// counted once.
TEST(PageControl, BlockThatDoesNotFitStartsANewPage) {
  struct Case {
    const char* name;
    int lines;  // detail lines before the block
    bool fits;
    std::vector<int> page_lengths;
    int report_line;  // after the block
    const char* golden = nullptr;
  };
  const std::vector<Case> cases = {
      {"page 1: line 50 + 7 ends at 57, it fits", 50, true, {66}, 57},
      {"page 1: line 51 + 7 would pass 57", 51, false, {60, 66}, 7, "pages_block_on_new_page.prn"},
      {"page 2: line 49 + 7 ends at 56, it fits", 51 + 49, true, {60, 66}, 56},
      {"page 2: line 50 + 7 would pass 56", 51 + 50, false, {60, 60, 66}, 7},
  };
  for (const bool by_hand : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (by_hand ? ", counted by hand" : ", counted by the page control"));
      TestRig rig;
      FakeReport report{rig};
      auto& pages = report.pages;
      common::PrintLine& line = by_hand ? report.line : pages.line;
      pages.start_report_run();
      for (int k = 1; k <= c.lines; ++k) {
        // A heading before lines 1, 52, 103...
        const int page = pages.report_page_number;
        pages.advance_report_line();
        ASSERT_EQ(pages.report_page_number == page + 1, k % kits::PageControl::lines_per_page == 1) << k;
        line.text("L").end();
        ASSERT_EQ(pages.report_line, (k - 1) % kits::PageControl::lines_per_page + 1) << k;
      }
      EXPECT_EQ(pages.lines_fit_on_page(7), c.fits);
      if (!pages.lines_fit_on_page(7)) pages.force_new_page();
      for (int k = 1; k <= 7; ++k) line.mode(mode::condensed).text_at(25, "TOTAL").end();
      if (by_hand) pages.report_line += c.fits ? 7 : 6;
      EXPECT_EQ(pages.report_line, c.report_line);
      pages.fill_report_end();
      const std::string& bytes = rig.printer.bytes();
      EXPECT_EQ(page_lengths(lines_of(bytes)), c.page_lengths);
      if (c.golden) {
        EXPECT_GOLDEN(c.golden, bytes);
      }
    }
  }
}

// A sub-heading after its advance is one counted line; the next run
// starts counting afresh, with nothing counted ahead from the last one.
TEST(PageControl, SubheadingAndANewRunCountAsTheirLines) {
  TestRig rig;
  FakeReport report{rig};
  auto& pages = report.pages;
  pages.start_report_run();
  pages.advance_report_line();
  pages.line.end();
  pages.advance_report_line();
  pages.report_subheading_text = "HERRAMIENTAS";
  pages.print_report_subheading();
  pages.line.text("L").end();
  EXPECT_EQ(pages.report_line, 3);
  pages.advance_report_line();  // a line counted ahead that never comes
  pages.start_report_run();
  pages.line.text("T").end();
  EXPECT_EQ(pages.report_line, 2);
}

// The supplier directories: ten heading lines, so a block fits one line
// less.
TEST(PageControl, DirectoryBlockFitsOneLineLess) {
  TestRig rig;
  FakeReport report{rig, kits::heading::supplier_directory};
  report.pages.start_report_run();
  report.pages.advance_report_line();
  report.pages.report_line = 49;
  EXPECT_TRUE(report.pages.lines_fit_on_page(7));
  report.pages.report_line = 50;
  EXPECT_FALSE(report.pages.lines_fit_on_page(7));
}

// One job of two listings (a report of every tender position): each starts
// again at page 1, with no form feed between them.
TEST(PageControl, ListingsOfOneJobEachStartAtPageOne) {
  TestRig rig;
  FakeReport report{rig};
  for (int listing = 0; listing < 2; ++listing) {
    report.pages.start_report_run();
    for (int k = 1; k <= 3; ++k) {
      report.pages.advance_report_line();
      report.line.text_at(3, "LINEA").end();
    }
    report.pages.fill_report_end();
  }
  report.job.end_print_job();
  const std::string& bytes = rig.printer.bytes();
  EXPECT_GOLDEN("pages_two_listings.prn", bytes);
  EXPECT_EQ(page_lengths(lines_of(bytes)), std::vector<int>{132});
  EXPECT_EQ(rig.printer.jobs_ended(), 1);
}

TEST(PageControl, RunWithoutCountedLineSendsNothing) {
  TestRig rig;
  FakeReport report{rig};
  report.print_run(0);
  EXPECT_EQ(rig.printer.bytes(), "");
}

// The heading as the column arithmetic puts it: counted from 1, with the
// "!" of every code and the "(" of ESC "!" 40 counted.
TEST(PageControl, HeadingColumns) {
  struct Case {
    const char* name;
    kits::HeadingStyle style;
    std::string company;
    kits::HeadingTail tail;
    int page;
    const char* golden;
    // Byte offsets within their lines, from the print column and the code bytes before it.
    std::size_t page_at;     // "HOJA:" on line 3 (no code there: column - 1)
    std::size_t title_at;    // line 4, after ESC "!" 40: 3 bytes of code, counter at 3
    std::size_t company_at;  // line 5, after ESC "!" 0: counter at 2
  };
  const std::vector<Case> cases = {
      // A 30-character name centred in 77: column 24.
      {"tender result, 30 characters of company name", kits::heading::tender_result, "DISTRIBUIDORA DE ABARROTES SUR",
       kits::tender_number_tail("T00042"), 7, "heading_tender_result.prn", 68, 3 + 8, 3 + 22},
      // 29 characters: column 25.
      {"quotation by supplier, 29 characters", kits::heading::supplier_quotation, "DISTRIBUIDORA DE ABARROTES SU",
       kits::supplier_tail("T00042", 12, "FERRETERIA LA PALMA"), 12, "heading_supplier_quotation.prn", 68, 3 + 7,
       3 + 23},
      // 76 wide: INT((76 - 30) / 2) + 1 = 24; "HOJA:" at 68.
      {"supplier directory, 76 wide",
       kits::heading::supplier_directory,
       "DISTRIBUIDORA DE ABARROTES SUR",
       {},
       123,
       "heading_supplier_directory.prn",
       67,
       3 + 12,
       3 + 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    FakeReport report{rig, c.style};
    report.r.shared.company_name = c.company;
    report.pages.heading.tail = c.tail;
    report.pages.report_page_number = c.page;
    report.pages.print_page_heading();
    const std::string& bytes = rig.printer.bytes();
    EXPECT_GOLDEN(c.golden, bytes);
    const auto lines = lines_of(bytes);
    ASSERT_EQ(lines.size(), c.style.tenth_line ? 10u : 9u);
    EXPECT_EQ(lines[2].find("HOJA: "), c.page_at);
    EXPECT_EQ(lines[3].find(c.style.title), c.title_at);
    EXPECT_EQ(lines[4].find(c.company), c.company_at);
    EXPECT_EQ(lines[1], common::repeat("═"_cp, c.style.width) + std::string("\x1b!\0 ", 4));
  }
}

TEST(PageControl, SupplierDirectoryFillsToTheSameSheet) {
  struct Case {
    int lines;
    std::vector<int> page_lengths;
  };
  // Ten heading lines: 56 and 55 take the pages to 66.
  for (const auto& c : std::vector<Case>{{10, {66}}, {60, {61, 66}}}) {
    SCOPED_TRACE(c.lines);
    TestRig rig;
    FakeReport report{rig, kits::heading::supplier_directory};
    report.pages.heading.tail.clear();
    report.print_run(c.lines);
    EXPECT_EQ(page_lengths(lines_of(rig.printer.bytes())), c.page_lengths);
    if (c.lines == 10) {
      EXPECT_GOLDEN("pages_supplier_directory.prn", rig.printer.bytes());
    }
  }
}

TEST(PageControl, SubheadingLine) {
  TestRig rig;
  FakeReport report{rig};
  report.pages.report_subheading_text = "HERRAMIENTAS";
  report.pages.print_report_subheading();
  // Counter at 2 after ESC "!" 8: eight blanks to column 10.
  EXPECT_EQ(rig.printer.bytes(),
            std::string("\x1b!\x08", 3) + std::string(8, ' ') + "HERRAMIENTAS" + std::string("\x1b!\0 \r\n", 6));
}

// A printer that fails in the middle of a job: "Verifique el impresor...",
// a key, and the same line again; the job is the same as without the fault.
TEST(PageControl, PrinterFaultsAreRetriedWithoutLosingOrDoublingALine) {
  struct Case {
    const char* name;
    int fail_at_line;
    int failures;
    int error;
  };
  const std::vector<Case> cases = {
      {"out of paper at a detail line", 30, 1, 27},
      {"off twice at the form feed's line", 52, 2, 24},
      {"a fault at the first heading", 1, 1, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    FakeReport report{rig};
    report.r.install_error_handler();
    report.before_line = [&](int k) {
      if (k == c.fail_at_line) rig.printer.fail_next(c.failures, c.error);
    };
    const std::string keys(static_cast<std::size_t>(c.failures), 'x');
    ASSERT_EQ(rig.run([&] { report.print_run(60); }, keys).kind, Outcome::Kind::Returned);
    EXPECT_EQ(rig.printer.refused(), c.failures);
    EXPECT_EQ(rig.keys.bells(), c.failures);
    EXPECT_GOLDEN("pages_two_pages.prn", rig.printer.bytes());
  }
}

// The message waits for the user's key with the failed line still owed.
TEST(PageControl, PrinterFaultWaitsWithTheMessage) {
  TestRig rig;
  FakeReport report{rig};
  report.r.install_error_handler();
  report.before_line = [&](int k) {
    if (k == 4) rig.printer.fail_next(1, 27);
  };
  ASSERT_EQ(rig.run([&] { report.print_run(10); }).kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.row(23, 2, 24), "Verifique el impresor...");
  EXPECT_EQ(lines_of(rig.printer.bytes()).size(), 9u + 3u);
}

TEST(PrintJob, PrinterBoxAndPause) {
  struct Case {
    const char* name;
    const char* keys;
    bool printed;
    int lines;  // detail lines before the run stopped
  };
  const std::vector<Case> cases = {
      {"1 prints", "1", true, 5},
      {"2 cancels", "2", false, 0},
      {"Enter cancels", "{Enter}", false, 0},
      {"Esc cancels", "{Esc}", false, 0},
      {"P then C stops the run at the line that was due", "1{Idle}{Idle}PC", true, 2},
      {"P then c goes on", "1{Idle}Pc", true, 5},
      {"a small p does not pause", "1p", true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    FakeReport report{rig};
    int printed_lines = 0;
    const auto outcome = rig.run(
        [&] {
          if (!report.job.printer_ready()) return;
          report.pages.start_report_run();
          for (int k = 1; k <= 5; ++k) {
            if (report.job.cancelled_at_pause()) break;
            report.pages.advance_report_line();
            report.line.text("L").end();
            ++printed_lines;
          }
          report.pages.fill_report_end();
          report.job.end_print_job();
        },
        c.keys);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Returned);
    EXPECT_EQ(printed_lines, c.lines);
    EXPECT_EQ(rig.printer.bytes().empty(), !c.printed);
    if (c.printed) {
      EXPECT_EQ(page_lengths(lines_of(rig.printer.bytes())), std::vector<int>{66});
    }
  }
}

TEST(Iva, RateConvertedExactlyAndRoundedOncePerOrder) {
  struct Case {
    float rate;
    std::vector<double> line_totals;
    double rounded;  // the order's IVA, rounded to cents once
  };
  const std::vector<Case> cases = {
      {15.0f, {33.30}, 4.99},             // 4.995 in double: an exact half goes toward zero
      {15.0f, {33.30, 33.30}, 9.99},      // summed unrounded: 9.99, not 4.99 + 4.99
      {10.0f, {0.05, 0.05, 0.05}, 0.01},  // 0.015 summed: 0.01; line by line it would be 0
      {16.0f, {1234.56}, 197.53},
      {0.0f, {500}, 0},
  };
  testing_support::TestRig rig;
  common::CommonRoutines r{rig.platform};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    double sum = 0;
    for (double t : c.line_totals) sum += kits::iva_of_line(c.rate, t);
    EXPECT_EQ(r.to_cents(sum), c.rounded);
  }
}

}  // namespace
