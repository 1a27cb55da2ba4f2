#include "reports/supplier_directory.hpp"

#include <algorithm>

#include "common/records/channels.hpp"
#include "common/records/sibling.hpp"

namespace reports {

namespace {
constexpr long walk_block = 512;
constexpr common::Cell order_cell{7, 22, 2, {15, 0}, common::any_character_field};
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
  rec::CompanyRecord company;
  r_.get_required_record(rec::channel::company, static_cast<long>(r_.shared.company_record_number), company);
  index.supplier_limit = company.get(company.max_supplier_number);
  index.build_and_sort_with_notices();
  directory_index_count = index.entries_written;
  index.index_ready = 1;
}

// The supplier list and the purchasing data of every number are read at the
// start of the walk, a block at a time (a statement per supplier would cost
// each step its system calls); a number past the end of the supplier list
// is not in use: a read there gives zero bytes, which would pass for status 0.
void SupplierDirectory::start_walk() {
  directory_suppliers_printed = 0;
  rec::CompanyRecord company;
  r_.get_required_record(rec::channel::company, static_cast<long>(r_.shared.company_record_number), company);
  max_supplier_number = company.get(company.max_supplier_number);
  const long listed = std::min<long>(max_supplier_number, r_.records_in_file(rec::channel::supplier_list));
  walk_list_.assign(static_cast<std::size_t>(std::max(listed, 0L)), rec::SupplierStatusRecord{});
  walk_data_.assign(walk_list_.size(), rec::SupplierRecord{});
  for (long first = 1; first <= listed; first += walk_block) {
    const auto count = static_cast<std::size_t>(std::min(walk_block, listed - first + 1));
    std::vector<rec::SupplierStatusRecord> list(count);
    std::vector<rec::SupplierRecord> data(count);
    r_.get_records(rec::channel::supplier_list, first, list);
    r_.get_records(rec::channel::suppliers, first, data);
    std::copy(list.begin(), list.end(), walk_list_.begin() + (first - 1));
    std::copy(data.begin(), data.end(), walk_data_.begin() + (first - 1));
  }
}

bool SupplierDirectory::directory_supplier(long k) {
  if (by_name()) {
    index.read_entry(k);
    supplier_number = index.supplier_directory_entry.get(index.supplier_directory_entry.supplier_number);
  } else {
    supplier_number = k;
  }
  if (supplier_number < 1 || supplier_number > static_cast<long>(walk_list_.size())) return false;
  const auto at = static_cast<std::size_t>(supplier_number - 1);
  if (walk_list_[at].get(walk_list_[at].status) == rec::SupplierStatusRecord::free_status) return false;
  supplier = walk_data_[at];
  return true;
}

}  // namespace reports
