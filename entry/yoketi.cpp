#include "entry/yoketi.hpp"

#include <algorithm>

#include "common/records/purchasing.hpp"
#include "common/records/supply.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;

void Yoketi::run() {
  take_header_date();
  paint_creation_screen();
  read_supply_file_list();
  // Every file the two lists name is there before any purchasing file is
  // made: a missing one is reported by its name, with nothing created.
  open_inventory_files();
  files.create_purchasing_files_from(supply_file_list.get(supply_file_list.file_names, 1), "TORVAL.KLN");
  // Not while another copy of the system has any of them open (error 70);
  // from here on no other copy can open them, and with the files to itself
  // the creation writes without the per-record holds.
  for (int ch = rec::channel::orders; ch <= rec::channel::tender_control; ++ch) lock_file(ch);
  get_record(rec::channel::supplier_list, 1, supplier_list_record);
  supplier_records = supplier_list_record.get(supplier_list_record.record_count);
  // A size below 0 counts as 0: two of them would make a positive count.
  tender_line_records = std::max<long>(catalogue_control.get(catalogue_control.dimensions, 1), 0) *
                        std::max<long>(catalogue_control.get(catalogue_control.dimensions, 2), 0);
  write_order_records();
  write_tender_line_records();
  write_supplier_records();
  // The bound goes in last, so a creation that fails part-way never leaves
  // a maximum naming order records that were not written.
  write_tender_control();
  finish();
}

void Yoketi::take_header_date() {
  date_text = common::aammdd(today());
  validate_date();
  if (entry_error != 0) return;
  month_name_of_date();
  shared.header_day = date_day_part;
  shared.header_month = month_name;
  shared.header_year = date_year_part;
}

void Yoketi::paint_creation_screen() {
  paint_standard_screen("Creación de archivos"_cp);
  set_normal_text();
}

void Yoketi::read_supply_file_list() {
  open_file<rec::SupplyFileListRecord>(rec::channel::file_list, "TORVAL.KLN");
  get_record(rec::channel::file_list, 1, supply_file_list);
  const std::string catalogue_name = supply_file_list.get(supply_file_list.file_names, 1);
  // Nothing is named from entry 1 before it has passed the check.
  files.check_base_name(catalogue_name, "TORVAL.KLN");
  open_file<rec::SupplyRecord>(rec::channel::startup_catalogue, catalogue_name);
  open_file<rec::CatalogueControlRecord>(rec::channel::startup_catalogue_control,
                                         supply_file_list.get(supply_file_list.file_names, 5));
  get_record(rec::channel::startup_catalogue_control, 1, catalogue_control);
  close_file(rec::channel::file_list);
  close_file(rec::channel::startup_catalogue);
  close_file(rec::channel::startup_catalogue_control);
}

void Yoketi::open_inventory_files() {
  open_file<rec::InventoryFileListRecord>(rec::channel::file_list, "TORVAL.ZOT");
  get_record(rec::channel::file_list, 1, inventory_file_list);
  auto entry = [&](int n) { return inventory_file_list.get(inventory_file_list.file_names, n); };
  open_file<rec::SiblingFile1Record>(rec::channel::sibling_1, entry(1));
  open_file<rec::SiblingFile2Record>(rec::channel::sibling_2, entry(2));
  open_file<rec::SiblingFile3Record>(rec::channel::sibling_3, entry(3));
  open_file<rec::CompanyRecord>(rec::channel::company, entry(4));
  open_file<rec::SiblingFile5Record>(rec::channel::sibling_5, entry(5));
  open_file<rec::InventoryRecord>(rec::channel::inventory, entry(6));
  open_file<rec::SiblingFile7Record>(rec::channel::sibling_7, entry(7));
  open_file<rec::SiblingFile8Record>(rec::channel::sibling_8, entry(8));
  open_file<rec::SupplierStatusRecord>(rec::channel::supplier_list, entry(9));
}

void Yoketi::write_order_records() {
  set_color_14_4();
  const auto empty = rec::PurchaseOrderRecord::empty();
  for (long r = 1; r <= order_records; ++r) {
    show_progress(23, 2, "ORDENES DE COMPRA: ###.#%", r, order_records);
    put_record(rec::channel::orders, r, empty);
  }
}

void Yoketi::write_tender_line_records() {
  const auto empty = rec::TenderLineRecord::empty();
  for (long r = 1; r <= tender_line_records; ++r) {
    show_progress(23, 2, "COTIZACIONES:      ###.#%", r, tender_line_records);
    put_record(rec::channel::tender_lines, r, empty);
  }
}

void Yoketi::write_supplier_records() {
  for (long r = 1; r <= supplier_records; ++r) {
    get_record(rec::channel::supplier_list, r, supplier_list_record);
    show_progress(23, 2, "PROVEEDORES:       ###.#%", r, supplier_records);
    auto record = rec::SupplierRecord::empty();
    record.set(record.name, supplier_list_record.get(supplier_list_record.short_name));
    put_record(rec::channel::suppliers, r, record);
  }
}

void Yoketi::write_tender_control() {
  const auto control = rec::TenderControlRecord::at_creation();
  put_record(rec::channel::tender_control, 1, control);
}

void Yoketi::finish() {
  set_color_7_0();
  blank_row_23();
  ring_bell();
  set_color_14_4();
  print_at(23, 2, "FIN DE PROCESO...");
  normal_colours();
  close_all_files();
  end_to_os("FIN DE PROCESO...");
}

}  // namespace entry
