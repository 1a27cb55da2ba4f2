#include "entry/yoketi.hpp"

#include "common/records/purchasing.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;

namespace {
// Channels of the start-up files and of the inventory files that only the
// file creation opens.
constexpr int list_channel = 6;
constexpr int inventory_channels[9] = {1, 2, 3, 4, 5, 9, 12, 13, 14};
constexpr int inventory_lengths[9] = {143, 114, 228, 535, 338, 2941, 760, 699, 135};
}  // namespace

void Yoketi::run() {
  take_header_date();
  paint_creation_screen();
  read_supply_file_list();
  files.open_purchasing_files_from(supply_file_list.entry(1), "TORVAL.KLN");
  open_inventory_files();
  get_record(rec::channel::supplier_list, 1, supplier_list_record.data());
  supplier_records = supplier_list_record.record_count();
  tender_line_records = static_cast<long>(catalogue_control.dimension(1)) * catalogue_control.dimension(2);
  write_order_records();
  write_tender_line_records();
  write_supplier_records();
  // The bound goes in last, so a creation that fails part-way never leaves
  // a maximum naming order records that were not written.
  write_tender_control();
  finish();
}

void Yoketi::take_header_date() {
  date_text = common::aammdd(platform.clock.today());
  validate_date();
  if (entry_error != 0) return;
  month_name_of_date();
  shared.header_day = date_day_part;
  shared.header_month = month_name;
  shared.header_year = date_year_part;
}

void Yoketi::paint_creation_screen() {
  clear_screen();
  draw_standard_frame();
  screen_title = "SISTEMA ORDENES DE COMPRA";
  header_left_text = "Creación de archivos"_cp;
  draw_screen_header();
  shade_first_row = 5;
  shade_last_row = 21;
  shade_col = 2;
  shade_width = 78;
  shade_area();
  set_normal_text();
}

void Yoketi::read_supply_file_list() {
  open_file(list_channel, "TORVAL.KLN", rec::SupplyFileListRecord::size);
  get_record(list_channel, 1, supply_file_list.data());
  // Nothing is named from entry 1 before it has passed the check.
  files.check_base_name(supply_file_list.entry(1), "TORVAL.KLN");
  open_file(1, supply_file_list.entry(1), 123);
  open_file(2, supply_file_list.entry(5), rec::CatalogueControlRecord::size);
  get_record(2, 1, catalogue_control.data());
  close_file(list_channel);
  close_file(1);
  close_file(2);
}

void Yoketi::open_inventory_files() {
  open_file(list_channel, "TORVAL.ZOT", rec::InventoryFileListRecord::size);
  get_record(list_channel, 1, inventory_file_list.data());
  for (int n = 1; n <= 9; ++n) open_file(inventory_channels[n - 1], inventory_file_list.entry(n), inventory_lengths[n - 1]);
}

void Yoketi::show_progress(std::string_view mask, long r, long of) {
  const std::string text = common::format_mask(mask, static_cast<double>(r) * 100 / static_cast<double>(of));
  print_at(23, 2, text);
  if (text != progress_text) {
    progress_text = text;
    screen().flush();
  }
}

void Yoketi::write_order_records() {
  set_color_14_4();
  const auto empty = rec::PurchaseOrderRecord::empty();
  for (long r = 1; r <= order_records; ++r) {
    show_progress("ORDENES DE COMPRA: ###.#%", r, order_records);
    put_record(rec::channel::orders, r, empty.data());
  }
}

void Yoketi::write_tender_line_records() {
  const auto empty = rec::TenderLineRecord::empty();
  for (long r = 1; r <= tender_line_records; ++r) {
    show_progress("COTIZACIONES:      ###.#%", r, tender_line_records);
    put_record(rec::channel::tender_lines, r, empty.data());
  }
}

void Yoketi::write_supplier_records() {
  for (long r = 1; r <= supplier_records; ++r) {
    get_record(rec::channel::supplier_list, r, supplier_list_record.data());
    show_progress("PROVEEDORES:       ###.#%", r, supplier_records);
    auto record = rec::SupplierRecord::empty();
    record.set_name(supplier_list_record.short_name());
    put_record(rec::channel::suppliers, r, record.data());
  }
}

void Yoketi::write_tender_control() {
  const auto control = rec::TenderControlRecord::at_creation();
  put_record(rec::channel::tender_control, 1, control.data());
}

void Yoketi::finish() {
  set_color_7_0();
  print_at(23, 2, std::string(78, ' '));
  ring_bell();
  set_color_14_4();
  print_at(23, 2, "FIN DE PROCESO...");
  set_color_7_0();
  set_color(15);
  screen().flush();
  close_all_files();
  end_to_os("FIN DE PROCESO...");
}

}  // namespace entry
