#include "reports/supplier_directory.hpp"

#include "common/records/channels.hpp"
#include "common/records/sibling.hpp"

namespace reports {

namespace {
constexpr common::Cell order_cell{7, 22, 2, {15, 0}, common::any_character_field};

void clear_row_23(common::CommonRoutines& r) {
  r.set_color_7_0();
  r.set_color(15);
  r.clear_message_line();
}

void notice(common::CommonRoutines& r, std::string_view text) {
  clear_row_23(r);
  r.set_color_14_4();
  r.print_at(23, 2, text);
  r.set_color_7_0();
  r.set_color(15);
  r.refresh_screen();
}
}  // namespace

void SupplierDirectory::paint_directory_screen() {
  r_.paint_standard_screen("Directorio proveedores");
  r_.set_color(7);
  r_.help_text = " Directorio ordenado por nombre ?.  SI o NO.  Enter=SI.  ESC=terminar. ";
  r_.show_help_line();
  r_.set_color_1_7();
  r_.print_at(7, 2, "ORDENADO POR NOMBRE");
  r_.set_color_7_0();
  r_.set_color(15);
}

bool SupplierDirectory::ask_supplier_directory_order() {
  paint_directory_screen();
  for (;;) {
    r_.paint_cell(order_cell);
    r_.ask_cell(order_cell);
    if (r_.field_key == common::key::esc) return false;
    directory_order = r_.field_text.empty() ? "SI" : r_.field_text;
    if (directory_order == "SI" || directory_order == "NO") break;
    r_.show_invalid();
  }
  r_.paint_cell(order_cell, directory_order);
  return true;
}

void SupplierDirectory::count_directory() {
  rec::CompanyRecord company;
  r_.get_required_record(rec::channel::company, static_cast<long>(r_.shared.company_record_number), company);
  if (by_name()) {
    build_supplier_directory_index();
    directory_count = directory_index_count;
  } else {
    directory_count = company.get(company.max_supplier_number);
  }
}

// The count the lists go by is what the builder wrote; the sort drops no
// entry, so the sort's count agrees with it.
void SupplierDirectory::build_supplier_directory_index() {
  if (index.index_ready == 1) return;
  notice(r_, "Creando indice, Favor de esperar...");
  rec::CompanyRecord company;
  r_.get_required_record(rec::channel::company, static_cast<long>(r_.shared.company_record_number), company);
  index.supplier_limit = company.get(company.max_supplier_number);
  r_.set_color_14_4();
  index.build_index();
  directory_index_count = index.entries_written;
  notice(r_, "Ordenando indice  , Favor de esperar...");
  index.sort_index();
  index.index_ready = 1;
}

void SupplierDirectory::start_walk() {
  directory_suppliers_printed = 0;
  rec::CompanyRecord company;
  r_.get_required_record(rec::channel::company, static_cast<long>(r_.shared.company_record_number), company);
  max_supplier_number = company.get(company.max_supplier_number);
  listed_suppliers_ = r_.records_in_file(rec::channel::supplier_list);
}

// A number past the end of the supplier list is not in use: a read there
// gives zero bytes, which would pass for status 0.
bool SupplierDirectory::directory_supplier(long k) {
  if (by_name()) {
    index.read_entry(k);
    supplier_number = index.supplier_directory_entry.get(index.supplier_directory_entry.supplier_number);
  } else {
    supplier_number = k;
  }
  if (supplier_number < 1 || supplier_number > max_supplier_number) return false;
  if (supplier_number > listed_suppliers_) return false;
  rec::SupplierStatusRecord listed;
  r_.get_record(rec::channel::supplier_list, supplier_number, listed);
  if (listed.get(listed.status) == rec::SupplierStatusRecord::free_status) return false;
  r_.get_record(rec::channel::suppliers, supplier_number, supplier);
  return true;
}

}  // namespace reports
