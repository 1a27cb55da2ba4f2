// The purchase order dialog of the two order programs (plain paper and the
// pre-printed form): the screen, its labels and cells, and the questions
// that collect what a print job needs - the tender position (or all), the
// order of the supplies, whether folios are registered, two message lines -
// then the printer box. It keeps the values the print job reads.
//
//   reports::OrderDialog dialog{*this, reports::OrderForm::plain_paper};
//   dialog.read_company_values();
//   for (;;) {
//     dialog.paint_order_screen();
//     if (!dialog.ask_print_job()) break;   // Esc at the position question
//     ... the print job, on the dialog's values ...
//   }
#pragma once
#include <string>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"
#include "kits/orders/folio_registration.hpp"
#include "kits/orders/order_header_cells.hpp"
#include "kits/tender/tender_control.hpp"
#include "kits/tender/tender_supplier_box.hpp"
#include "kits/tender/tender_suppliers.hpp"

namespace reports {

// Which paper the orders print on; the one difference of the dialog is the
// year of the screen header (the form's program shows it as stored).
enum class OrderForm { plain_paper, preprinted_form };

class OrderDialog {
 public:
  OrderDialog(common::CommonRoutines& routines, OrderForm form);

  // ---- Read once at program start ----
  float iva_rate_1 = 0, iva_rate_2 = 0, iva_rate_3 = 0;
  double order_exchange_rate = 0;

  // ---- Read when the dialog starts ----
  kits::TenderControl tender;  // tender_supplier_count, tender_number, tender_date, tender_supplier
  std::string tender_number;
  std::string tender_date;
  int supplier_limit = 0;

  // ---- The answers ----
  int selected_position = 1;
  int all_positions = 0;
  int order_supplier_number = 0;
  // The supplier of the position, as read (its name, address, ... and its
  // quotation header), and the quotation header the order prints with.
  rec::SupplierRecord order_supplier;
  std::string order_quotation_number;
  std::string order_quotation_date;
  std::string order_delivery_date;
  int order_payment_days = 0;
  std::string order_confirmation;
  std::string confirmation_text;
  std::string sort_by_name = "1";
  long loop_first = 1;
  long loop_last = 0;
  std::string register_folios = "1";
  std::string message_line_1;
  std::string message_line_2;
  // The last folio read at the folio question (current_folio) and its limit.
  kits::FolioRegistration folios;

  // IVA rates and exchange rate of the company record.
  void read_company_values();
  // The quotation header of the supplier record into the order values, as
  // stored (the dialog then defaults what it shows).
  void load_supplier_block(const rec::SupplierRecord& supplier);

  // ---- The screen ----
  void paint_order_screen();
  void paint_order_labels();
  void blank_order_cells();
  void blank_sort_answer_cell();
  void blank_register_answer_cell();
  void blank_message_line1_cell();
  void blank_message_line2_cell();

  // The questions from the position to the printer box: true when the
  // printer box was answered "1" (a job is to print), false when the user
  // left with Esc at the position question. Any other answer in the
  // printer box repaints the screen and asks again from the position.
  bool ask_print_job();

 private:
  enum class Step { start, position, sort, folio, message_1, message_2, printer, print, leave };
  Step start_dialog();
  Step ask_position();
  Step ask_sort();
  Step ask_folio();
  Step ask_message(int line);
  Step ask_printer();
  void show_position_values();
  void show_quotation_header();
  void answer_colours_at(int row, int col, std::string_view text);

  common::CommonRoutines& r_;
  OrderForm form_;
  kits::OrderHeaderCells cells_;
  kits::TenderSupplierBox box_;
  kits::TenderSuppliers suppliers_;
};

// The confirmation text of a confirmation code, as the dialog and the
// printed order write it: "PERSONAL  " for "2", "ESCRITO   " for "3",
// "TELEFONICO" for any other code.
std::string confirmation_words(std::string_view code);

}  // namespace reports
