#include "entry/xebuma.hpp"

#include <algorithm>
#include <cmath>

#include "common/numbers.hpp"
#include "common/records/channels.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;

namespace {

using common::Cell;
constexpr common::Colour bright{15, 0};

// The cells of the screen, as they are painted and shown.
constexpr Cell key_cell{7, 25, 7, {14, 4}, common::whole_number_field};
constexpr Cell description_cell{9, 25, 45, bright};
constexpr Cell purchase_unit_cell{11, 25, 4, bright};
constexpr Cell purchase_price_cell{13, 25, 13, bright};
constexpr Cell analysis_unit_cell{15, 25, 4, bright};
constexpr Cell conversion_factor_cell{15, 57, 11, bright};
constexpr Cell analysis_price_cell{17, 25, 13, bright};
constexpr Cell date_cell{19, 25, 6, bright};
constexpr Cell date_words_cell{19, 33, 9, bright};
constexpr Cell delete_cell{7, 33, 1, bright, common::whole_number_field};

// The fields as they are asked: the prices and the factor take fewer
// characters than their cells show.
constexpr Cell description_field{9, 25, 45, bright, common::any_character_field};
constexpr Cell purchase_unit_field{11, 25, 4, bright, common::any_character_field};
constexpr Cell purchase_price_field{13, 25, 11, bright, common::decimal_field};
constexpr Cell analysis_unit_field{15, 25, 4, bright, common::any_character_field};
constexpr Cell conversion_factor_field{15, 57, 11, bright, common::decimal_field};
constexpr Cell date_field{19, 25, 6, bright, common::whole_number_field};

constexpr auto key_help = " Indique 1010000 para número autoasignado de categoría 101.  F8 para consulta"_cp;
constexpr auto delete_help = " Si indica 1, el insumo será borrado. Enter para modificar. ESC para regresar"_cp;
constexpr auto description_help = " Descripción del insumo.  Son 45 caracteres alfanuméricos."_cp;
constexpr auto purchase_unit_help = " Unidad en que se compra el insumo.  Unidad de control de inventarios."_cp;
constexpr auto purchase_price_help = " Precio al que se compra el producto.  Se actualiza a través de las compras."_cp;
constexpr auto analysis_unit_help = " Unidad en la que se analiza el insumo en las recetas."_cp;
constexpr auto conversion_factor_help = " Es el número de unidades de análisis que contiene la unidad de compra."_cp;
constexpr auto date_help = " Es la fecha de la última compra.  Se actualiza a través de las compras."_cp;

constexpr int last_field_prompt = 6;

// The record's values as the screen shows them and the prompts ask them:
// the cell that shows one, the field that asks it (none for the analysis
// price), its help, and the value, a text or a number with its mask. The
// prompts ask the first five and the date, in this order.
struct Value {
  const Cell& cell;
  const Cell* field;
  std::string_view help;
  std::string Xebuma::*text = nullptr;
  double Xebuma::*number = nullptr;
  std::string_view mask = {};
};
const Value values[] = {
    {.cell = description_cell,
     .field = &description_field,
     .help = description_help,
     .text = &Xebuma::edit_description},
    {.cell = purchase_unit_cell,
     .field = &purchase_unit_field,
     .help = purchase_unit_help,
     .text = &Xebuma::edit_purchase_unit},
    {.cell = purchase_price_cell,
     .field = &purchase_price_field,
     .help = purchase_price_help,
     .number = &Xebuma::edit_purchase_price,
     .mask = "##,###,###.##"},
    {.cell = analysis_unit_cell,
     .field = &analysis_unit_field,
     .help = analysis_unit_help,
     .text = &Xebuma::edit_analysis_unit},
    {.cell = conversion_factor_cell,
     .field = &conversion_factor_field,
     .help = conversion_factor_help,
     .number = &Xebuma::edit_conversion_factor,
     .mask = "#######.###"},
    {.cell = analysis_price_cell,
     .field = nullptr,
     .help = {},
     .number = &Xebuma::edit_analysis_price,
     .mask = " ###,###.####"},
    {.cell = date_cell, .field = &date_field, .help = date_help, .text = &Xebuma::edit_purchase_date},
};
enum ValueAt { description, purchase_unit, purchase_price, analysis_unit, conversion_factor, analysis_price, date };

// Every value fills its whole cell, so a shorter one leaves nothing of the
// one before.
void show(Xebuma& x, ValueAt at) {
  const Value& v = values[at];
  x.paint_cell(v.cell, v.text ? x.*v.text : common::format_mask(v.mask, x.*v.number));
}

}  // namespace

