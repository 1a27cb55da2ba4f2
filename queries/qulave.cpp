#include "queries/qulave.hpp"

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

namespace {
constexpr auto bar = "│"_cp;
// The columns of the bars between the cells of a line, and the heads.
constexpr int cell_bars[] = {6, 32, 59};
constexpr kits::ListHead heads[] = {
    {2, " No "}, {7, "  NOMBRE DEL PROVEEDOR   "}, {33, "       ATENCION A         "}, {60, "     TELEFONOS      "}};
}  // namespace

Qulave::Qulave(pc::Platform& machine) : CommonRoutines(machine), screen(*this, {cell_bars, heads}) {}

void Qulave::run() {
  install_error_handler();
  directory_exit_flag = 0;
  files.open_purchasing_files();
  while (directory_exit_flag == 0) query_supplier_directory();
  reset_text_window();
  files.end_program();
}

void Qulave::query_supplier_directory() {
  for (;;) {
    if (!directory.ask_supplier_directory_order()) {
      directory_exit_flag = 1;
      return;
    }
    paint_directory_list_screen();
    // The count must precede the list, whose loop runs up to it.
    directory.count_directory();
    list_supplier_directory();
    list.end_list();
  }
}

void Qulave::paint_directory_list_screen() { screen.paint_list_screen("Directorio proveedores"); }

// A "C" at any pause ends the list at once; the end-of-list wait comes only
// after the last line, or at once when nothing was listed.
void Qulave::list_supplier_directory() {
  directory.start_walk();
  list.start_list();
  for (long k = 1; k <= directory.directory_count; ++k) {
    if (!directory.directory_supplier(k)) continue;
    if (list.list_page_cancelled()) return;
    print_supplier_line();
  }
  if (directory.directory_suppliers_printed > 0) {
    print_closing_lines();
    if (list.list_cancelled()) return;
  }
  list.wait_end_of_list();
}

void Qulave::print_supplier_line() {
  const rec::SupplierRecord& s = directory.supplier;
  set_color_14_0();
  std::string line(bar);
  line += common::format_mask_in_cell("####", static_cast<double>(directory.supplier_number));
  line += bar;
  line += common::mid(s.get(s.name), 1, 25);
  line += bar;
  line += common::mid(s.get(s.contact), 1, 26);
  line += bar;
  line += common::mid(s.get(s.telephone), 1, 20);
  line += bar;
  print_text(line);
  print_line_end();
  ++directory.directory_suppliers_printed;
  normal_colours();
}

void Qulave::print_closing_lines() {
  if (!screen.print_paused_border(list)) return;
  set_color_14_1();
  print_text(common::format_mask_in_cell(" TOTAL: ##### PROVEEDORES",
                                         static_cast<double>(directory.directory_suppliers_printed)));
  normal_colours();
}

}  // namespace queries
