#include "kits/suppliers/supplier_directory.hpp"

#include <algorithm>

#include "common/records/channels.hpp"
#include "common/records/sibling.hpp"
#include "kits/files/company_file.hpp"

namespace kits {

namespace {
// Number order: blocks of 512 suppliers, one kept. Name order: the last
// sixteen blocks of 32 asked for.
constexpr long number_block = 512;
constexpr long name_block = 32;
constexpr std::size_t name_blocks_kept = 16;
constexpr common::Cell order_cell{7, 22, 2, {15, 0}, common::any_character_field};
}  // namespace

void SupplierDirectory::paint_directory_screen() {
  r_.paint_standard_screen("Directorio proveedores");
  r_.set_color(7);
  r_.help_text = " Directorio ordenado por nombre ?.  SI o NO.  Enter=SI.  ESC=terminar. ";
  r_.show_help_line();
  r_.set_color_1_7();
  r_.print_at(7, 2, "ORDENADO POR NOMBRE");
  r_.normal_colours();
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
  supplier_limit = CompanyFile{r_}.read_supplier_limit();
  if (by_name()) {
    build_supplier_directory_index();
    directory_count = directory_index_count;
  } else {
    directory_count = supplier_limit;
  }
}

// The count the lists go by is what the builder wrote; the sort drops no
// entry, so the sort's count agrees with it.
void SupplierDirectory::build_supplier_directory_index() {
  if (index.index_ready == 1) return;
  index.supplier_limit = CompanyFile{r_}.read_supplier_limit();
  index.build_and_sort_with_notices();
  directory_index_count = index.entries_written;
  index.index_ready = 1;
}

// The supplier list and the purchasing data are read a block at a time as
// the walk reaches them (a statement per supplier would cost each step its
// system calls, and the whole of both files would cost the walk their
// size); a number past the end of the supplier list is not in use: a read
// there gives zero bytes, which would pass for status 0.
void SupplierDirectory::start_walk() {
  directory_suppliers_printed = 0;
  supplier_limit = CompanyFile{r_}.read_supplier_limit();
  listed_ = std::max(0L, std::min<long>(supplier_limit, r_.records_in_file(rec::channel::supplier_list)));
  const long size = by_name() ? name_block : number_block;
  const std::size_t kept = by_name() ? name_blocks_kept : 1;
  walk_list_.start(size, kept, listed_);
  walk_data_.start(size, kept, listed_);
}

bool SupplierDirectory::directory_supplier(long k) {
  if (by_name()) {
    index.read_entry(k);
    supplier_number = index.supplier_directory_entry.get(index.supplier_directory_entry.supplier_number);
  } else {
    supplier_number = k;
  }
  if (supplier_number < 1 || supplier_number > listed_) return false;
  const rec::SupplierStatusRecord& listed = walk_list_.at(supplier_number);
  if (listed.get(listed.status) == rec::SupplierStatusRecord::free_status) return false;
  supplier = walk_data_.at(supplier_number);
  return true;
}

}  // namespace kits
