#include "queries/lexupa.hpp"

#include <algorithm>

#include "common/numbers.hpp"
#include "kits/files/company_file.hpp"
#include "kits/tender/tender_suppliers.hpp"
#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

namespace {
constexpr auto browse_help = " Número de proveedor.  F8 para consulta.  Enter=siguiente.  ESC=terminar. "_cp;
constexpr std::string_view end_text = " Fin de archivo  <C> para continuar ";
}  // namespace

void Lexupa::run() {
  files.open_purchasing_files();
  form.paint_supplier_screen();
  leave_flag = 0;
  while (leave_flag == 0) {
    browse_suppliers();
    if (leave_flag == 0) form.blank_supplier_fields();
  }
  files.end_program();
}

void Lexupa::browse_suppliers() {
  form.clear_supplier_values();
  supplier_limit = kits::CompanyFile{*this}.read_supplier_limit();
  browse_number = 1;
  for (;;) {
    if (!show_next_supplier()) {
      end_of_file_message();
      return;
    }
    while (!ask_browse_number())
      if (leave_flag == 1) return;
  }
}

// Within 1 and supplier_limit, which fits the list's 2-byte numbers.
bool Lexupa::in_use(long number) { return kits::TenderSuppliers{*this}.listed(static_cast<int>(number)); }

// A refused number may leave browse_number below 1; the scan never reads
// record 0 or a negative record.
bool Lexupa::show_next_supplier() {
  const long last = std::min(supplier_limit, records_in_file(rec::channel::supplier_list));
  for (long n = std::max(browse_number, 1L); n <= last; ++n) {
    if (!in_use(n)) continue;
    browse_number = n;
    form.show_supplier_number(n);
    get_record(rec::channel::suppliers, n, form.supplier_record);
    form.show_supplier_record();
    return true;
  }
  return false;
}

bool Lexupa::ask_browse_number() {
  ask_with_help(kits::SupplierForm::supplier_number_cell, browse_help);
  normal_colours();
  if (field_key == common::key::f8) {
    search.start_supplier_search(supplier_limit, 9, 17);
    return false;
  }
  if (field_key == common::key::esc) {
    leave_flag = 1;
    return false;
  }
  if (field_text.empty()) {
    ++browse_number;
    return true;
  }
  browse_number = static_cast<long>(common::numeric_value(field_text));
  if (browse_number < 1 || browse_number > supplier_limit) {
    show_invalid();
    return false;
  }
  if (!in_use(browse_number)) {
    show_not_found();
    return false;
  }
  return true;
}

void Lexupa::end_of_file_message() {
  for (;;) {
    normal_colours();
    blank_row_23();
    ring_bell();
    set_color_14_4();
    print_at(23, 2, end_text);
    if (wait_key_text() == "C") break;
  }
  normal_colours();
  blank_row_23();
}

}  // namespace queries