void Xebuma::run() {
  supply_index.index_ready = 0;
  catalogue.open_supplies_file();
  paint_supply_screen();
  // One record a pass; every way out of a record comes back here.
  for (;;) {
    reset_edit_values();
    if (!maintain_supplies()) break;
    maintain_record();
    blank_supply_fields();
  }
  files.end_program();
}

void Xebuma::paint_supply_screen() {
  paint_standard_screen("Alta de insumos");
  set_color_7();
  set_color_14_1();
  print_at(7, 2, "CLAVE DEL INSUMO      ");
  set_color_1_7();
  print_at(9, 2, "DESCRIPCION           ");
  print_at(11, 2, "UNIDAD DE COMPRA      ");
  print_at(13, 2, "PRECIO DE COMPRA      ");
  print_at(15, 2, "UNIDAD DE ANALISIS    ");
  print_at(15, 44, "CONVERSION  ");
  print_at(17, 2, "PRECIO DE ANALISIS    ");
  print_at(17, 44, "pa=pc/fc");
  print_at(19, 2, "FECHA DE VIGENCIA     ");
  normal_colours();
  blank_supply_fields();
}

// ---- The cells ----

void Xebuma::blank_supply_fields() {
  set_color_15();
  blank_supply_key_cell();
  blank_supply_description_cell();
  blank_purchase_unit_cell();
  blank_purchase_price_cell();
  blank_analysis_unit_cell();
  blank_conversion_factor_cell();
  blank_analysis_price_cell();
  blank_supply_date_cell();
}

void Xebuma::blank_supply_key_cell() {
  paint_cell(key_cell);
  normal_colours();
}
void Xebuma::blank_supply_description_cell() { paint_cell(description_cell); }
void Xebuma::blank_purchase_unit_cell() { paint_cell(purchase_unit_cell); }
void Xebuma::blank_purchase_price_cell() { paint_cell(purchase_price_cell); }
void Xebuma::blank_analysis_unit_cell() { paint_cell(analysis_unit_cell); }
void Xebuma::blank_conversion_factor_cell() { paint_cell(conversion_factor_cell); }
void Xebuma::blank_analysis_price_cell() { paint_cell(analysis_price_cell); }

void Xebuma::blank_supply_date_cell() {
  paint_cell(date_cell, "aammdd");
  set_color_7();
  print_at(19, 31, common::repeat("░"_cp, 16));
  set_color_15();
}

void Xebuma::show_supply_record() {
  const rec::SupplyRecord& s = catalogue.supply;
  edit_description = s.get(s.description);
  edit_purchase_unit = s.get(s.purchase_unit);
  edit_purchase_price = s.get(s.purchase_price);
  edit_analysis_unit = s.get(s.analysis_unit);
  edit_conversion_factor = s.get(s.conversion_factor);
  edit_analysis_price = s.get(s.analysis_price);
  edit_purchase_date = s.get(s.last_purchase_date);
  print_supply_description();
  print_purchase_unit();
  print_purchase_price();
  print_analysis_unit();
  print_conversion_factor();
  print_analysis_price();
  print_supply_date();
  print_supply_date_words();
}

