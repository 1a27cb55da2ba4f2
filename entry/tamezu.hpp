// TAMEZU: the request of the current tender: the previous request's
// quantities cleared on demand, the tender reference and date, and supply
// by supply the quantity to buy, each written at once. From the menu.
#pragma once
#include <string>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"
#include "entry/request_list_window.hpp"
#include "kits/catalogue/name_index.hpp"
#include "kits/catalogue/search_popup.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/orders/order_header_cells.hpp"
#include "kits/tender/tender_control.hpp"

namespace entry {

class Tamezu : public common::CommonRoutines {
 public:
  explicit Tamezu(pc::Platform& machine)
      : CommonRoutines(machine),
        files(*this),
        control(*this),
        cells(*this),
        catalogue(*this),
        supply_index(*this, kits::NameIndexKind::supply_name),
        supply_search(*this, supply_index, kits::SearchKind::supply),
        request_list(*this, RequestListWindow::Shows::Quantities) {}

  void run() override;

  kits::PurchasingFiles files;
  kits::TenderControl control;
  kits::OrderHeaderCells cells;
  kits::SuppliesCatalogue catalogue;
  kits::NameIndex supply_index;
  kits::SearchPopup supply_search;
  RequestListWindow request_list;

  // Working values.
  std::string tender_reference;
  std::string tender_date;
  std::string supply_code;
  long supply_slot = 0;
  double quantity = 0;

  void list_requested_supplies() { request_list.list_supplies(); }
  void clear_previous_request();

 private:
  enum class Step { Start, Confirm, Reference, Date, Supply, Quantity, Leave };
  Step start_question();
  Step confirmation();
  Step reference_question();
  Step date_question();
  Step supply_question();
  Step quantity_question();

  void ask(const common::Cell& cell, std::string_view help);
  void paint_request_screen();
  void repaint_cells();
  void paint_date_cell();
  void blank_supply_line();
  void show_stored_request();
  void show_supply_line();
  void store_quantity();
  void store_reference_and_date();
  // F10: the catalogue system's supplies maintenance as a child; the
  // catalogue is read afresh after it.
  void run_supplies_maintenance();

  int no_retrace_flag_ = 0;
};

}  // namespace entry
