#include "startup/duvane.hpp"

#include "common/numbers.hpp"
#include "common/records/startup_files.hpp"
#include "common/records/supply.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"
#include "startup/start_flag.hpp"

namespace startup {

using namespace pc::literals;

namespace {

// COMPRAS in block letters: eleven rows, 69 columns.
constexpr pc::Cp437Text<69> logo_rows[11] = {
    "  ███████   █████   ██     ██ ███████   ███████      ███     ███████ "_cp,
    " ████████  ███████  ███   ███ ████████  ████████    █████   █████████"_cp,
    "███       ███   ███ ████ ████ ██    ███ ██    ███  ███ ███  ██       "_cp,
    "██        ██     ██ ██ ███ ██ ██     ██ ██     ██ ███   ███ ██       "_cp,
    "██        ██     ██ ██  █  ██ ██    ███ ██    ███ ██     ██ ███      "_cp,
    "██        ██     ██ ██     ██ ████████  ████████  ██     ██  ███████ "_cp,
    "██        ██     ██ ██     ██ ███████   ███████   █████████       ███"_cp,
    "██        ██     ██ ██     ██ ██        ██  ███   █████████        ██"_cp,
    "███       ███   ███ ██     ██ ██        ██   ███  ██     ██        ██"_cp,
    " ████████  ███████  ██     ██ ██        ██    ███ ██     ██ █████████"_cp,
    "  ███████   █████   ██     ██ ██        ██     ██ ██     ██  ███████ "_cp,
};

}  // namespace

void Duvane::run() {
  read_start_flag();
  if (start_flag_text == "1") quick_start();
  else full_start();
}

// The file lists come before open_sibling_files, which needs their names, and the company record
// before the key question, which compares with it. The work date must be set before
// set_header_date splits it.
void Duvane::full_start() {
  show_logo();
  wait_enter_with_dots();
  platform_setting_call(150);
  wait_enter_with_dots();
  read_catalogue_dimensions();
  read_inventory_file_list();
  open_sibling_files();
  read_company_record();
  show_key_screen();
  ask_access_key();
  ask_work_date();
  set_header_date();
  read_gte_value();
  read_screen_style();
  show_please_wait();
  write_start_flag();
  hand_over_to_menu();
}

void Duvane::quick_start() {
  platform_setting_call(150);
  read_catalogue_dimensions();
  read_inventory_file_list();
  open_sibling_files();
  read_company_record();
  clear_screen();
  // The key screen is prepared here without show_key_screen, so the count of wrong keys has to be
  // reset here before the question.
  wrong_key_count = 0;
  draw_solid_outline();
  ask_access_key();
  // Fills the work date and the header texts together, which is why this path has no call of
  // set_header_date.
  read_saved_date();
  read_gte_value();
  read_screen_style();
  write_start_flag();
  hand_over_to_menu();
}

void Duvane::read_start_flag() { start_flag_text = read_start_flag_file(*this); }

void Duvane::show_logo() {
  clear_screen();
  fill_screen_solid();
  set_color(7, 1);
  for (int i = 0; i < 11; ++i) print_at(5 + i, 3, logo_rows[i]);
  normal_colours();
}

// On the PC this set a machine register that nothing in the system reads
// afterwards; the terminal has no counterpart, so the call does nothing.
void Duvane::platform_setting_call(int /*value*/) {}

void Duvane::read_catalogue_dimensions() {
  rec::SupplyFileListRecord list;
  open_file<rec::SupplyFileListRecord>(rec::channel::file_list, "TORVAL.KLN");
  get_record(rec::channel::file_list, 1, list);
  catalogue_file_name = list.get(list.file_names, 1);
  catalogue_control_file_name = list.get(list.file_names, 5);
  // The catalogue is only opened here, never read.
  open_listed_file<rec::SupplyRecord>(rec::channel::startup_catalogue, catalogue_file_name, 1, "TORVAL.KLN");
  rec::CatalogueControlRecord control;
  open_listed_file<rec::CatalogueControlRecord>(rec::channel::startup_catalogue_control, catalogue_control_file_name, 5,
                                                "TORVAL.KLN");
  get_record(rec::channel::startup_catalogue_control, 1, control);
  for (int n = 1; n <= 6; ++n)
    shared.group_dimensions[static_cast<std::size_t>(n - 1)] = control.get(control.dimensions, n);
  close_file(rec::channel::file_list);
  close_file(rec::channel::startup_catalogue);
  close_file(rec::channel::startup_catalogue_control);
}

void Duvane::read_inventory_file_list() {
  // The same number selects the record of TORVAL.ZOT here and that of the company file later, so
  // it is set first.
  shared.company_record_number = 1;
  rec::InventoryFileListRecord list;
  open_file<rec::InventoryFileListRecord>(rec::channel::file_list, "TORVAL.ZOT");
  get_record(rec::channel::file_list, static_cast<long>(shared.company_record_number), list);
  for (int n = 1; n <= 9; ++n) inventory_file_names[static_cast<std::size_t>(n - 1)] = list.get(list.file_names, n);
  shared.base_file_name = inventory_file_names[0];
  // Entry 1 is the base name and entries 2 to 9 move down to 0 to 7. The company file, entry 4, is
  // thus inventory_file_names[3] but sibling_file_names[2].
  for (std::size_t i = 0; i < 8; ++i) shared.sibling_file_names[i] = inventory_file_names[i + 1];
  // A small file: closed before the hand-over like every other one.
  close_file(rec::channel::file_list);
}

// The numbers are entries of TORVAL.ZOT, counted from 1. These files stay open when this method
// ends; read_company_record reads from the first of them.
void Duvane::open_sibling_files() {
  open_inventory_file<rec::CompanyRecord>(rec::channel::company, 4);
  open_inventory_file<rec::InventoryRecord>(rec::channel::inventory, 6);
  open_inventory_file<rec::SiblingFile7Record>(rec::channel::sibling_7, 7);
  open_inventory_file<rec::SiblingFile8Record>(rec::channel::sibling_8, 8);
  open_inventory_file<rec::SupplierStatusRecord>(rec::channel::supplier_list, 9);
}

void Duvane::report_unopened_file(int entry, std::string_view list_name, std::string_view file_name) {
  std::string shown;
  // Control characters become blanks so that a damaged name cannot upset the screen line. The
  // unsigned type matters: as a signed char, an accented letter above 127 would be negative, pass
  // the test for less than 32 and be blanked too.
  for (unsigned char c : file_name) shown += (c < 32 || c == 127) ? ' ' : static_cast<char>(c);
  shown = common::trim_right(shown);
  // A name of blanks alone would leave the message without an ending, so a fixed text stands in
  // for it.
  if (shown.empty()) shown = "(nombre en blanco)";
  std::string text = "No se pudo abrir el archivo ";
  text += std::to_string(entry);
  text += " de ";
  text += list_name;
  text += ": ";
  text += shown;
  message_text = text;
  show_message();
  // Every file closed, and the words left on the shell.
  fatal_end(text);
}

void Duvane::read_company_record() {
  const std::string name = company.read_company_record().get(rec::CompanyRecord::company_name);
  shared.company_name = name;
  shared.company_name_length = 1;
  for (int i = 1; i <= 30; ++i) {
    const auto len = static_cast<std::size_t>(31 - i);
    if (name[len - 1] != ' ') {
      shared.company_name = name.substr(0, len);
      shared.company_name_length = static_cast<float>(len);
      break;
    }
  }
}

void Duvane::show_key_screen() {
  clear_screen();
  set_color(15);
  print_at(2, 30, shared.company_name);
  set_color(7);
  wrong_key_count = 0;
  draw_solid_outline();
}

void Duvane::ask_access_key() {
  for (;;) {
    help_text = " Indique su clave confidencial de acceso al sistema de compras.";
    show_help_line();
    set_color_14_4();
    print_at(2, 2, "CLAVE DEL SISTEMA... ");
    set_color_4_4();
    print_at(2, 24, "█"_cp);
    set_color_7_0();
    cursor_row = 2;
    cursor_col = 24;
    move_cursor();
    field_text.clear();
    bool any_extended = false;
    for (int typed = 0; typed < 4; ++typed) {
      const pc::Key key = wait_pc_key();
      // An extended key takes one of the four places and can never match.
      if (key.extended) any_extended = true;
      field_text += key_text(key);
    }
    if (!any_extended && field_text == company.record.get(rec::CompanyRecord::access_key)) return;
    ring_bell();
    set_color_1_7();
    print_at(2, 60, "CLAVE INVALIDA...");
    set_color_7_0();
    // The second wrong key ends as a fatal error does: every file closed,
    // the last words left on the shell.
    if (wrong_key_count == 1) fatal_end("CLAVE INVALIDA...");
    wrong_key_count = 1;
  }
}

void Duvane::ask_work_date() {
  set_color_14_4();
  print_at(4, 2, "FECHA DE HOY         ");
  print_at(4, 24, "aammdd");
  set_color_7_0();
  for (;;) {
    ask_with_help({4, 24, 6, {15, 0}, common::whole_number_field},
                  " Si indica Enter, el sistema asume la fecha de la computadora.");
    shared.work_date = field_text;
    if (field_text.empty()) {
      shared.work_date = common::aammdd(today());
    }
    date_text = shared.work_date;
    validate_date();
    if (entry_error != 1) break;
    ring_bell();
    set_color_1_7();
    print_at(4, 24, "aammdd");
    set_color_7_0();
  }
}

void Duvane::set_header_date() {
  date_text = shared.work_date;
  // Works on date_text, set just above, and leaves its answer in month_name.
  month_name_of_date();
  // The date is year, month, day in two digits each: 940315 gives day 15 and year 94.
  shared.header_day = common::mid(shared.work_date, 5, 2);
  shared.header_month = month_name;
  shared.header_year = common::mid(shared.work_date, 1, 2);
}

void Duvane::read_saved_date() {
  rec::SavedDateRecord saved;
  open_file<rec::SavedDateRecord>(rec::channel::small_file, "FECHARG.KLN");
  get_record(rec::channel::small_file, 1, saved);
  // Taken as stored: the date was checked when it was saved.
  shared.work_date = saved.get(saved.saved_date);
  shared.header_day = saved.get(saved.saved_day);
  shared.header_month = saved.get(saved.saved_month);
  shared.header_year = saved.get(saved.saved_year);
  close_file(rec::channel::small_file);
}

// Builds the file name from characters 1 to 2 and 6 to 8 of the base name, with GTE between them:
// INVEN001 gives INGTE001.ZOT. The inventory list must therefore be read before this.
void Duvane::read_gte_value() {
  std::string name = common::mid(shared.base_file_name, 1, 2);
  name += "GTE";
  name += common::mid(shared.base_file_name, 6, 3);
  name += ".ZOT";
  rec::GteRecord gte;
  open_file<rec::GteRecord>(rec::channel::small_file, name);
  get_record(rec::channel::small_file, 1, gte);
  shared.gte_value = gte.get(gte.gte_text);
  shared.reserved_value = 0;
  close_file(rec::channel::small_file);
}

void Duvane::read_screen_style() {
  rec::ScreenStyleRecord style;
  open_file<rec::ScreenStyleRecord>(rec::channel::small_file, "TOVCRT.GRL");
  get_record(rec::channel::small_file, 1, style);
  const double v = common::numeric_value(style.get(style.style_code));
  // Codes 0 and 1 are short forms for 205 and 223; another code is used as it is, so 196 stays
  // 196.
  shared.screen_style_char = v == 0 ? 205.0f : v == 1 ? 223.0f : static_cast<float>(v);
  close_file(rec::channel::small_file);
}

void Duvane::show_please_wait() {
  set_color(15);
  // Blanks columns 2 to 79 of the row above the message.
  print_at(22, 2, std::string(78, ' '));
  set_color_14_4();
  print_at(23, 2, "FAVOR DE ESPERAR...");
  set_color_7_0();
}

void Duvane::write_start_flag() { write_start_flag_file(*this, "0"); }

void Duvane::hand_over_to_menu() {
  // Without the menu there is nothing to go on with, so a failed hand-over shows the message and
  // then ends the program.
  if (hand_over("\\DUVANE\\BETUXA") != 0) {
    show_not_found();
    fatal_end("No existe... \\DUVANE\\BETUXA");
  }
}

}  // namespace startup