void Xebuma::print_supply_key() {
  paint_cell(key_cell, supply_key);
  normal_colours();
}
void Xebuma::print_supply_description() { show(*this, description); }
void Xebuma::print_purchase_unit() { show(*this, purchase_unit); }
void Xebuma::print_purchase_price() { show(*this, purchase_price); }
void Xebuma::print_analysis_unit() { show(*this, analysis_unit); }
void Xebuma::print_conversion_factor() { show(*this, conversion_factor); }
void Xebuma::print_analysis_price() { show(*this, analysis_price); }
void Xebuma::print_supply_date() { show(*this, date); }

// "dd-Mmm-yy" from the date's own digits; blanks for a date that is not valid.
void Xebuma::print_supply_date_words() {
  date_text = edit_purchase_date;
  paint_cell(date_words_cell, date_in_words());
}

// ---- The key prompt ----

void Xebuma::reset_edit_values() {
  edit_description = std::string(45, ' ');
  edit_purchase_unit = std::string(4, ' ');
  edit_purchase_price = 0;
  edit_analysis_unit = std::string(4, ' ');
  edit_conversion_factor = 1;
  edit_analysis_price = 0;
  edit_purchase_date = std::string(rec::SupplyRecord::no_purchase_date);
}

bool Xebuma::maintain_supplies() {
  for (;;) {
    ask_with_help(key_cell, key_help);
    supply_key = field_text;
    normal_colours();
    if (field_key == common::key::f8) {
      supply_search.search_by_name_at(9, 25);
      continue;
    }
    if (field_key == common::key::esc) return false;
    if (common::mid(supply_key, 4, 4) == "0000" && !assign_first_free_code()) continue;
    print_supply_key();
    catalogue.code_to_check = supply_key;
    catalogue.check_supply_code();
    if (entry_error == 1) {
      show_invalid();
      blank_supply_key_cell();
      continue;
    }
    catalogue.code_to_locate = supply_key;
    catalogue.find_supply_slot();
    // The catalogue system makes a record for every slot; a code the
    // dimensions allow past the records the file holds would have this
    // program write the file out to it.
    if (slot() > catalogue.records_in_catalogue()) {
      show_invalid();
      blank_supply_key_cell();
      continue;
    }
    title_record_flag = common::mid(supply_key, 4, 4) == "0001" ? 1 : 0;
    return true;
  }
}

// The first free record of the key's subgroup, in slot order over its
// group, gives the key its code.
bool Xebuma::assign_first_free_code() {
  long first = 0, last = 0;
  if (!catalogue.group_slots(supply_key[0], first, last)) {
    show_invalid();
    return false;
  }
  const long present = catalogue.records_in_catalogue();
  const std::string subgroup = common::mid(supply_key, 1, 3);
  for (long n = first; n <= std::min(last, present); ++n) {
    const bool free = catalogue.read_supply_slot(n, present);
    const std::string code = catalogue.supply.get(catalogue.supply.supply_code);
    if (free && common::mid(code, 1, 3) == subgroup) {
      supply_key = code;
      return true;
    }
  }
  show_no_space();
  return false;
}

// ---- A located record ----

long Xebuma::slot() const { return std::lround(catalogue.supply_slot); }

void Xebuma::maintain_record() {
  adding_supply = entry_error == 1;
  if (entry_error == 1) {
    edit_analysis_price = 0;
    edit_supply_fields();
    return;
  }
  if (title_record_flag == 1) {
    edit_description = catalogue.supply.get(catalogue.supply.description);
    print_supply_description();
  } else {
    show_supply_record();
  }
  ask_delete_question(delete_cell, delete_help);
  if (field_key == common::key::esc) return;
  if (field_text == "1") {
    delete_supply();
    return;
  }
  edit_supply_fields();
}

void Xebuma::delete_supply() {
  catalogue.supply.clear_to_free();
  put_record(rec::channel::catalogue, slot(), catalogue.supply);
  supply_index.index_ready = 0;
  ring_bell();
}

