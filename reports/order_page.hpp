// The printed purchase order: pages of 66 lines with no form feed, each a
// heading, an item area of 33 supply lines (printed or blank) and a
// closing block. An order of more than 33 supplies goes on over further
// pages: the 34th supply ends the full page with its overflow block
// ("CONTINUA....." and no amounts) and starts the next one under the same
// heading and folio; the last page carries the amounts.
//
// On plain paper the program prints everything (14 heading lines, 52
// counted lines); on the company's pre-printed form only the data, at the
// form's columns and cut to its boxes (18 heading lines, 48). What differs
// between the two is the row of the table in order_page.cpp, and the
// heading and the blocks each paper has of its own.
//
//   reports::OrderPage page{routines, dialog, reports::OrderForm::plain_paper};
//   page.load_company_block();                         // once per print job
//   page.print_order(order, folios.folio_text);        // one order, or line by line:
//   page.start_order(folios.folio_text);
//   for (...) page.print_item(item);
//   page.close_order(sums);
#pragma once
#include <string>
#include <vector>

#include "common/print_line.hpp"
#include "common/records/purchasing.hpp"
#include "common/routines.hpp"
#include "reports/order_dialog.hpp"

namespace reports {

// One supply of an order, its amounts rounded as they are computed.
struct OrderItem {
  double quantity = 0;
  std::string purchase_unit;  // 4 characters
  std::string description;    // 45 characters
  double unit_price = 0;
  double line_total = 0;
};

// The sums of an order: the line totals summed, the IVA summed unrounded
// and rounded once, the total rounded.
struct OrderSums {
  double subtotal = 0;
  double iva = 0;
  double total = 0;
};

// One order whole: its supplies and its sums.
struct Order : OrderSums {
  std::vector<OrderItem> items;
};

class OrderPage {
 public:
  OrderPage(common::CommonRoutines& routines, const OrderDialog& dialog, OrderForm form);

  // Supply lines a page holds.
  static constexpr int item_lines = 33;
  // Lines of every page.
  static constexpr int page_lines = 66;

  // The buying company (supplier record 1): the party to invoice.
  rec::SupplierRecord company;
  // Lines counted on the current page (the heading not counted) and the
  // supply lines printed on it.
  int order_page_lines = 0;
  int page_item_count = 0;

  void load_company_block();
  // The order's pages, with the supplier and quotation values of the
  // dialog as they stand and the folio given.
  void print_order(const Order& order, const std::string& folio_text);
  // The same a supply at a time, so that an order of any size needs none
  // of its supplies held: the heading goes out with the first supply, and
  // the sums with the closing block.
  void start_order(const std::string& folio_text);
  void print_item(const OrderItem& item);
  void close_order(const OrderSums& sums);

  // The five lines of the company or supplier block of plain paper.
  static std::string block_line(const rec::SupplierRecord& s, int line);

 private:
  struct Table {
    int heading_lines;
    int quantity_col, unit_col, description_col, price_col, total_col;
    std::string_view price_mask, total_mask;
    // The pre-printed form's boxes: quantity "####" up to 9999, price up
    // to 99999.99, line total up to 999999.99; the sums are not cut.
    bool cut_to_form;
    int continua_col;
  };
  static const Table& table_of(OrderForm form);

  void check_order_page();
  void print_supply_line(const OrderItem& item);
  void print_heading();
  void print_order_heading();
  void print_form_heading();
  void print_overflow_block();
  void print_form_overflow_block();
  void print_closing_block(const OrderSums& order);
  void print_form_closing_block(const OrderSums& order);
  void print_message_lines();
  void print_invoice_lines();
  void print_signature_lines();
  void print_last_line(int col, std::string_view text);
  void blank_lines(int count);
  void pad_order_page();
  // A line on the current page: counted, or (the heading) not.
  void end_line(bool counted = true);
  bool test_print() const;

  common::CommonRoutines& r_;
  const OrderDialog& dialog_;
  OrderForm form_;
  const Table& table_;
  common::PrintLine line_{r_};
  std::string folio_text_;
  bool order_started_ = false;
};

}  // namespace reports
