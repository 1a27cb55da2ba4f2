#include "entry/tamezu.hpp"

#include "common/numbers.hpp"
#include "common/records/sibling.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;

namespace {
constexpr common::Cell start_cell{7, 13, 1, {14, 4}, common::any_character_field};
constexpr common::Cell confirm_cell{23, 75, 1, {14, 4}, common::any_character_field};
constexpr common::Cell reference_cell{9, 13, 6, {1, 7}, common::any_character_field};
constexpr common::Cell date_cell{10, 13, 6, {1, 7}, common::whole_number_field};
// The table starts at column 4 and its first bars fall on columns 4, 12 and 22, so the code fills
// columns 5 to 11 and the quantity 13 to 21.
constexpr common::Cell supply_cell{15, 5, 7, {14, 1}, common::whole_number_field};
constexpr common::Cell quantity_cell{15, 13, 9, {14, 1}, common::decimal_field};
constexpr int date_words_col = 20;

constexpr auto table_head = "│INSUMO │CANTIDAD │UNID│   COSTO  │ FECHA│          DESCRIPCION           │"_cp;
constexpr auto clearing_mask = "BORRANDO CANTIDADES DE ORDEN DE COMPRA ANTERIOR ###.##%";
}  // namespace

void Tamezu::run() {
  files.open_purchasing_files();
  catalogue.open_supplies_file();
  supply_index.index_ready = 0;
  paint_request_screen();
  repaint_cells();
  Step step = Step::Start;
  while (step != Step::Leave) {
    switch (step) {
      case Step::Start:
        step = start_question();
        break;
      case Step::Confirm:
        step = confirmation();
        break;
      case Step::Reference:
        step = reference_question();
        break;
      case Step::Date:
        step = date_question();
        break;
      case Step::Supply:
        step = supply_question();
        break;
      case Step::Quantity:
        step = quantity_question();
        break;
      case Step::Leave:
        break;
    }
  }
  files.end_program();
}

void Tamezu::ask(const common::Cell& cell, std::string_view help) {
  ask_with_help(cell, help);
  normal_colours();
}

void Tamezu::paint_request_screen() {
  paint_standard_screen("Orden de compra");
  set_color_14_4();
  print_at(7, 2, "INICIAR   ");
  set_color_14_1();
  print_at(9, 2, "CONCURSO  ");
  print_at(10, 2, "FECHA     ");
  set_color_14_4();
  draw_table_box(12, 4, table_head, 1);
  normal_colours();
}

void Tamezu::paint_date_cell() { cells.date_hint(date_cell.row, date_cell.col, date_words_col, 11); }

void Tamezu::blank_supply_line() {
  paint_cell(supply_cell);
  paint_cell(quantity_cell);
  normal_colours();
  cells.blank_line_cells();
}

void Tamezu::repaint_cells() {
  paint_cell(start_cell);
  normal_colours();
  cells.blank_order_quotation_cell();
  paint_date_cell();
  blank_supply_line();
}

void Tamezu::show_stored_request() {
  paint_cell(reference_cell, tender_reference);
  if (tender_date != "      ") {
    set_color_1_7();
    print_at(date_cell.row, date_cell.col, tender_date);
  }
  normal_colours();
}

Tamezu::Step Tamezu::start_question() {
  // Read again at each visit, so a reference typed but left with ESC before a valid date is
  // dropped in favour of the stored one.
  control.read_tender_control();
  tender_reference = control.record.get(control.record.tender_number);
  tender_date = control.record.get(control.record.tender_date);
  ask(start_cell, " Iniciar orden de compra ?. 1=SI Enter=NO. Borra orden de compra capturada. ");
  if (field_key == common::key::esc) return Step::Leave;
  if (field_text.empty()) {
    show_stored_request();
    return Step::Reference;
  }
  if (field_text == "1") return Step::Confirm;
  return Step::Reference;
}

Tamezu::Step Tamezu::confirmation() {
  ask(confirm_cell, " Usted borrará el concurso actual.  Desea Hacerlo ?.  1=SI  Enter=NO. "_cp);
  if (field_key == common::key::esc || field_text.empty()) {
    repaint_cells();
    return Step::Start;
  }
  if (field_text == "1") {
    clear_previous_request();
    show_stored_request();
  }
  return Step::Reference;
}

// Only the quantities and the lines' copies of the reference and date: the
// prices and quotation copies stay, and count nowhere until the supply is
// requested again.
void Tamezu::clear_previous_request() {
  blank_row_23();
  set_color_14_4();
  const long slots = kits::tender_lines_held(*this);
  rec::TenderLineRecord line;
  for (long slot = 1; slot <= slots; ++slot) {
    show_progress(23, 2, clearing_mask, slot, slots);
    get_record(rec::channel::tender_lines, slot, line);
    line.set(line.tender_number, "");
    line.set(line.tender_date, "");
    line.set(line.requested_quantity, 0);
    put_record(rec::channel::tender_lines, slot, line);
  }
  normal_colours();
}

