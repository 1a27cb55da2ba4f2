#include "entry/rugaxe.hpp"

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;

namespace {
constexpr common::Cell folio_cell{7, 13, 6, {14, 4}, common::whole_number_field};
constexpr common::Cell delete_answer_cell{7, 20, 1, {15, 0}, common::whole_number_field};
constexpr auto shade = "░"_cp;
constexpr common::Colour delete_cell_colour{14, 4};
}  // namespace

// Esc at the folio is the one answer that ends the loop; a refused folio, a cancelled deletion and
// a completed one all return true and start another round. end_program does not return.
void Rugaxe::delete_order_main() {
  files.open_purchasing_files();
  paint_delete_screen();
  // Every way out of a folio comes back here, to freshly blanked cells.
  do blank_delete_cells();
  while (delete_order_dialog());
  files.end_program();
}

void Rugaxe::paint_delete_screen() {
  paint_standard_screen("Baja de folios");
  set_color_7();
  struct Label {
    int row, col;
    const char* text;
  };
  set_color_14_4();
  print_at(7, 2, "FOLIO     ");
  set_color_14_1();
  for (const Label& l :
       {Label{9, 2, "COTIZACION"}, Label{9, 27, "FECHA COT"}, Label{9, 53, "FECHA ENT"}, Label{10, 2, "COND PAGO "},
        Label{10, 27, "CONF PED "}, Label{12, 2, "CONCURSO  "}, Label{12, 27, "FECHA    "}, Label{12, 53, "IMPORTE  "}})
    print_at(l.row, l.col, l.text);
  normal_colours();
  normal_colours();
}

void Rugaxe::blank_delete_cells() {
  normal_colours();
  blank_delete_folio_cell();
  cells.blank_order_quotation_cell();
  cells.blank_order_quotation_date_cell();
  cells.blank_order_delivery_date_cell();
  cells.blank_order_payment_terms_cell();
  cells.blank_order_confirmation_cell();
  blank_delete_tender_number_cell();
  blank_delete_tender_date_cell();
  blank_delete_amount_cell();
}

void Rugaxe::blank_delete_folio_cell() {
  cells.blank_cell(7, 13, 6, delete_cell_colour);
  set_color_7();
  print_at(7, 20, common::repeat(shade, 58));
  normal_colours();
}

void Rugaxe::blank_delete_tender_number_cell() { cells.blank_cell(12, 13, 6, delete_cell_colour); }
void Rugaxe::blank_delete_tender_date_cell() { cells.blank_cell(12, 37, 6, delete_cell_colour); }
void Rugaxe::blank_delete_amount_cell() { cells.blank_cell(12, 63, 13, delete_cell_colour); }

bool Rugaxe::delete_order_dialog() {
  control.read_tender_control();
  last_folio = control.record.get(control.record.last_folio);
  max_folios = control.record.get(control.record.max_folios);
  supplier_limit = suppliers.read_supplier_limit();

  ask_with_help(folio_cell, " Número de folio.  ESC=terminar. "_cp);
  normal_colours();
  if (field_key == common::key::esc) return false;
  folio_number = common::numeric_value(field_text);
  // Past the order file's size as well as past the last folio: the records
  // it holds bound it too, whatever a damaged limit says.
  if (folio_number < 1 || folio_number > last_folio || folio_number > max_folios ||
      folio_number > static_cast<double>(records_in_file(rec::channel::orders))) {
    show_invalid();
    return true;
  }
  get_record(rec::channel::orders, static_cast<long>(folio_number), order);
  if (order.get(order.status) == 255) {
    show_not_found();
    return true;
  }
  folio_text = kits::format_folio(folio_number);
  set_color_14_4();
  print_at(7, 13, folio_text);
  normal_colours();
  show_order();

  ask_delete_question(delete_answer_cell, " Si indica 1, el registro será borrado.  ESC=regresar"_cp);
  if (field_key == common::key::esc || field_text != "1") return true;
  put_record(rec::channel::orders, static_cast<long>(folio_number), rec::PurchaseOrderRecord::empty());
  ring_bell();
  return true;
}

void Rugaxe::show_order() {
  supplier_number = order.get(order.supplier_number);
  supplier_name = std::string(40, ' ');
  // A number out of range shows as 0; a free one keeps its number.
  if (!kits::TenderSuppliers::number_in_range(supplier_number, supplier_limit)) {
    supplier_number = 0;
  } else if (suppliers.listed(supplier_number)) {
    suppliers.read_supplier(supplier_number);
    supplier_name = suppliers.supplier.get(suppliers.supplier.name);
  }
  order_total = to_cents(to_cents(order.get(order.subtotal)) + to_cents(order.get(order.iva_amount)));

  set_color_14_1();
  print_at(7, 32, common::format_mask("####", supplier_number));
  normal_colours();
  struct Shown {
    int row, col;
    std::string text;
  };
  const Shown shown[] = {
      {7, 37, supplier_name},
      {9, 13, order.get(order.quotation_number)},
      {9, 37, order.get(order.quotation_date)},
      {9, 63, order.get(order.delivery_date)},
      {10, 13, common::format_mask("###", order.get(order.payment_days))},
      {10, 37, order.get(order.confirmation)},
  };
  for (const Shown& s : shown) {
    set_color_1_7();
    print_at(s.row, s.col, s.text);
    normal_colours();
  }
  set_color_30_4();
  print_at(12, 13, order.get(order.tender_number));
  normal_colours();
  set_color_14_4();
  print_at(12, 37, order.get(order.tender_date));
  normal_colours();
  set_color_14_4();
  print_at(12, 63, common::format_mask("##,###,###.##", order_total));
  normal_colours();
}

}  // namespace entry
