#include "entry/yamupe.hpp"

#include <cmath>

#include "common/numbers.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;
using Cells = kits::OrderHeaderCells;

namespace {
// Both cells lie inside the table printed from column 3: its border takes column 3, the code
// columns 4 to 10, the next border column 11 and the price columns 12 to 21. If the table moves,
// they must move with it.
constexpr common::Cell code_cell{15, 4, 7, {14, 1}, common::whole_number_field};
constexpr common::Cell price_cell{15, 12, 10, {14, 1}, common::decimal_field};

constexpr auto table_head = "│INSUMO │   COSTO  │UNID│ COSTO ANT│ FECHA│          DESCRIPCION           │"_cp;
constexpr auto quotation_date_help = " Fecha de cotización del proveedor.  aa=año  mm=mes  dd=dia. "_cp;
constexpr auto delivery_date_help = " Fecha de entrega del proveedor.  aa=año  mm=mes  dd=dia. "_cp;
constexpr auto end_of_walk = " Fin de archivo  S=siguiente proveedor  F9=consulta cotización  ESC=regresar "_cp;
}  // namespace

void Yamupe::run() {
  files.open_purchasing_files();
  catalogue.open_supplies_file();
  supply_index.index_ready = 0;
  paint_capture_screen();
  Step step = next_supplier();
  while (step != Step::Leave) {
    switch (step) {
      case Step::Position:
        step = position_question();
        break;
      case Step::QuotationNumber:
        step = quotation_number_question();
        break;
      case Step::QuotationDate:
      case Step::DeliveryDate:
        step = date_question(step);
        break;
      case Step::PaymentDays:
        step = payment_days_question();
        break;
      case Step::Confirmation:
        step = confirmation_question();
        break;
      case Step::Walk:
        step = walk();
        break;
      case Step::Price:
        step = price_question();
        break;
      case Step::SupplyCode:
        step = supply_code_question();
        break;
      case Step::EndPrompt:
        step = end_prompt();
        break;
      case Step::Leave:
        break;
    }
  }
  files.end_program();
}

void Yamupe::ask(const common::Cell& cell, std::string_view help) {
  ask_with_help(cell, help);
  normal_colours();
}

void Yamupe::blank_row_23_in_7_0() {
  set_color_7_0();
  blank_row_23();
}

void Yamupe::paint_capture_screen() {
  paint_standard_screen("Cotizaciones");
  cells.paint_quotation_header_labels();
  print_at(10, 53, "CONCURSO ");
  set_color_14_4();
  draw_table_box(12, 3, table_head, 1);
  normal_colours();
}

void Yamupe::repaint() {
  cells.paint_capture_position_cell();
  cells.blank_order_quotation_cell();
  cells.blank_order_quotation_date_cell_35();
  cells.blank_order_delivery_date_cell();
  cells.blank_order_payment_terms_cell();
  cells.blank_order_confirmation_cell_35();
  paint_cell(code_cell);
  normal_colours();
  paint_cell(price_cell);
  normal_colours();
  cells.blank_line_cells();
  set_color_7_0();
  print_at(10, 63, common::repeat("░"_cp, 6));
  normal_colours();
}

void Yamupe::load_step() {
  control.read_tender_control();
  tender_reference = control.record.get(control.record.tender_number);
  supplier_limit = suppliers.read_supplier_limit();
}

// Every way to another supplier: fresh cells, the files read again, and
// the position question; header answers not stored are dropped.
Yamupe::Step Yamupe::next_supplier() {
  repaint();
  load_step();
  return Step::Position;
}

Yamupe::Step Yamupe::position_question() {
  box.ask_beside_box(Cells::position_cell, " Posición del proveedor en concurso.  De 1 a 5.  ESC=terminar. "_cp);
  if (field_key == common::key::esc) return Step::Leave;
  const double typed = common::numeric_value(field_text);
  if (!control.in_tender(typed)) {
    show_invalid();
    return Step::Position;
  }
  position = static_cast<int>(typed);
  supplier_number = control.supplier_at(position);
  if (!suppliers.read_chosen_supplier(supplier_number, supplier_limit)) return Step::Position;
  show_header();
  return Step::QuotationNumber;
}

