// HAVETU: the supplies catalogue on the screen (code, description, analysis
// price and unit, conversion factor, purchase price and unit, last purchase
// date, under the title of each subgroup), by number over a range of codes
// or by group, subgroup and name, a page at a time; from the menu.
#pragma once
#include <string>

#include "common/routines.hpp"
#include "kits/catalogue/catalogue_range.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/catalogue/supply_group_index.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/lists/list_screen.hpp"
#include "kits/lists/list_window.hpp"

namespace queries {

class Havetu : public common::CommonRoutines {
 public:
  explicit Havetu(pc::Platform& machine);

  void run() override;

  kits::PurchasingFiles files{*this};
  kits::SuppliesCatalogue catalogue{*this};
  kits::SupplyGroupIndex group_index{*this};
  kits::CatalogueRange range{*this, catalogue, group_index};
  kits::ListWindow list{*this, kits::catalogue_end_of_list};

  int leave_flag = 0;
  long supplies_listed = 0;
  bool something_listed = false;

  // The dialog and, unless it is left, a list.
  void catalogue_query();
  void paint_catalogue_list_screen();
  void list_catalogue();

 private:
  kits::ListScreen screen;
  void show_subgroup_title(const std::string& title);
  void show_supply_line();
  // False when "C" at a pause ended the list.
  bool show_closing_lines();
};

}  // namespace queries
