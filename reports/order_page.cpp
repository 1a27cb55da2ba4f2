#include "reports/order_page.hpp"

#include <algorithm>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "kits/tender/quotation_columns.hpp"
#include "platform/cp437.hpp"

namespace reports {

namespace mode = common::print_mode;
using namespace pc::literals;

namespace {

constexpr auto double_rule = "═"_cp;
constexpr auto single_rule = "─"_cp;
// The box head over the supplies, 77 columns.
constexpr pc::Cp437Text<77> box_head[] = {
    "╒═════════╤════╤════════════════════════════════════╤══════════╤════════════╕"_cp,
    "│ CANTIDAD│UNID│       D E S C R I P C I O N        │  P.UNIT  │    TOTAL   │"_cp,
    "└─────────┴────┴────────────────────────────────────┴──────────┴────────────┘"_cp};
constexpr auto test_print_line = "Esta orden de compra no fué registrada...Es un folio de prueba."_cp;
// The signature lines and the departments under them.
constexpr std::string_view signature_block[] = {
    "____________________     ____________________    ____________________",
    "  DEPTO DE COMPRAS         DEPTO SOLICITANTE           GERENCIA      "};
constexpr auto invoice_to = "IMPORTANTE: FACTURAR A ";
constexpr auto attach_order = "            ADJUNTAR LA ORDEN DE COMPRA CON LA FACTURA";
constexpr auto continues = "CONTINUA.....";

// The form's boxes.
constexpr double form_quantity_cut = 9999;
// A figure above its box prints as the largest the box holds: a price of 120000 comes out as
// 99,999.99 and the columns stay in place.
constexpr double form_price_cut = 99999.99;
constexpr double form_total_cut = 999999.99;

// "aammdd" as the plain order prints it: dd-mm-aa.
std::string dashed(std::string_view date) {
  // mid counts from 1, so 930415 gives 15-04-93.
  return common::mid(date, 5, 2) + "-" + common::mid(date, 3, 2) + "-" + common::mid(date, 1, 2);
}

std::string payment_terms(int days) { return days != 0 ? common::format_mask("### DIAS", days) : "CONTADO"; }

}  // namespace

const OrderPage::Table& OrderPage::table_of(OrderForm form) {
  static const Table plain{.heading_lines = 14,
                           .quantity_col = 8,
                           .unit_col = 23,
                           .description_col = 31,
                           .price_col = 99,
                           .total_col = 119,
                           .price_mask = "###,###.##",
                           .total_mask = "#,###,###.##",
                           .cut_to_form = false,
                           .continua_col = 118};
  static const Table preprinted{.heading_lines = 18,
                                .quantity_col = 3,
                                .unit_col = 11,
                                .description_col = 19,
                                .price_col = 90,
                                .total_col = 109,
                                .price_mask = "##,###.##",
                                .total_mask = "###,###.##",
                                .cut_to_form = true,
                                .continua_col = 109};
  return form == OrderForm::plain_paper ? plain : preprinted;
}

// The dialog is held by reference, so its values are read when an order prints, not when the page
// is built. r_ must stay declared before line_, which is built from it.
OrderPage::OrderPage(common::CommonRoutines& routines, const OrderDialog& dialog, OrderForm form)
    : r_(routines), dialog_(dialog), form_(form), table_(table_of(form)) {}

std::string OrderPage::block_line(const rec::SupplierRecord& s, int line) {
  switch (line) {
    case 1:
      return s.get(s.name);
    case 2:
      return common::mid(s.get(s.address), 1, 40);
    case 3:
      return common::mid(s.get(s.address), 41, 40);
    case 4:
      return s.get(s.city) + "       RFC: " + s.get(s.rfc);
    default:
      return "TEL: " + s.get(s.telephone) + "  FAX: " + s.get(s.fax);
  }
}

void OrderPage::load_company_block() { r_.get_record(rec::channel::suppliers, 1, company); }

// Only the exact text 1 counts as registered; anything else marks the order as a test.
bool OrderPage::test_print() const { return dialog_.register_folios != "1"; }

// Heading lines pass false because pad_order_page subtracts heading_lines separately; counting
// them here too would leave the page short.
void OrderPage::end_line(bool counted) {
  line_.end();
  if (counted) ++order_page_lines;
}

void OrderPage::blank_lines(int count) {
  for (int i = 0; i < count; ++i) end_line();
}

// The last printed line of a page: a test print's note at column 3, `text`
// at `col`, and ESC "!" 0.
void OrderPage::print_last_line(int col, std::string_view text) {
  // The note goes first because it stands to the left of col.
  if (test_print()) line_.text_at(3, test_print_line);
  line_.text_at(col, text).mode(mode::normal);
  end_line();
}

// Blank lines to the page's 66.
void OrderPage::pad_order_page() { blank_lines(page_lines - table_.heading_lines - order_page_lines); }

// ---- The order ----

void OrderPage::print_order(const Order& order, const std::string& folio_text) {
  start_order(folio_text);
  for (const OrderItem& item : order.items) print_item(item);
  close_order(order);
}

void OrderPage::start_order(const std::string& folio_text) {
  folio_text_ = folio_text;
  order_started_ = false;
}

void OrderPage::print_item(const OrderItem& item) {
  check_order_page();
  print_supply_line(item);
}

void OrderPage::close_order(const OrderSums& sums) {
  if (form_ == OrderForm::plain_paper) print_closing_block(sums);
  else print_form_closing_block(sums);
}

// Before each supply line: the heading at the order's first, and a full
// page ended and the next begun at the 34th of a page.
void OrderPage::check_order_page() {
  if (!order_started_) {
    order_started_ = true;
    print_heading();
    return;
  }
  if (page_item_count < item_lines) return;
  if (form_ == OrderForm::plain_paper) print_overflow_block();
  else print_form_overflow_block();
  print_heading();
}

// An order prints its figures whole: the form's copies are capped by
// value instead, and its totals are never cut.
void OrderPage::print_supply_line(const OrderItem& item) {
  const Table& t = table_;
  double quantity = item.quantity, price = item.unit_price, total = item.line_total;
  std::string_view mask = "####";
  if (t.cut_to_form) {
    quantity = std::min(quantity, form_quantity_cut);
    price = std::min(price, form_price_cut);
    total = std::min(total, form_total_cut);
  } else {
    mask = kits::quantity_mask(quantity);
  }
  line_.mode(mode::condensed).whole_number_at(t.quantity_col, mask, quantity);
  line_.text_at(t.unit_col, item.purchase_unit).text_at(t.description_col, item.description);
  line_.whole_number_at(t.price_col, t.price_mask, price).whole_number_at(t.total_col, t.total_mask, total);
  line_.mode(mode::normal);
  end_line();
  ++page_item_count;
}

void OrderPage::print_heading() {
  order_page_lines = 0;
  page_item_count = 0;
  if (form_ == OrderForm::plain_paper) print_order_heading();
  else print_form_heading();
}

// ---- Plain paper ----

void OrderPage::print_order_heading() {
  const OrderDialog& d = dialog_;
  const rec::SupplierRecord& supplier = d.order_supplier;
  line_.mode(mode::emphasized).text(" ");
  end_line(false);
  line_.text(common::repeat(double_rule, 77)).mode(mode::normal).text(" ");
  end_line(false);
  line_.mode(mode::double_width_emphasized).text_at(14, "ORDEN DE COMPRA").text_at(35, folio_text_);
  end_line(false);
  line_.mode(mode::condensed);
  end_line(false);
  line_.text_at(2, block_line(company, 1)).text_at(80, block_line(supplier, 1));
  line_.whole_number_at(125, "####", d.order_supplier_number);
  end_line(false);
  for (int k = 2; k <= 5; ++k) {
    line_.text_at(2, block_line(company, k)).text_at(80, block_line(supplier, k));
    end_line(false);
  }
  line_.text_at(2, "FECHA DE PEDIDO: " + dashed(d.order_quotation_date));
  line_.text_at(80, "FECHA DE ENTREGA: " + dashed(d.order_delivery_date));
  end_line(false);
  line_.text_at(2, "COTIZACION: " + d.order_quotation_number);
  line_.text_at(29, "CONDICIONES DE PAGO: " + payment_terms(d.order_payment_days));
  line_.text_at(80, "CONFIRMACION DE PEDIDO: " + confirmation_words(d.order_confirmation)).mode(mode::normal);
  end_line(false);
  for (const std::string_view box_line : box_head) {
    line_.text(box_line);
    end_line(false);
  }
}

// The end of a full page: the labels of the amounts without them.
void OrderPage::print_overflow_block() {
  // The 33 supplies, 1 blank, 3 labels, 3 invoice lines, 4 blanks, 3 signature lines and the last
  // line make 48; the padding adds 4 to reach 66 - 14 = 52.
  blank_lines(1);
  line_.text_at(54, "SUBTOTAL:").mode(mode::normal);
  end_line();
  line_.text_at(54, "IVA     :").mode(mode::normal);
  end_line();
  line_.mode(mode::emphasized).text_at(54, "TOTAL   :").mode(mode::normal);
  end_line();
  print_invoice_lines();
  // These stand in for the blank, the mode line and the two message lines of the closing block, so
  // the signatures fall at the same height on both.
  blank_lines(4);
  print_signature_lines();
  print_last_line(table_.continua_col, continues);
  pad_order_page();
}

void OrderPage::print_closing_block(const OrderSums& order) {
  blank_lines(item_lines - page_item_count);
  blank_lines(1);
  line_.text_at(54, common::format_mask("SUBTOTAL: ##,###,###.##", order.subtotal)).mode(mode::normal);
  end_line();
  line_.text_at(54, common::format_mask("IVA     : ##,###,###.##", order.iva)).mode(mode::normal);
  end_line();
  line_.mode(mode::emphasized).text_at(54, common::format_mask("TOTAL   : ##,###,###.##", order.total));
  line_.mode(mode::normal);
  end_line();
  print_invoice_lines();
  blank_lines(1);
  line_.mode(mode::condensed);
  end_line();
  print_message_lines();
  print_signature_lines();
  print_last_line(116, "CONCURSO: " + dialog_.tender_number);
  pad_order_page();
}

// Under the amounts: the rule, whom to invoice and the note to attach the
// order to the invoice.
void OrderPage::print_invoice_lines() {
  line_.text(common::repeat(single_rule, 77));
  end_line();
  line_.text(invoice_to + block_line(company, 1));
  end_line();
  line_.text(attach_order);
  end_line();
}

// The signature lines and the department names under them, then a line of
// ESC "!" 4 alone.
void OrderPage::print_signature_lines() {
  for (const std::string_view signature_line : signature_block) {
    line_.text(signature_line);
    end_line();
  }
  line_.mode(mode::condensed);
  end_line();
}

// Always two lines, the second ending the condensed print.
void OrderPage::print_message_lines() {
  line_.text_at(44, dialog_.message_line_1);
  end_line();
  line_.text_at(44, dialog_.message_line_2).mode(mode::normal);
  end_line();
}

// ---- The pre-printed form ----

void OrderPage::print_form_heading() {
  const OrderDialog& d = dialog_;
  const rec::SupplierRecord& s = d.order_supplier;
  const std::string name = s.get(s.name);
  const std::string address = s.get(s.address);
  line_.mode(mode::normal).text(" ");
  end_line(false);
  end_line(false);
  line_.text_at(54, "CONCURSO: " + d.tender_number);
  end_line(false);
  for (int i = 0; i < 3; ++i) end_line(false);
  // The empty text moves to column 57 before the wide print starts, so that column is not measured
  // in wide characters. Characters 33 to 40 of the name go on the next line.
  line_.text_at(10, common::mid(name, 1, 32)).text_at(57, "").mode(mode::double_width_emphasized);
  line_.text(folio_text_).mode(mode::normal);
  end_line(false);
  line_.text_at(10, common::mid(name, 33, 8));
  end_line(false);
  line_.text_at(10, common::mid(address, 1, 32));
  end_line(false);
  line_.text_at(10, common::mid(address, 41, 32));
  end_line(false);
  line_.text_at(10, common::mid(s.get(s.telephone), 1, 14)).text_at(25, "FAX:" + common::mid(s.get(s.fax), 1, 14));
  end_line(false);
  const std::string& q = d.order_quotation_date;
  const std::string& e = d.order_delivery_date;
  line_.text_at(10, common::mid(s.get(s.city), 1, 14)).text_at(25, "RFC:" + common::mid(s.get(s.rfc), 1, 14));
  // Day, month and year go out apart, each to its own place on the form: 930415 prints as 15, 04
  // and 93.
  line_.text_at(45, common::mid(q, 5, 2)).text_at(49, common::mid(q, 3, 2)).text_at(54, common::mid(q, 1, 2));
  line_.text_at(58, common::mid(e, 5, 2)).text_at(63, common::mid(e, 3, 2)).text_at(68, common::mid(e, 1, 2));
  end_line(false);
  end_line(false);
  end_line(false);
  line_.text_at(4, d.order_quotation_number).text_at(27, payment_terms(d.order_payment_days));
  line_.text_at(d.order_confirmation == "1" ? 58 : 68, "X");
  end_line(false);
  // These three complete the 18 heading lines; adding or dropping a line in this heading means
  // changing heading_lines in the table too.
  for (int i = 0; i < 3; ++i) end_line(false);
}

// The end of a full form page: the boxes of the amounts left empty.
void OrderPage::print_form_overflow_block() {
  // The 33 supplies, 8 blanks and the last line make 42; the padding adds 6 to reach 66 - 18 = 48.
  blank_lines(8);
  line_.mode(mode::condensed);
  print_last_line(table_.continua_col, continues);
  pad_order_page();
}

void OrderPage::print_form_closing_block(const OrderSums& order) {
  blank_lines(item_lines - page_item_count);
  blank_lines(2);
  line_.whole_number_at(61, "###,###.##", order.subtotal);
  end_line();
  blank_lines(1);
  line_.whole_number_at(61, "###,###.##", order.iva);
  end_line();
  blank_lines(1);
  line_.whole_number_at(61, "###,###.##", order.total).mode(mode::normal);
  end_line();
  blank_lines(1);
  line_.mode(mode::condensed);
  if (test_print()) line_.text_at(3, test_print_line);
  end_line();
  print_message_lines();
  line_.mode(mode::normal);
  end_line();
  pad_order_page();
}

}  // namespace reports