void Yamupe::show_header() {
  const rec::SupplierRecord& supplier = suppliers.supplier;
  set_color_30_4();
  print_at(7, 13, common::format_mask("#", position));
  set_color_14_1();
  print_at(7, 15, common::format_mask("####", supplier_number));
  set_color_1_7();
  print_at(7, 20, supplier.get(supplier.name));

  const std::string computer_date = common::aammdd(today());
  quotation_number = supplier.get(supplier.quotation_number);
  quotation_date = supplier.get(supplier.quotation_date);
  if (quotation_date == "      ") quotation_date = computer_date;
  delivery_date = supplier.get(supplier.delivery_date);
  if (delivery_date == "      ") delivery_date = computer_date;
  payment_days = supplier.get(supplier.payment_days);
  confirmation = supplier.get(supplier.confirmation);
  const double code = common::numeric_value(confirmation);
  if (code < 1 || code > 3) confirmation = "1";

  paint_cell(Cells::quotation_number_cell, quotation_number);
  paint_cell(Cells::quotation_date_cell, quotation_date);
  paint_cell(Cells::delivery_date_cell, delivery_date);
  paint_cell(Cells::payment_days_cell, common::format_mask("###", payment_days));
  paint_cell(Cells::confirmation_cell, confirmation);
  set_color_30_4();
  print_at(10, 63, tender_reference);
  normal_colours();
}

Yamupe::Step Yamupe::quotation_number_question() {
  ask(Cells::quotation_number_cell, " Número de cotización del proveedor.  ESC para regresar. "_cp);
  // The header has not been stored yet at this point, so Esc drops it and starts over with another
  // supplier.
  if (field_key == common::key::esc) return next_supplier();
  if (!field_text.empty()) {
    quotation_number = field_text;
    paint_cell(Cells::quotation_number_cell, quotation_number);
    normal_colours();
  }
  return Step::QuotationDate;
}

// The two dates differ only in these.
struct Yamupe::DateQuestion {
  const common::Cell& cell;
  int words_col;
  std::string Yamupe::*date;
  std::string_view help;
  Step back, next;
};

const Yamupe::DateQuestion& Yamupe::date_question_of(Step step) {
  static const DateQuestion quotation{.cell = Cells::quotation_date_cell,
                                      .words_col = Cells::quotation_date_words_col,
                                      .date = &Yamupe::quotation_date,
                                      .help = quotation_date_help,
                                      .back = Step::QuotationNumber,
                                      .next = Step::DeliveryDate};
  static const DateQuestion delivery{.cell = Cells::delivery_date_cell,
                                     .words_col = Cells::delivery_date_words_col,
                                     .date = &Yamupe::delivery_date,
                                     .help = delivery_date_help,
                                     .back = Step::QuotationDate,
                                     .next = Step::PaymentDays};
  return step == Step::QuotationDate ? quotation : delivery;
}

Yamupe::Step Yamupe::date_question(Step step) {
  const DateQuestion& q = date_question_of(step);
  ask(q.cell, q.help);
  if (field_key == common::key::esc) return q.back;
  if (!cells.take_date_answer(q.cell, q.words_col, this->*q.date)) {
    cells.date_hint(q.cell.row, q.cell.col, q.words_col, 9);
    return step;
  }
  return q.next;
}

Yamupe::Step Yamupe::payment_days_question() {
  ask(Cells::payment_days_cell, " Condiciones de pago del proveedor.  0=contado, >0 credito nnn dias. ");
  // Leaves the supplier altogether and drops the header answers, whereas Esc on a date goes back
  // one question.
  if (field_key == common::key::esc) return next_supplier();
  if (!field_text.empty()) {
    payment_days = common::numeric_value(field_text);
    paint_cell(Cells::payment_days_cell, common::format_mask("###", payment_days));
    normal_colours();
  }
  return Step::Confirmation;
}

Yamupe::Step Yamupe::confirmation_question() {
  ask(Cells::confirmation_cell, " Conformidad de pedido. 1=telefónico  2=personal  3=otro. "_cp);
  if (field_key == common::key::esc) return Step::PaymentDays;
  // Enter alone keeps the value from show_header or from an earlier answer. The comparison is
  // between texts: "0" and "4" are both refused.
  const std::string code = field_text.empty() ? confirmation : field_text;
  if (code < "1" || code > "3") {
    show_invalid();
    return Step::Confirmation;
  }
  confirmation = code;
  paint_cell(Cells::confirmation_cell, confirmation);
  normal_colours();
  // The header is written here for the first time. Coming back with Esc from the supply code and
  // confirming again stores it once more and restarts the walk at slot 1; lines already priced
  // keep their old header copies until a price is typed for them again.
  store_header();
  slot = 1;
  return Step::Walk;
}

// Into the supplier record read afresh: what another program wrote there
// meanwhile stays.
void Yamupe::store_header() {
  rec::SupplierRecord supplier;
  get_record(rec::channel::suppliers, supplier_number, supplier);
  supplier.set(supplier.quotation_number, quotation_number);
  supplier.set(supplier.quotation_date, quotation_date);
  supplier.set(supplier.delivery_date, delivery_date);
  // Rounded before it is narrowed to the 16-bit field, as a bare cast would cut off the fraction:
  // 29.9 is stored as 30, not 29.
  supplier.set(supplier.payment_days, static_cast<std::int16_t>(std::lround(payment_days)));
  supplier.set(supplier.confirmation, confirmation);
  put_record(rec::channel::suppliers, supplier_number, supplier);
}

