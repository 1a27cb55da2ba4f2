// PELIVA: the tender result on paper, from the menu.
#pragma once
#include "reports/tender_report.hpp"

namespace reports {

class Peliva : public TenderReport {
 public:
  explicit Peliva(pc::Platform& platform) : TenderReport(platform, TenderReportKind::result) {}
};

}  // namespace reports
