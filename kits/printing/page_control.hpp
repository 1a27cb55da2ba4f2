// The page control of the reports: 51 counted lines a page under the
// report's page heading, a form feed between pages, and the fill that ends
// a report's last page. Every report carries one; what differs from one
// report to the next is its heading, which is data (page_heading.hpp) that
// the report sets before its run, not a routine of its own.
//
// The report prints its lines through the page control's `line`, which
// counts each of them on the page: the line after advance_report_line
// (counted by the advance) once, every other line on its own.
//
//   kits::PageControl pages{*this};
//   pages.heading = {kits::heading::tender_result, kits::tender_number_tail(number), box_head};
//   pages.start_report_run();
//   for (each detail line) { pages.advance_report_line(); pages.line...end(); }
//   pages.line.text_at(25, "TOTAL").end();   // counted without an advance
//   pages.fill_report_end();
#pragma once
#include <string>

#include "common/print_line.hpp"
#include "common/routines.hpp"
#include "kits/printing/page_heading.hpp"

namespace kits {

class PageControl {
 public:
  explicit PageControl(common::CommonRoutines& routines) : line(routines, tally_), r_(routines) {}
  // The line counts on this object.
  PageControl(const PageControl&) = delete;
  PageControl& operator=(const PageControl&) = delete;

  // Counted lines a page holds under its heading.
  static constexpr int lines_per_page = 51;

  int report_page_number = 0;   // the page being printed; "HOJA: ###"
  int report_line = 1;          // lines counted on the page
  int report_page_started = 0;  // 1 once the run's first heading is printed
  PageHeading heading;
  std::string report_subheading_text;
  // The report's lines, each counted in report_line as it ends. A report
  // prints all of its lines through it, or counts them all itself.
  common::PrintLine line;

  // Before a print run: page 0, line 1, no page started, no line counted
  // ahead.
  void start_report_run();
  // Before each counted line: the first call prints the first heading (no
  // form feed before it), calls 2 to 51 count lines, and from 51 on the
  // next call sends the form feed and the next page's heading. A report
  // that wants a new page sets report_line to 51 or more first.
  void advance_report_line();
  // A block that must start on a page of its own: the form feed and the
  // next heading now (only the heading on the run's first call). The next
  // line printed is the new page's line 1, counted already.
  void force_new_page();
  // Whether `lines` more counted lines still end on this page by the fill's
  // count (no page may pass 66 lines).
  bool lines_fit_on_page(int lines) const;
  // The heading of the page report_page_number.
  void print_page_heading();
  // ESC "!" 8; report_subheading_text from column 10; ESC "!" 0 and " ".
  void print_report_subheading();
  // After the report's last line: the empty lines that bring its last page
  // to 66 lines (no form feed follows). Nothing when the run printed no page.
  void fill_report_end();

 private:
  void print_date_line();
  void print_company_line();
  void print_system_line();
  int fill_base() const;
  common::CommonRoutines& r_;
  common::PrintLine line_{r_};  // the heading and the fill, not counted
  common::LineTally tally_{report_line};
};

}  // namespace kits
