#include "entry/file_enlargement.hpp"

#include <algorithm>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;

namespace {

constexpr auto supplier_header = "Aumentar proveedores"_cp;
constexpr auto order_header = "Aumentar ordenes compra"_cp;
constexpr auto supplier_help = " Nuevo número máximo de proveedores.  Enter no modifica. "_cp;
constexpr auto order_help = " Nuevo número máximo de ordenes de compra.  Enter no modifica. "_cp;

constexpr auto box_top = "┌───────────────────────────────────────────────────────────┐"_cp;
constexpr auto box_blank = "│                                                           │"_cp;
constexpr auto box_line_1 = "│ Verifique que se tenga el espacio disponible para el      │"_cp;
constexpr auto box_line_2 = "│ crecimiento del archivo !!!.                              │"_cp;
constexpr auto box_line_3 = "│ Se recomienda obtener un respaldo, como seguridad...      │"_cp;
constexpr auto box_line_4 = "│ Indique el nuevo tamaño del archivo.                      │"_cp;
constexpr auto box_bottom = "└───────────────────────────────────────────────────────────┘"_cp;

}  // namespace

const FileEnlargement::Table& FileEnlargement::table_of(EnlargedFile which) {
  // max_supplier_number is a 2-byte integer; max_folios a 4-byte real that
  // holds every 6-digit answer exactly.
  static const Table suppliers{supplier_header, false, 5, "#####", supplier_help, "###.#%", 70, 32767};
  static const Table orders{order_header, true, 6, "######", order_help, "ORDENES DE COMPRA: ###.#%", 2, 999999};
  return which == EnlargedFile::Suppliers ? suppliers : orders;
}

FileEnlargement::FileEnlargement(common::CommonRoutines& routines, EnlargedFile which)
    : r_(routines),
      which_(which),
      table_(table_of(which)),
      number_cell_{18, 10, table_.input_width, {15, 0}, common::whole_number_field} {}

void FileEnlargement::enlarge_dialog() {
  paint_enlarge_screen();
  read_current_maximum();
  show_maximum(current_maximum);
  if (!ask_new_maximum()) return;
  append_records();
  store_new_maximum();
  r_.ring_bell();
}

void FileEnlargement::paint_enlarge_screen() {
  r_.paint_standard_screen(table_.header_left_text, table_.short_year_header);
  r_.set_normal_text();

  r_.set_color_14_4();
  const std::string_view box[] = {box_top, box_blank, box_line_1, box_line_2, box_line_3, box_line_4, box_bottom};
  for (int i = 0; i < 7; ++i) r_.print_at(10 + i, 10, box[i]);
  r_.set_color_30_1();
  r_.print_at(11, 19, "CUIDADO!!!... ESTE PROCESO ES MUY DELICADO.");
  r_.set_color_7_0();
  r_.set_bright_text();

  r_.set_color_1_7();
  r_.print_at(18, 2, "NUMERO ");
  r_.paint_cell(number_cell_);
}

void FileEnlargement::read_current_maximum() {
  if (which_ == EnlargedFile::Suppliers) {
    rec::CompanyRecord company;
    r_.get_record(rec::channel::company, static_cast<long>(r_.shared.company_record_number), company);
    current_maximum = company.get(company.max_supplier_number);
  } else {
    rec::TenderControlRecord control;
    r_.get_record(rec::channel::tender_control, 1, control);
    current_maximum = static_cast<long>(control.get(control.max_folios));
  }
}

void FileEnlargement::show_maximum(long value) {
  r_.paint_cell(number_cell_, common::format_mask(table_.mask, static_cast<double>(value)));
}

// True when the user confirmed a new maximum.
bool FileEnlargement::ask_new_maximum() {
  for (;;) {
    r_.help_text = std::string(table_.help_text);
    r_.show_help_line();
    r_.ask_cell(number_cell_);
    if (r_.field_key == common::key::esc || r_.field_text.empty()) return false;
    const double value = common::numeric_value(r_.field_text);
    if (value < static_cast<double>(current_maximum) || value > static_cast<double>(table_.highest_maximum)) {
      r_.show_invalid();
      show_maximum(current_maximum);
      continue;
    }
    new_maximum = static_cast<long>(value);
    show_maximum(new_maximum);
    r_.ask_transmit();
    if (r_.reply_key == common::key::esc) continue;
    return r_.reply_key == "1";
  }
}

void FileEnlargement::append_records() {
  r_.set_color_14_4();
  const auto empty_list = rec::SupplierStatusRecord::empty();
  const auto empty_supplier = rec::SupplierRecord::empty();
  const auto empty_order = rec::PurchaseOrderRecord::empty();
  for (record_number = std::max(current_maximum + 1, 1L); record_number <= new_maximum; ++record_number) {
    r_.show_progress(23, table_.progress_col, table_.progress_mask, record_number, new_maximum);
    if (which_ == EnlargedFile::Suppliers) {
      r_.put_record(rec::channel::supplier_list, record_number, empty_list);
      r_.put_record(rec::channel::suppliers, record_number, empty_supplier);
    } else {
      r_.put_record(rec::channel::orders, record_number, empty_order);
    }
  }
}

// Read again just before writing, so only the maximum changes.
void FileEnlargement::store_new_maximum() {
  r_.set_color_7_0();
  r_.set_bright_text();
  if (which_ == EnlargedFile::Suppliers) {
    const long at = static_cast<long>(r_.shared.company_record_number);
    rec::CompanyRecord company;
    r_.get_record(rec::channel::company, at, company);
    company.set(company.max_supplier_number, static_cast<std::int16_t>(new_maximum));
    r_.put_record(rec::channel::company, at, company);
  } else {
    rec::TenderControlRecord control;
    r_.get_record(rec::channel::tender_control, 1, control);
    control.set(control.max_folios, static_cast<float>(new_maximum));
    r_.put_record(rec::channel::tender_control, 1, control);
  }
}

}  // namespace entry
