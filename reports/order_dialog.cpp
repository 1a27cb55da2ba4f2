#include "reports/order_dialog.hpp"

#include "common/numbers.hpp"
#include "common/records/sibling.hpp"
#include "common/text.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/files/company_file.hpp"
#include "kits/printing/report_dialog_cells.hpp"
#include "platform/cp437.hpp"

namespace reports {

using namespace pc::literals;

namespace {

constexpr auto shade = "░"_cp;
constexpr common::Colour answer{1, 7};

constexpr auto position_help = " Posición del proveedor en concurso.  De 1 a 5.  Enter=todos.  ESC=terminar."_cp;
constexpr auto folio_help = " Registra folio ?.  1=SI  0=NO.  Enter=1.  Ultimo folio impreso. ";
constexpr auto message_1_help = " Mensaje a imprimir.  Linea 1.  ESC=regresar. ";
constexpr auto message_2_help = " Mensaje a imprimir.  Linea 2.  ESC=regresar. ";
constexpr auto registering_text = "Está solicitando registrar las ordenes de compra al momento de imprimir"_cp;
// Both notices are 71 characters long, blanks included, so when the folio answer changes the new
// one fully covers the old one at the same place.
constexpr auto test_print_text = "  Es una impresión de prueba. No se registrarán las ordenes de compra  "_cp;

constexpr common::Cell sort_cell{12, 13, 1, answer, common::whole_number_field};
// Typed in the colour the help line leaves (15 on 0), shown in 1,7.
constexpr common::Cell register_cell{13, 13, 1, {15, 0}, common::whole_number_field};
constexpr common::Cell message_cells[2] = {{15, 13, 35, answer, common::any_character_field},
                                           {16, 13, 35, answer, common::any_character_field}};

// A date as the dialog shows it: blanks become the computer's date.
std::string defaulted(std::string date, const pc::Date& today) {
  // Only a date of exactly six blanks is replaced; any other text, even an empty one, is returned
  // unchanged.
  return date == "      " ? common::aammdd(today) : date;
}

}  // namespace

// The three texts are padded to ten characters, so the field keeps its width whatever the code.
std::string confirmation_words(std::string_view code) {
  if (code == "2") return "PERSONAL  ";
  if (code == "3") return "ESCRITO   ";
  return "TELEFONICO";
}

// The routines are held by reference here, so the program that owns them must outlive the dialog.
OrderDialog::OrderDialog(common::CommonRoutines& routines, OrderForm form)
    : tender(routines),
      folios(routines),
      r_(routines),
      form_(form),
      cells_(routines),
      box_(routines),
      suppliers_(routines) {}

void OrderDialog::answer_colours_at(int row, int col, std::string_view text) {
  r_.set_color(answer);
  r_.print_at(row, col, text);
  r_.normal_colours();
}

void OrderDialog::read_company_values() {
  const rec::CompanyRecord company = kits::CompanyFile{r_}.read_company_record();
  iva_rate_1 = company.get(company.iva_rates, 1);
  iva_rate_2 = company.get(company.iva_rates, 2);
  iva_rate_3 = company.get(company.iva_rates, 3);
  order_exchange_rate = company.get(company.exchange_rate);
}

// The header fields are copied apart from the record, so the defaults set later in
// show_quotation_header change only these copies and order_supplier keeps what was stored.
void OrderDialog::load_supplier_block(const rec::SupplierRecord& supplier) {
  order_supplier = supplier;
  order_quotation_number = supplier.get(supplier.quotation_number);
  order_quotation_date = supplier.get(supplier.quotation_date);
  order_delivery_date = supplier.get(supplier.delivery_date);
  order_payment_days = supplier.get(supplier.payment_days);
  order_confirmation = supplier.get(supplier.confirmation);
}

// ---- The screen ----

void OrderDialog::paint_order_screen() {
  r_.paint_standard_screen("Ordenes de compra", form_ == OrderForm::preprinted_form);
  r_.set_color(7);
  paint_order_labels();
  blank_order_cells();
}

void OrderDialog::paint_order_labels() {
  cells_.paint_quotation_header_labels();
  r_.print_at(12, 2, "ORDENADO  ");
  r_.print_at(13, 2, "REG FOLIO ");
  r_.print_at(15, 2, "COMENTARIO");
  r_.print_at(16, 2, "COMENTARIO");
  r_.normal_colours();
}

// Besides the first painting, this clears the screen values when the user goes back with Esc from
// the sort question.
void OrderDialog::blank_order_cells() {
  cells_.paint_position_cell();
  cells_.blank_order_quotation_cell();
  cells_.blank_order_quotation_date_cell_35();
  cells_.blank_order_delivery_date_cell();
  cells_.blank_order_payment_terms_cell();
  cells_.blank_order_confirmation_cell_35();
  blank_sort_answer_cell();
  blank_register_answer_cell();
  blank_message_line1_cell();
  blank_message_line2_cell();
}

void OrderDialog::blank_sort_answer_cell() {
  answer_colours_at(12, 13, " ");
  r_.set_color(7, 0);
  r_.print_at(12, 15, common::repeat(shade, 6));
  r_.normal_colours();
}

void OrderDialog::blank_register_answer_cell() {
  answer_colours_at(13, 13, " ");
  r_.set_color(7, 0);
  r_.print_at(13, 15, common::repeat(shade, 6));
  r_.normal_colours();
}

void OrderDialog::blank_message_line1_cell() {
  r_.paint_cell(message_cells[0]);
  r_.set_color_7_0();
}

void OrderDialog::blank_message_line2_cell() {
  r_.paint_cell(message_cells[1]);
  r_.set_color_7_0();
}

// ---- The questions ----

bool OrderDialog::ask_print_job() {
  Step step = Step::start;
  for (;;) {
    switch (step) {
      case Step::start:
        step = start_dialog();
        break;
      case Step::position:
        step = ask_position();
        break;
      case Step::sort:
        step = ask_sort();
        break;
      case Step::folio:
        step = ask_folio();
        break;
      case Step::message_1:
        step = ask_message(1);
        break;
      case Step::message_2:
        step = ask_message(2);
        break;
      case Step::printer:
        step = ask_printer();
        break;
      case Step::print:
        return true;
      case Step::leave:
        return false;
    }
  }
}

OrderDialog::Step OrderDialog::start_dialog() {
  tender.read_tender_control();
  tender_number = tender.record.get(tender.record.tender_number);
  tender_date = tender.record.get(tender.record.tender_date);
  supplier_limit = suppliers_.read_supplier_limit();
  return Step::position;
}

OrderDialog::Step OrderDialog::ask_position() {
  box_.ask_beside_box(kits::OrderHeaderCells::position_cell, position_help);
  blank_message_line1_cell();
  blank_message_line2_cell();
  if (r_.field_key == common::key::esc) return Step::leave;
  all_positions = r_.field_text.empty() ? 1 : 0;
  const double typed = all_positions == 1 ? 1 : common::numeric_value(r_.field_text);
  if (!tender.in_tender(typed)) {
    r_.show_invalid();
    return Step::position;
  }
  selected_position = static_cast<int>(typed);
  order_supplier_number = tender.supplier_at(selected_position);
  if (!suppliers_.read_chosen_supplier(order_supplier_number, supplier_limit)) return Step::position;
  load_supplier_block(suppliers_.supplier);
  show_position_values();
  show_quotation_header();
  return Step::sort;
}

void OrderDialog::show_position_values() {
  r_.set_color(30, 4);
  r_.print_at(7, 13, common::format_mask("#", selected_position));
  r_.set_color_14_1();
  r_.print_at(7, 15, common::format_mask("####", order_supplier_number));
  r_.set_color(answer);
  r_.print_at(7, 20, all_positions == 1 ? "TODOS" + std::string(35, ' ') : order_supplier.get(order_supplier.name));
  kits::show_tender_label(r_, tender_number);
}

void OrderDialog::show_quotation_header() {
  // Blanks go first so that a shorter number leaves no characters of the one before.
  answer_colours_at(9, 13, "      ");
  answer_colours_at(9, 13, order_quotation_number);
  // The date is taken once, so both defaults agree even if midnight passes between them.
  const pc::Date today = r_.today();
  order_quotation_date = defaulted(order_quotation_date, today);
  answer_colours_at(9, 35, order_quotation_date);
  order_delivery_date = defaulted(order_delivery_date, today);
  answer_colours_at(9, 63, order_delivery_date);
  answer_colours_at(10, 13, common::format_mask("###", order_payment_days));
  const double code = common::numeric_value(order_confirmation);
  // The order prints with the corrected code, not just the screen: a stored 7 becomes 1, and the
  // text is then TELEFONICO.
  if (code < 1 || code > 3) order_confirmation = "1";
  answer_colours_at(10, 35, order_confirmation);
  confirmation_text = confirmation_words(order_confirmation);
}

OrderDialog::Step OrderDialog::ask_sort() {
  r_.ask_with_help(sort_cell, kits::order_by_name_help);
  r_.normal_colours();
  if (r_.field_key == common::key::esc) {
    blank_order_cells();
    return Step::start;
  }
  const std::string answer_text = r_.field_text.empty() ? "1" : r_.field_text;
  if (answer_text != "1" && answer_text != "0") {
    r_.show_invalid();
    return Step::sort;
  }
  sort_by_name = answer_text;
  r_.set_color(answer);
  r_.print_at(12, 13, sort_by_name);
  r_.print_at(12, 15, sort_by_name == "1" ? "NOMBRE" : "NUMERO");
  r_.normal_colours();
  if (sort_by_name == "0") {
    loop_first = 1;
    loop_last = kits::SuppliesCatalogue(r_).slots_held();
  }
  return Step::folio;
}

OrderDialog::Step OrderDialog::ask_folio() {
  folios.read_last_folio();
  r_.set_color(30, 4);
  r_.print_at(13, 15, folios.folio_text);
  r_.normal_colours();
  r_.ask_with_help(register_cell, folio_help);
  r_.normal_colours();
  if (r_.field_key == common::key::esc) return Step::sort;
  const std::string answer_text = r_.field_text.empty() ? "1" : r_.field_text;
  if (answer_text != "1" && answer_text != "0") {
    r_.show_invalid();
    return Step::folio;
  }
  // No registration past the order file: with the last folio at the
  // limit, a registered job could not give its first order a folio.
  if (answer_text == "1" && !folios.folio_available()) {
    r_.show_no_space();
    return Step::folio;
  }
  register_folios = answer_text;
  answer_colours_at(13, 13, register_folios);
  r_.blank_row_23();
  r_.set_color(30, 4);
  r_.print_at(20, 5, register_folios == "1" ? registering_text : test_print_text);
  r_.normal_colours();
  return Step::message_1;
}

OrderDialog::Step OrderDialog::ask_message(int line) {
  const common::Cell& cell = message_cells[line - 1];
  r_.ask_with_help(cell, line == 1 ? message_1_help : message_2_help);
  r_.normal_colours();
  if (r_.field_key == common::key::esc) return line == 1 ? Step::folio : Step::message_1;
  (line == 1 ? message_line_1 : message_line_2) = r_.field_text;
  r_.paint_cell(cell);
  answer_colours_at(cell.row, cell.col, r_.field_text);
  return line == 1 ? Step::message_2 : Step::printer;
}

OrderDialog::Step OrderDialog::ask_printer() {
  r_.show_printer_instructions();
  if (r_.reply_key == "1") return Step::print;
  // The screen is painted here because the start step only reads records.
  paint_order_screen();
  return Step::start;
}

}  // namespace reports
