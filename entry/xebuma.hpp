// XEBUMA: the supplies catalogue maintenance. Adds, changes and deletes one
// supply at a time by its code ("0000" as the item takes the first free
// code of the subgroup; item "0001" is the subgroup's title), with the name
// search on F8, and hands back to the menu.
#pragma once
#include <string>

#include "common/routines.hpp"
#include "kits/catalogue/name_index.hpp"
#include "kits/catalogue/search_popup.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/files/purchasing_files.hpp"

namespace entry {

class Xebuma : public common::CommonRoutines {
 public:
  explicit Xebuma(pc::Platform& machine) : CommonRoutines(machine) {}

  void run() override;

  kits::SuppliesCatalogue catalogue{*this};
  kits::NameIndex supply_index{*this, kits::NameIndexKind::supply_name};
  kits::SearchPopup supply_search{*this, supply_index, kits::SearchKind::supply};
  kits::PurchasingFiles files{*this};

  // ---- The record being edited ----
  std::string supply_key;
  int title_record_flag = 0;
  // The record located was free: saving it adds a supply.
  bool adding_supply = false;
  std::string edit_description;
  std::string edit_purchase_unit;
  double edit_purchase_price = 0;
  std::string edit_analysis_unit;
  double edit_conversion_factor = 1;
  double edit_analysis_price = 0;
  std::string edit_purchase_date;

  void paint_supply_screen();
  void blank_supply_fields();
  void blank_supply_key_cell();
  void blank_supply_description_cell();
  void blank_purchase_unit_cell();
  void blank_purchase_price_cell();
  void blank_analysis_unit_cell();
  void blank_conversion_factor_cell();
  void blank_analysis_price_cell();
  void blank_supply_date_cell();

  void show_supply_record();
  void print_supply_key();
  void print_supply_description();
  void print_purchase_unit();
  void print_purchase_price();
  void print_analysis_unit();
  void print_conversion_factor();
  void print_analysis_price();
  void print_supply_date();
  void print_supply_date_words();

 private:
  enum class Answer { next, back, again };
  enum class Transmit { save, drop, back };

  void reset_edit_values();
  // The key prompt up to a located record; false when it is left with Esc.
  bool maintain_supplies();
  bool assign_first_free_code();
  // The record located: the delete question or the field prompts, up to
  // the write or the way out.
  void maintain_record();
  void edit_supply_fields();
  Answer ask_supply_field(int prompt);
  Answer ask_supply_date();
  Transmit ask_transmit_reply();
  void save_supply();
  bool slot_still_free();
  void delete_supply();
  long slot() const;
};

}  // namespace entry