// The prompts in order; Esc goes back one, from the description out of the
// record; after the last (the description of a title) the transmit question.
void Xebuma::edit_supply_fields() {
  const int last = title_record_flag == 1 ? 1 : last_field_prompt;
  int prompt = 1;
  while (prompt >= 1) {
    if (prompt > last) {
      const Transmit reply = ask_transmit_reply();
      if (reply == Transmit::back) {
        prompt = last;
        continue;
      }
      if (reply == Transmit::save) save_supply();
      return;
    }
    const Answer answer = ask_supply_field(prompt);
    if (answer == Answer::next) ++prompt;
    else if (answer == Answer::back) --prompt;
  }
}

// Enter (and F8 to F10, which end a field as Enter does) keeps the value
// when nothing is typed; a typed text replaces it.
Xebuma::Answer Xebuma::ask_supply_field(int prompt) {
  if (prompt == last_field_prompt) return ask_supply_date();
  const auto at = static_cast<ValueAt>(prompt - 1);
  const Value& v = values[at];
  ask_with_help(*v.field, v.help);
  if (field_key == common::key::esc) return Answer::back;
  if (!field_text.empty()) {
    if (v.text) this->*v.text = field_text;
    else this->*v.number = common::numeric_value(field_text);
    show(*this, at);
  }
  if (at == conversion_factor) {
    // A factor of 0 divides as 1, and is kept as 0.
    edit_analysis_price = edit_purchase_price / (edit_conversion_factor == 0 ? 1.0 : edit_conversion_factor);
    print_analysis_price();
  }
  return Answer::next;
}

Xebuma::Answer Xebuma::ask_supply_date() {
  ask_with_help(date_field, date_help);
  if (field_key == common::key::esc) return Answer::back;
  if (!field_text.empty()) {
    edit_purchase_date = field_text;
  } else if (edit_purchase_date == rec::SupplyRecord::no_purchase_date) {
    // Never bought: today, which becomes the working date of the run too.
    edit_purchase_date = common::aammdd(today());
    shared.work_date = edit_purchase_date;
  }
  date_text = edit_purchase_date;
  validate_date();
  if (entry_error == 1) {
    show_invalid();
    blank_supply_date_cell();
    return Answer::again;
  }
  print_supply_date();
  print_supply_date_words();
  return Answer::next;
}

Xebuma::Transmit Xebuma::ask_transmit_reply() {
  for (;;) {
    ask_transmit();
    if (reply_key == common::key::esc) return Transmit::back;
    if (reply_key == "C") return Transmit::drop;
    if (reply_key == "1") return Transmit::save;
    show_invalid();
  }
}

// Into the record as it was read: the bytes this program does not edit
// (the reserved values) stay as they were.
void Xebuma::save_supply() {
  if (title_record_flag == 1) {
    const std::string description = edit_description;
    reset_edit_values();
    edit_description = description;
  }
  // Another clerk may have added a supply under the same free code
  // meanwhile ("0000" hands both the same one): the slot is read again
  // under a hold and an add is written only while it is still free.
  const common::RecordHold hold{*this, rec::channel::catalogue, slot()};
  if (adding_supply && !slot_still_free()) {
    show_already_exists();
    return;
  }
  rec::SupplyRecord& s = catalogue.supply;
  s.set(s.supply_code, supply_key);
  s.set(s.status, 0);
  s.set(s.description, edit_description);
  s.set(s.purchase_unit, edit_purchase_unit);
  s.set(s.purchase_price, edit_purchase_price);
  s.set(s.analysis_unit, edit_analysis_unit);
  s.set(s.analysis_price, edit_analysis_price);
  s.set(s.last_purchase_date, edit_purchase_date);
  s.set(s.conversion_factor, edit_conversion_factor);
  put_record(rec::channel::catalogue, slot(), s);
  supply_index.index_ready = 0;
  ring_bell();
}

bool Xebuma::slot_still_free() {
  rec::SupplyRecord now;
  get_record(rec::channel::catalogue, slot(), now);
  return kits::SuppliesCatalogue::is_free_slot(now, slot(), catalogue.records_in_catalogue());
}

}  // namespace entry
