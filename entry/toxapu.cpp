#include "entry/toxapu.hpp"

#include "common/numbers.hpp"
#include "kits/orders/order_header_cells.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;

namespace {
constexpr common::Cell folio_cell{7, 8, 6, {1, 7}, common::whole_number_field};
constexpr auto warning_box =
    "\n"
    " Si el nuevo folio es MAYOR al último folio registrado,\n"
    " usted brincará folios (dejará folios en blanco).\n"
    " Si el nuevo folio es MENOR al último folio registrado,\n"
    " usted destruirá folios previamente registrados."_cp;
}  // namespace

void Toxapu::run() {
  files.open_purchasing_files();
  last_folio_dialog();
  files.end_program();
}

void Toxapu::paint_folio_screen() {
  paint_standard_screen("Modificar folio");
  set_color_7();
}

void Toxapu::show_stored_folios() {
  control.read_tender_control();
  last_folio = control.record.get(control.record.last_folio);
  max_folios = control.record.get(control.record.max_folios);
  last_folio_text = kits::format_folio(last_folio);
  max_folios_text = kits::format_folio(max_folios);
  set_color_14_1();
  print_at(7, 55, "ULTIMO FOLIO    ");
  set_color_1_7();
  print_at(7, 72, last_folio_text);
  set_color_14_1();
  print_at(8, 55, "MAXIMO DE FOLIOS");
  set_color_1_7();
  print_at(8, 72, max_folios_text);

  set_color_14_4();
  print_at(7, 2, "FOLIO");
  paint_cell(folio_cell);

  set_color_14_4();
  draw_text_box(10, 10, 59, warning_box);
  set_color_30_1();
  print_at(11, 19, "CUIDADO!!!... USTED PUEDE DESTRUIR INFORMACION.");
  normal_colours();
}

void Toxapu::last_folio_dialog() {
  paint_folio_screen();
  for (;;) {
    show_stored_folios();
    ask_with_help(folio_cell, " Nuevo número de folio.  Si no desea modificar indique Enter."_cp);
    normal_colours();
    // F8, F9 and F10 on an empty field are Enter on it.
    if (field_key == common::key::esc || field_text.empty()) return;
    new_folio = common::numeric_value(field_text);
    // A limit that is not a number lets no folio through.
    if (!(new_folio >= 0 && new_folio <= max_folios)) {
      show_invalid();
      continue;
    }
    paint_cell(folio_cell, kits::format_folio(new_folio));
    normal_colours();
    ask_transmit();
    if (reply_key != "1") continue;
    store_last_folio();
    ring_bell();
    return;
  }
}

void Toxapu::store_last_folio() {
  // The cell takes six characters, and a float holds whole numbers up to 16,777,216 exactly, so
  // the folio is not rounded.
  control.update_tender_control(
      [this](rec::TenderControlRecord& c) { c.set(c.last_folio, static_cast<float>(new_folio)); });
}

}  // namespace entry
