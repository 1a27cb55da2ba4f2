#include "kits/printing/page_control.hpp"

#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace kits {

namespace mode = common::print_mode;
using namespace pc::literals;

namespace {
constexpr auto double_rule = "═"_cp;
// Page 1 has its heading and the fill; a later page also the empty line
// after its form feed: 66 lines either way.
constexpr int fill_page_one = 57;
constexpr int fill_later_page = 56;
}  // namespace

void PageControl::start_report_run() {
  report_page_number = 0;
  report_line = 1;
  report_page_started = 0;
  tally_.counted_ahead = false;
}

void PageControl::advance_report_line() {
  tally_.counted_ahead = true;
  if (report_page_started == 0) {
    report_page_started = 1;
  } else if (report_line < lines_per_page) {
    ++report_line;
    return;
  } else {
    r_.printer_form_feed();
  }
  ++report_page_number;
  print_page_heading();
  report_line = 1;
}

void PageControl::force_new_page() {
  report_line = lines_per_page + 1;
  advance_report_line();
}

int PageControl::fill_base() const {
  const int base = report_page_number == 1 ? fill_page_one : fill_later_page;
  return base - (heading.style.tenth_line ? 1 : 0);
}

bool PageControl::lines_fit_on_page(int lines) const { return report_line + lines <= fill_base(); }

void PageControl::print_page_heading() {
  const HeadingStyle& style = heading.style;
  line_.mode(mode::emphasized).text(" ").end();
  line_.text(common::repeat(double_rule, style.width)).mode(mode::normal).text(" ").end();
  print_date_line();
  line_.mode(mode::double_width_emphasized).text_at(style.title_column, style.title).end();
  print_company_line();
  print_system_line();
  for (const auto& box_line : heading.box_head) line_.text(box_line).end();
  if (style.tenth_line) line_.mode(mode::condensed).text(" ").end();
}

void PageControl::print_date_line() {
  const auto& s = r_.shared;
  line_.text_at(2, "FECHA: ").text(s.header_day).text("-").text(s.header_month).text("-").text(s.header_year);
  line_.text_at(heading.style.page_column, "HOJA: ").number("###", report_page_number).end();
}

void PageControl::print_company_line() {
  r_.centre_text = r_.shared.company_name;
  r_.centre_width = heading.style.width;
  r_.centre_column();
  line_.mode(mode::normal).text_at(r_.centre_col, r_.shared.company_name).end();
}

void PageControl::print_system_line() {
  const HeadingStyle& style = heading.style;
  line_.text_at(2, style.leading_blank ? " SISTEMA ORDENES DE COMPRA" : "SISTEMA ORDENES DE COMPRA");
  for (const auto& piece : heading.tail) {
    line_.text_at(piece.column, "");
    if (piece.mode != TailPiece::no_mode) line_.mode(piece.mode);
    line_.text(piece.text);
  }
  line_.mode(style.closing_mode).text(" ").end();
}

void PageControl::print_report_subheading() {
  line.mode(mode::emphasized).text_at(10, report_subheading_text).mode(mode::normal).text(" ").end();
}

void PageControl::fill_report_end() {
  if (report_page_started == 0) return;
  for (int i = report_line; i < fill_base(); ++i) line_.end();
}

}  // namespace kits
