#include "entry/wubena.hpp"

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "kits/files/company_file.hpp"

namespace entry {

namespace {
constexpr common::Cell rate_cell{7, 18, 11, {15, 0}, common::decimal_field};
constexpr double highest_rate = 999999.9999;
}  // namespace

void Wubena::run() {
  paint_exchange_rate_screen();
  // Closes nothing it did not open, then hands back to the menu.
  files.end_program();
}

void Wubena::paint_exchange_rate_screen() {
  paint_standard_screen("Tipo de cambio");
  set_color_7();
  set_color_1_7();
  print_at(7, 2, "TIPO DE CAMBIO ");
  normal_colours();
  blank_exchange_rate_cell();
  exchange_rate_dialog();
}

void Wubena::blank_exchange_rate_cell() { print_at(7, 18, std::string(13, ' ')); }

void Wubena::show_rate() {
  set_color(15, 0);
  print_at(7, 18, common::format_mask(" ###,###.####", exchange_rate));
}

void Wubena::exchange_rate_dialog() {
  exchange_rate = kits::CompanyFile{*this}.read_company_record().get(rec::CompanyRecord::exchange_rate);
  show_rate();
  for (;;) {
    ask_with_help(rate_cell, " Tipo de cambio peso/dolar.  ESC para regresar. ");
    if (field_key == common::key::esc) return;
    // F8, F9 and F10 on an empty field are Enter on it: the rate stays.
    if (!field_text.empty()) {
      const double typed = common::numeric_value(field_text);
      if (typed > highest_rate) {
        show_invalid();
        show_rate();  // the rate that "1" would write
        continue;
      }
      exchange_rate = typed;
      show_rate();
    }
    ask_transmit();
    if (reply_key != "1") continue;
    store_exchange_rate();
    ring_bell();
    return;
  }
}

// The company record also holds the supplier count and supplier_limit,
// which the supplier maintenance and the enlargement change under the
// record's hold: the rate goes into the record read afresh under that hold.
void Wubena::store_exchange_rate() {
  kits::CompanyFile{*this}.update_company_record(
      [this](rec::CompanyRecord& c) { c.set(c.exchange_rate, exchange_rate); });
}

}  // namespace entry
