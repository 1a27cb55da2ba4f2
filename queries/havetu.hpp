// HAVETU: the supplies catalogue on the screen (code, description, analysis
// price and unit, conversion factor, purchase price and unit, last purchase
// date, under the title of each subgroup), by number over a range of codes
// or by group, subgroup and name, a page at a time; from the menu.
#pragma once
#include <string>

#include "common/routines.hpp"
#include "entry/purchasing_files.hpp"
#include "entry/supplies_catalogue.hpp"
#include "queries/list_screen.hpp"
#include "queries/list_window.hpp"
#include "reports/catalogue_range.hpp"
#include "reports/supply_group_index.hpp"

namespace queries {

class Havetu : public common::CommonRoutines {
 public:
  explicit Havetu(pc::Platform& platform);

  void run() override;

  entry::PurchasingFiles files{*this};
  entry::SuppliesCatalogue catalogue{*this};
  reports::SupplyGroupIndex group_index{*this};
  reports::CatalogueRange range{*this, catalogue, group_index};
  ListWindow list{*this, catalogue_end_of_list};

  int leave_flag = 0;
  long supplies_listed = 0;
  bool something_listed = false;

  // The dialog and, unless it is left, a list.
  void catalogue_query();
  void paint_catalogue_list_screen();
  void list_catalogue();

 private:
  ListScreen screen;
  // False when "C" at the pause ended the list.
  bool pause_for_line();
  void show_subgroup_title(const std::string& title);
  void show_supply_line();
  // False when "C" at a pause ended the list.
  bool show_closing_lines();
};

}  // namespace queries
