#include "entry/file_enlargement.hpp"

#include <algorithm>
#include <cmath>

#include "common/numbers.hpp"
#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "kits/files/company_file.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;

namespace {

// A maximum beyond this names no record any order file holds (2^31 - 1
// records of 128 bytes make 256 GiB).
constexpr double highest_record_number = 2147483647.0;

constexpr auto supplier_header = "Aumentar proveedores"_cp;
constexpr auto order_header = "Aumentar ordenes compra"_cp;
constexpr auto supplier_help = " Nuevo número máximo de proveedores.  Enter no modifica. "_cp;
constexpr auto order_help = " Nuevo número máximo de ordenes de compra.  Enter no modifica. "_cp;

constexpr auto warning_box =
    "\n"
    " Verifique que se tenga el espacio disponible para el\n"
    " crecimiento del archivo !!!.\n"
    " Se recomienda obtener un respaldo, como seguridad...\n"
    " Indique el nuevo tamaño del archivo."_cp;

}  // namespace

const FileEnlargement::Table& FileEnlargement::table_of(EnlargedFile which) {
  // max_supplier_number is a 2-byte integer; max_folios a 4-byte real that
  // holds every 6-digit answer exactly.
  static const Table suppliers{.header_left_text = supplier_header,
                               .short_year_header = false,
                               .input_width = 5,
                               .mask = "#####",
                               .help_text = supplier_help,
                               .progress_mask = "###.#%",
                               .progress_col = 70,
                               .highest_maximum = 32767};
  static const Table orders{.header_left_text = order_header,
                            .short_year_header = true,
                            .input_width = 6,
                            .mask = "######",
                            .help_text = order_help,
                            .progress_mask = "ORDENES DE COMPRA: ###.#%",
                            .progress_col = 2,
                            .highest_maximum = rec::TenderControlRecord::highest_folio};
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
  for (;;) {
    if (!ask_new_maximum()) return;
    if (enlarge_under_hold()) break;
    // Another copy raised the maximum past the answer meanwhile: the user
    // sees the maximum in force and answers again (nothing is held now).
    r_.show_invalid();
    show_maximum(current_maximum);
  }
  r_.ring_bell();
}

// The record of the maximum is held from its second reading, through the
// appending, to the writing of the new maximum, so two copies enlarging at
// once can neither append over each other nor store a smaller maximum over
// a larger one. False, with nothing written, when the maximum read again
// is already above the new one.
bool FileEnlargement::enlarge_under_hold() {
  const bool suppliers = which_ == EnlargedFile::Suppliers;
  const common::RecordHold hold{r_, suppliers ? rec::channel::company : rec::channel::tender_control,
                                suppliers ? static_cast<long>(r_.shared.company_record_number) : 1};
  read_current_maximum();
  if (new_maximum < current_maximum) return false;
  append_records();
  store_new_maximum();
  return true;
}

void FileEnlargement::paint_enlarge_screen() {
  r_.paint_standard_screen(table_.header_left_text, table_.short_year_header);
  r_.set_normal_text();

  r_.set_color_14_4();
  r_.draw_text_box(10, 10, 59, warning_box);
  r_.set_color_30_1();
  r_.print_at(11, 19, "CUIDADO!!!... ESTE PROCESO ES MUY DELICADO.");
  r_.normal_colours();

  r_.set_color_1_7();
  r_.print_at(18, 2, "NUMERO ");
  r_.paint_cell(number_cell_);
}

void FileEnlargement::read_current_maximum() {
  if (which_ == EnlargedFile::Suppliers) {
    current_maximum = kits::CompanyFile{r_}.read_supplier_limit();
  } else {
    // Without the control record a maximum of 0 would append over the
    // registered orders from folio 1.
    rec::TenderControlRecord control;
    r_.get_required_record(rec::channel::tender_control, 1, control);
    // A 4-byte real of the file: one that is no number, or too large for
    // any record number, cannot be enlarged from.
    const double stored = control.get(control.max_folios);
    if (!(std::fabs(stored) <= highest_record_number)) r_.report_damaged_record(rec::channel::tender_control, 1);
    current_maximum = static_cast<long>(stored);
  }
}

void FileEnlargement::show_maximum(long value) {
  r_.paint_cell(number_cell_, common::format_mask(table_.mask, static_cast<double>(value)));
}

// True when the user confirmed a new maximum.
bool FileEnlargement::ask_new_maximum() {
  for (;;) {
    r_.ask_with_help(number_cell_, table_.help_text);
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

// Appends from the larger of the maximum + 1 and the file's record count
// + 1: records a file already holds past the maximum (an order file left
// longer by the file creation, a supplier list the sibling system grew) are
// kept as they are. On a sound file the two agree.
void FileEnlargement::append_records() {
  r_.set_color_14_4();
  const auto empty_list = rec::SupplierStatusRecord::empty();
  const auto empty_supplier = rec::SupplierRecord::empty();
  const auto empty_order = rec::PurchaseOrderRecord::empty();
  const bool suppliers = which_ == EnlargedFile::Suppliers;
  const long list_records = suppliers ? r_.records_in_file(rec::channel::supplier_list) : 0;
  const long supplier_records = suppliers ? r_.records_in_file(rec::channel::suppliers) : 0;
  const long order_records = suppliers ? 0 : r_.records_in_file(rec::channel::orders);
  const long held = suppliers ? std::min(list_records, supplier_records) : order_records;
  for (record_number = std::max({current_maximum + 1, held + 1, 1L}); record_number <= new_maximum; ++record_number) {
    r_.show_progress(23, table_.progress_col, table_.progress_mask, record_number, new_maximum);
    if (suppliers) {
      if (record_number > list_records) r_.put_record(rec::channel::supplier_list, record_number, empty_list);
      if (record_number > supplier_records) r_.put_record(rec::channel::suppliers, record_number, empty_supplier);
    } else {
      r_.put_record(rec::channel::orders, record_number, empty_order);
    }
  }
}

// Read again just before writing, so only the maximum changes; under the
// hold of the appending.
void FileEnlargement::store_new_maximum() {
  r_.normal_colours();
  if (which_ == EnlargedFile::Suppliers) {
    kits::CompanyFile{r_}.update_company_record(
        [this](rec::CompanyRecord& c) { c.set(c.max_supplier_number, static_cast<std::int16_t>(new_maximum)); });
  } else {
    rec::TenderControlRecord control;
    r_.get_record(rec::channel::tender_control, 1, control);
    control.set(control.max_folios, static_cast<float>(new_maximum));
    r_.put_record(rec::channel::tender_control, 1, control);
  }
}

}  // namespace entry
