// NEBAZU: what the current tender requests, on paper, from the menu: every
// requested supply with its quantity, its unit, its current cost (or a
// line to write a price on) and its description, and the cost total.
#pragma once
#include <string>

#include "common/print_line.hpp"
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/catalogue/supply_slot_reader.hpp"
#include "kits/printing/page_control.hpp"
#include "kits/printing/print_job.hpp"
#include "kits/printing/report_dialog_cells.hpp"
#include "reports/report_dialog_tail.hpp"
#include "kits/catalogue/supply_group_index.hpp"

namespace reports {

class Nebazu : public common::CommonRoutines {
 public:
  explicit Nebazu(pc::Platform& platform) : CommonRoutines(platform) {}

  void run() override;

  kits::PurchasingFiles files{*this};
  kits::SuppliesCatalogue catalogue{*this};
  kits::SupplyGroupIndex group_index{*this};
  kits::SupplyWalk walk{*this, group_index};
  kits::SupplySlotReader records{*this};
  kits::PageControl pages{*this};
  kits::PrintJob job{*this};
  kits::ReportDialogCells cells{*this};
  ReportDialogTail dialog_tail{*this, job, walk};

  // ---- Shared variables ----
  std::string tender_number;
  int print_cost = 1;  // the cost answer: 1 the current cost, 0 a line to write on
  double cost_total = 0;
  int supplies_listed = 0;
  int report_printed = 0;

  // The screen, the order and cost questions, the printer box and the
  // print run, until Esc at the order question.
  void requested_quotation_dialog();
  void print_run();

 private:
  void paint_requested_screen();
  void blank_cells();
  void show_tender_number();
  void print_detail_line(double quantity, double cost);
};

}  // namespace reports
