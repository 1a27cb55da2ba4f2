// The two tender reports of one program start, screen, dialog, page heading
// and closing: the tender result (PELIVA), the supplies with a winner at
// their winning price, the won and all-quotation totals and the lowest
// supplier; and the comparison of the quotations (TIBOGU), every requested
// supply with each position's price, and each position's total. What tells
// them apart is their row of the table in tender_report.cpp and their detail
// line and totals block.
#pragma once
#include <string>

#include "kits/tender/award_rule.hpp"
#include "kits/tender/tender_totals.hpp"
#include "reports/supply_report.hpp"

namespace reports {

enum class TenderReportKind { result, comparison };

class TenderReport : public SupplyReport {
 public:
  TenderReport(pc::Platform& machine, TenderReportKind kind);

  void run() override;

  kits::AwardRule award{*this};

  // ---- Shared variables ----
  int tender_supplier_count = 0;  // as read when the screen is painted
  std::string tender_date;
  kits::TenderTotals totals{*this};

  // The dialog: the screen, the order question, the printer box and the
  // print run, until Esc at the question.
  void tender_result_dialog();
  void print_run() override;

 private:
  struct Table {
    std::string_view header_left_text;
    std::string_view screen_caption;  // at 7,10
    kits::HeadingStyle heading;
    bool prints_every_requested_supply;  // else only those with a winner
    int totals_lines;
  };
  static const Table& table_of(TenderReportKind kind);

  void paint_tender_screen();
  void clear_print_values();
  // One supply of the walk: false when it is passed over.
  bool print_supply(long slot);
  // The code, quantity, unit and description both detail lines start with.
  void print_supply_columns(double quantity);
  void print_result_line(double quantity);
  void print_comparison_line(double quantity);
  void closing_part();
  void print_result_totals(const kits::LowestTotal& lowest);
  void print_comparison_totals(const kits::LowestTotal& lowest);
  void print_supplier_list();

  TenderReportKind kind_;
  const Table& table_;
};

}  // namespace reports
