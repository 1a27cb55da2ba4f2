#include "entry/dabuke.hpp"

#include "common/numbers.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;

namespace {
constexpr common::Cell count_cell{7, 14, 1, {14, 4}, common::whole_number_field};
constexpr common::Cell position_cell{9, 14, 1, {14, 4}, common::whole_number_field};
constexpr common::Cell supplier_cell{10, 14, 4, {14, 1}, common::whole_number_field};
constexpr common::Cell name_cell{10, 19, 40, {1, 7}};
}  // namespace

void Dabuke::run() {
  files.open_purchasing_files();
  supplier_search.index.index_ready = 0;
  paint_suppliers_screen();
  Step step = Step::Load;
  while (step != Step::Leave) {
    switch (step) {
      case Step::Load:
        step = load_step();
        break;
      case Step::Count:
        step = count_question();
        break;
      case Step::Position:
        step = position_question();
        break;
      case Step::Supplier:
        step = supplier_question();
        break;
      case Step::Leave:
        break;
    }
  }
  files.end_program();
}

void Dabuke::paint_suppliers_screen() {
  paint_standard_screen("Proveedores concurso");
  set_color_14_4();
  print_at(7, 2, "PROVEEDORES");
  paint_cell(count_cell);
  normal_colours();
  set_color_1_7();
  print_at(9, 2, "POSICION   ");
  print_at(10, 2, "PROVEEDOR  ");
  normal_colours();
}

// What the files hold wins over what was typed and not stored.
Dabuke::Step Dabuke::load_step() {
  supplier_limit = suppliers.read_supplier_limit();
  control.read_tender_control();
  working_count = control.supplier_count;
  for (const common::Cell& c : {count_cell, position_cell, supplier_cell, name_cell}) {
    paint_cell(c);
    normal_colours();
  }
  return Step::Count;
}

void Dabuke::show_count() {
  set_color_30_4();
  print_at(count_cell.row, count_cell.col, common::format_mask("#", working_count));
  normal_colours();
}

Dabuke::Step Dabuke::count_question() {
  show_count();
  ask_with_help(count_cell, " Indique el número de proveedores en concurso.  Máximo 5.  ESC=terminar. "_cp);
  normal_colours();
  if (field_key == common::key::f8) {
    supplier_search.start_supplier_search(supplier_limit, 7, 17);
    return Step::Load;
  }
  if (field_key == common::key::esc) return Step::Leave;
  if (field_text.empty()) return Step::Position;
  const double typed = common::numeric_value(field_text);
  if (typed < 1 || typed > rec::tender_positions) {
    show_invalid();
    return Step::Count;
  }
  working_count = static_cast<int>(typed);
  show_count();
  return Step::Position;
}

Dabuke::Step Dabuke::position_question() {
  box.ask_beside_box(position_cell, " Posición del proveedor.  En caso de empate toma el primero.  ESC=regresar. "_cp);
  if (field_key == common::key::esc) return Step::Load;
  // An empty answer or a function key is position 0.
  const double typed = common::numeric_value(field_text);
  if (!kits::TenderControl::position_in(typed, working_count)) {
    show_invalid();
    return Step::Position;
  }
  position = static_cast<int>(typed);
  paint_cell(position_cell, common::format_mask("#", position));
  normal_colours();
  return Step::Supplier;
}

Dabuke::Step Dabuke::supplier_question() {
  box.ask_beside_box(supplier_cell, " Número de proveedor en concurso. 0=baja. F8 para consultar. ESC=regresar. "_cp);
  if (field_key == common::key::f8) {
    supplier_search.start_supplier_search(supplier_limit, 10, 19);
    return Step::Supplier;
  }
  if (field_key == common::key::esc) return Step::Position;
  if (field_text.empty()) {
    show_invalid();
    return Step::Supplier;
  }
  // Four places of digits and "-": a whole number.
  const int typed = static_cast<int>(common::numeric_value(field_text));
  supplier_name = std::string(40, ' ');
  if (typed != 0) {
    if (!suppliers.read_chosen_supplier(typed, supplier_limit)) return Step::Supplier;
    supplier_name = suppliers.supplier.get(suppliers.supplier.name);
  }
  supplier_number = typed;
  paint_cell(supplier_cell, common::format_mask("####", supplier_number));
  normal_colours();
  paint_cell(name_cell);
  paint_cell(name_cell, supplier_name);
  normal_colours();
  store_supplier();
  return Step::Position;
}

// Only the position's supplier and the count go in: a position another
// clerk set meanwhile keeps its supplier.
void Dabuke::store_supplier() {
  // Both values go into one update, so the count is never stored without its supplier. position
  // must already have been accepted by position_question.
  control.update_tender_control([this](rec::TenderControlRecord& c) {
    c.set(c.tender_supplier, position, static_cast<std::int16_t>(supplier_number));
    c.set(c.tender_supplier_count, static_cast<std::int16_t>(working_count));
  });
}

}  // namespace entry
