// FUXELO: prints the supplies catalogue (code, description, purchase unit,
// purchase price and last purchase date under the title of each subgroup),
// by number over a range of codes or by group, subgroup and name; from the
// menu.
#pragma once
#include <string>

#include "common/print_line.hpp"
#include "common/routines.hpp"
#include "kits/catalogue/catalogue_range.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/catalogue/supply_group_index.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/printing/page_control.hpp"
#include "kits/printing/print_job.hpp"

namespace reports {

class Fuxelo : public common::CommonRoutines {
 public:
  explicit Fuxelo(pc::Platform& machine);

  void run() override;

  kits::PurchasingFiles files{*this};
  kits::SuppliesCatalogue catalogue{*this};
  kits::SupplyGroupIndex group_index{*this};
  kits::CatalogueRange range{*this, catalogue, group_index};
  kits::PageControl pages{*this};
  kits::PrintJob job{*this};

  // ---- The print run ----
  long supplies_printed = 0;
  bool something_printed = false;
  std::string purchase_date_text;  // "05-Ene-96", or nine blanks

  // The screen and the questions, the printer box, the print run; again
  // after each, until Esc at the order question.
  void catalogue_dialog();
  void print_catalogue();

 private:
  void make_purchase_date_text();
  void print_subgroup_title(const std::string& title);
  void print_supply_line();
  void print_closing_lines();
};

}  // namespace reports
