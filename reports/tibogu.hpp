// TIBOGU: the comparison of the tender's quotations on paper, from the menu.
#pragma once
#include "reports/tender_report.hpp"

namespace reports {

class Tibogu : public TenderReport {
 public:
  explicit Tibogu(pc::Platform& machine) : TenderReport(machine, TenderReportKind::comparison) {}
};

}  // namespace reports
