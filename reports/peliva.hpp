// PELIVA: the tender result on paper, from the menu.
#pragma once
#include "reports/tender_report.hpp"

namespace reports {

class Peliva : public TenderReport {
 public:
  explicit Peliva(pc::Platform& machine) : TenderReport(machine, TenderReportKind::result) {}
};

}  // namespace reports