Tamezu::Step Tamezu::reference_question() {
  ask(reference_cell, " Referencia del concurso.  ESC para regresar. ");
  if (field_key == common::key::esc) {
    repaint_cells();
    return Step::Start;
  }
  if (!field_text.empty()) {
    tender_reference = field_text;
    paint_cell(reference_cell, tender_reference);
    normal_colours();
  }
  return Step::Date;
}

Tamezu::Step Tamezu::date_question() {
  ask(date_cell, " Fecha de concurso.  aa=año  mm=mes  dd=dia. "_cp);
  if (field_key == common::key::esc) return Step::Reference;
  if (!cells.take_date_answer(date_cell, date_words_col, tender_date)) {
    paint_date_cell();
    return Step::Date;
  }
  store_reference_and_date();
  return Step::Supply;
}

void Tamezu::store_reference_and_date() {
  // The change runs on the record as it is read for the update, not on the copy from
  // start_question, so fields other than these two keep what the file holds.
  control.update_tender_control([this](rec::TenderControlRecord& c) {
    c.set(c.tender_number, tender_reference);
    c.set(c.tender_date, tender_date);
  });
}

Tamezu::Step Tamezu::supply_question() {
  ask(supply_cell, " Insumo a concursar. F8 consulta insumo. F9 consulta orden. F10 alta insumo. ");
  if (field_key == common::key::f8) {
    supply_search.search_by_name_at(15, 46);
    return Step::Supply;
  }
  if (field_key == common::key::f9) {
    list_requested_supplies();
    close_file(rec::channel::index);
    return Step::Supply;
  }
  if (field_key == common::key::f10) {
    run_supplies_maintenance();
    return Step::Supply;
  }
  if (field_key == common::key::esc) return Step::Date;
  supply_code = field_text;
  if (common::mid(supply_code, 4, 4) == "0001") {
    show_invalid();
    return Step::Supply;
  }
  catalogue.code_to_check = supply_code;
  catalogue.check_supply_code();
  // Only group 1 takes part in a tender.
  if (entry_error != 0 || supply_code[0] != '1') {
    show_invalid();
    return Step::Supply;
  }
  catalogue.code_to_locate = supply_code;
  catalogue.find_supply_slot();
  supply_slot = static_cast<long>(catalogue.supply_slot);
  // A code the dimensions allow but the tender-line file has no line for:
  // its quantity would be written far past the file's end.
  if (supply_slot > kits::tender_lines_held(*this)) {
    show_invalid();
    return Step::Supply;
  }
  show_supply_line();
  return Step::Quantity;
}

void Tamezu::show_supply_line() {
  rec::TenderLineRecord line;
  get_record(rec::channel::tender_lines, supply_slot, line);
  quantity = kits::quantity_as_read(line.get(line.requested_quantity));
  rec::InventoryRecord inventory;
  get_record(rec::channel::inventory, supply_slot, inventory);
  paint_cell(quantity_cell, common::format_mask("######.##", quantity));
  cells.show_line_cells(catalogue.supply, inventory);
  normal_colours();
}

Tamezu::Step Tamezu::quantity_question() {
  ask(quantity_cell, " Cantidad solicitada. Máximo 999999.99. "_cp);
  if (field_key == common::key::esc) return Step::Supply;
  quantity = common::numeric_value(field_text);
  if (!kits::quantity_in_range(quantity)) {
    show_invalid();
    return Step::Quantity;
  }
  paint_cell(quantity_cell, common::format_mask("######.##", quantity));
  normal_colours();
  store_quantity();
  return Step::Supply;
}

// A quantity of 0 takes the supply out of the request.
void Tamezu::store_quantity() {
  rec::TenderLineRecord line;
  get_record(rec::channel::tender_lines, supply_slot, line);
  line.set(line.tender_number, tender_reference);
  line.set(line.tender_date, tender_date);
  line.set(line.requested_quantity, quantity);
  put_record(rec::channel::tender_lines, supply_slot, line);
}

void Tamezu::run_supplies_maintenance() {
  // Saved before the child takes the screen and put back on both outcomes; after a refusal the
  // catalogue and index stay as they were.
  save_screen(no_retrace_flag_, screen_buffer);
  const int refused = run_child("\\KALUNE\\GOMEXI");
  restore_screen(no_retrace_flag_, screen_buffer);
  if (refused != 0) {
    show_not_found();
    return;
  }
  // The child may have changed any supply: nothing read before it is shown
  // again, the catalogue is opened afresh and the name index rebuilt at the
  // next search.
  close_file(rec::channel::catalogue);
  catalogue.open_supplies_file();
  supply_index.index_ready = 0;
  blank_supply_line();
}

}  // namespace entry
