// DUVANE, the start-up program: opens the sibling systems' files for the
// whole run, asks the access key and the working date, fills the shared
// state and hands over to the main menu. A quick start (the user last left
// through the menu) skips the logo and takes the date saved in FECHARG.KLN.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/records/sibling.hpp"
#include "common/routines.hpp"
#include "kits/files/company_file.hpp"
#include "startup/line_edit.hpp"

namespace startup {

class Duvane : public common::CommonRoutines {
 public:
  explicit Duvane(pc::Platform& machine) : CommonRoutines(machine) {}

  void run() override;

  // Carried like every module of the start-up program; nothing here calls it.
  LineEdit line_edit{*this};

  // ---- Working values ----
  std::string start_flag_text;
  std::array<std::string, 9> inventory_file_names;  // TORVAL.ZOT, entries 1..9
  std::string catalogue_file_name;                  // TORVAL.KLN, entry 1
  std::string catalogue_control_file_name;          // TORVAL.KLN, entry 5
  int wrong_key_count = 0;
  kits::CompanyFile company{*this};

  // ---- The two paths and their steps ----
  void full_start();
  void quick_start();
  void read_start_flag();
  void show_logo();
  void platform_setting_call(int value);
  void read_catalogue_dimensions();
  void read_inventory_file_list();
  void open_sibling_files();
  void read_company_record();
  void show_key_screen();
  void ask_access_key();
  void ask_work_date();
  void set_header_date();
  void read_saved_date();
  void read_gte_value();
  void read_screen_style();
  void show_please_wait();
  void write_start_flag();
  void hand_over_to_menu();

  // A file named in TORVAL.KLN or TORVAL.ZOT that cannot be opened (a
  // missing one included: nothing is created): says which on row 23, waits
  // for a key, and ends as on a fatal error, the words left on the shell.
  [[noreturn]] void report_unopened_file(int entry, std::string_view list_name, std::string_view file_name);

 private:
  // Opens a file named in one of the two lists, or reports it. Opened
  // directly, not through the error policy: a bad name in a list is
  // reported by its place in the list, not as a fatal line number.
  template <rec::Record R>
  void open_listed_file(int channel, const std::string& name, int entry, std::string_view list_name) {
    if (try_open_file<R>(channel, name) != 0) report_unopened_file(entry, list_name, name);
  }
  // Entry n of TORVAL.ZOT on its channel.
  template <rec::Record R>
  void open_inventory_file(int channel, int entry) {
    open_listed_file<R>(channel, inventory_file_names[static_cast<std::size_t>(entry - 1)], entry, "TORVAL.ZOT");
  }
};

}  // namespace startup