Yamupe::Step Yamupe::walk() {
  const long slots = kits::tender_lines_held(*this);
  rec::TenderLineRecord line;
  for (; slot <= slots; ++slot) {
    get_record(rec::channel::tender_lines, slot, line);
    if (line.get(line.requested_quantity) == 0) continue;
    show_line(line);
    return Step::Price;
  }
  return Step::EndPrompt;
}

void Yamupe::show_line(const rec::TenderLineRecord& line) {
  rec::SupplyRecord supply;
  get_record(rec::channel::catalogue, slot, supply);
  rec::InventoryRecord inventory;
  get_record(rec::channel::inventory, slot, inventory);
  price = kits::price_as_read(line.get(line.quoted_price, position));
  paint_cell(code_cell, supply.get(supply.supply_code));
  paint_cell(price_cell, common::format_mask("###,###.##", price));
  cells.show_line_cells(supply, inventory);
  normal_colours();
}

Yamupe::Step Yamupe::price_question() {
  ask(price_cell, " Costo que propone el proveedor.  F9 consulta cotización.  ESC regresar. "_cp);
  if (field_key == common::key::f9) {
    list_quoted_supplies();
    close_file(rec::channel::index);
    return Step::Price;
  }
  if (field_key == common::key::esc) return Step::SupplyCode;
  if (field_text.empty()) {  // the line keeps what it held
    ++slot;
    return Step::Walk;
  }
  price = common::numeric_value(field_text);
  if (!kits::price_in_range(price)) {
    show_invalid();
    return Step::Price;
  }
  paint_cell(price_cell, common::format_mask("###,###.##", price));
  normal_colours();
  store_price();
  ++slot;
  return Step::Walk;
}

// The price and the header copies at the position; the other positions
// and fields as read.
void Yamupe::store_price() {
  // The line is read again because only one position of it may change: for position 2, the prices
  // at 1, 3, 4 and 5 go back as they were read.
  rec::TenderLineRecord line;
  get_record(rec::channel::tender_lines, slot, line);
  line.set(line.quoted_price, position, price);
  line.set(line.line_quotation_number, position, quotation_number);
  line.set(line.line_quotation_date, position, quotation_date);
  line.set(line.line_delivery_date, position, delivery_date);
  line.set(line.line_payment_days, position, static_cast<std::int16_t>(std::lround(payment_days)));
  line.set(line.line_confirmation, position, confirmation);
  put_record(rec::channel::tender_lines, slot, line);
}

Yamupe::Step Yamupe::supply_code_question() {
  ask(code_cell, " Clave del insumo en concurso. F8 consulta insumo. F9 consulta cotización. "_cp);
  if (field_key == common::key::f8) {
    supply_search.search_by_name_at(15, 46);
    return Step::SupplyCode;
  }
  if (field_key == common::key::f9) {
    list_quoted_supplies();
    close_file(rec::channel::index);
    return Step::SupplyCode;
  }
  if (field_key == common::key::esc) return Step::Confirmation;
  if (!catalogue.check_and_locate(field_text)) {
    show_invalid();
    return Step::SupplyCode;
  }
  slot = static_cast<long>(catalogue.supply_slot);
  // A code outside group 1 has no tender line.
  double quantity = 0;
  rec::TenderLineRecord line;
  if (field_text[0] == '1' && slot <= kits::tender_lines_held(*this)) {
    get_record(rec::channel::tender_lines, slot, line);
    quantity = kits::quantity_as_read(line.get(line.requested_quantity));
  }
  if (quantity == 0) {
    blank_row_23_in_7_0();
    ring_bell();
    set_color_30_4();
    print_at(23, 2, "Este insumo no se solicitó... "_cp);
    (void)wait_key_text();
    blank_row_23_in_7_0();
    normal_colours();
    return Step::SupplyCode;
  }
  show_line(line);
  return Step::Price;
}

Yamupe::Step Yamupe::end_prompt() {
  blank_row_23_in_7_0();
  ring_bell();
  set_color_14_4();
  print_at(23, 2, end_of_walk);
  normal_colours();
  const std::string key = wait_key_text();
  if (key == common::key::f9) {
    list_quoted_supplies();
    return Step::EndPrompt;
  }
  if (key == common::key::esc) {
    slot = 1;
    return Step::Walk;
  }
  if (key == "S") {
    blank_row_23_in_7_0();
    return next_supplier();
  }
  return Step::EndPrompt;
}

}  // namespace entry
