// YAMUPE: the suppliers' quotations of the current tender. A position is
// chosen, its supplier's quotation header taken and stored in the supplier
// record, then the requested supplies are walked in slot order and each
// typed price is stored at the position in the tender line, with copies of
// the header. From the menu.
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
#include "kits/tender/tender_supplier_box.hpp"
#include "kits/tender/tender_suppliers.hpp"

namespace entry {

class Yamupe : public common::CommonRoutines {
 public:
  explicit Yamupe(pc::Platform& machine)
      : CommonRoutines(machine),
        files(*this),
        control(*this),
        cells(*this),
        box(*this),
        suppliers(*this),
        catalogue(*this),
        supply_index(*this, kits::NameIndexKind::supply_name),
        supply_search(*this, supply_index, kits::SearchKind::supply),
        quoted_list(*this, RequestListWindow::Shows::Prices) {}

  void run() override;

  kits::PurchasingFiles files;
  kits::TenderControl control;
  kits::OrderHeaderCells cells;
  kits::TenderSupplierBox box;
  kits::TenderSuppliers suppliers;
  kits::SuppliesCatalogue catalogue;
  kits::NameIndex supply_index;
  kits::SearchPopup supply_search;
  RequestListWindow quoted_list;

  // The load step.
  std::string tender_reference;
  int supplier_limit = 0;
  // The position chosen and its supplier.
  int position = 0;
  int supplier_number = 0;
  // The quotation header being edited.
  std::string quotation_number, quotation_date, delivery_date, confirmation;
  double payment_days = 0;
  // The walk.
  long slot = 0;
  double price = 0;

  void list_quoted_supplies() { quoted_list.list_supplies(position); }

 private:
  enum class Step {
    Position,
    QuotationNumber,
    QuotationDate,
    DeliveryDate,
    PaymentDays,
    Confirmation,
    Walk,
    Price,
    SupplyCode,
    EndPrompt,
    Leave
  };
  Step position_question();
  Step quotation_number_question();
  struct DateQuestion;
  static const DateQuestion& date_question_of(Step step);
  Step date_question(Step step);
  Step payment_days_question();
  Step confirmation_question();
  Step walk();
  Step price_question();
  Step supply_code_question();
  Step end_prompt();

  void ask(const common::Cell& cell, std::string_view help);
  // Row 23 blanked in 7,0, the colour left at 7,0; no line end.
  void blank_row_23_in_7_0();
  void paint_capture_screen();
  void repaint();
  void load_step();
  Step next_supplier();
  void show_header();
  void store_header();
  // The supply of `slot` with the line just read for it.
  void show_line(const rec::TenderLineRecord& line);
  void store_price();
};

}  // namespace entry
