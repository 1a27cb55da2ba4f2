// Settings come from environment variables, with defaults that work out of
// the box. The programs themselves read no arguments.
//
//   COMPRAS_DATA        data folder (default: the current folder)
//   COMPRAS_DRIVE_A..Z  folder of a DOS drive letter (default: the data folder)
//   COMPRAS_PRINTER     file:PATH (appended), device:PATH, or command:CMD
//                       (each print job on CMD's standard input);
//                       default: file LPT1.PRN in the data folder
//   COMPRAS_BIN         folder of the system's programs (default: the folder
//                       of the running executable)
//   COMPRAS_GOMEXI4     command of \KALUNE4\GOMEXI (supplies maintenance), or
//                       system:NAME for a program of this system in its place
//   COMPRAS_GOMEXI      command of \KALUNE\GOMEXI
//   COMPRAS_PIRUTE      command of \DUVANE\PIRUTE
//   COMPRAS_VELMO       command of VELMO
//   COMPRAS_VELMO2      command of VELMO2
//   COMPRAS_POLL_MS     length of one pass of the timed waits, ms (default 1)
//   COMPRAS_ESC_MS      how long a lone Esc waits for the rest of a function
//                       key's bytes before it counts as Esc, ms (default 30)
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

struct PrinterSetting {
  enum class Kind { File, Device, Command } kind = Kind::File;
  std::string target;  // path or command
  // How long a device may refuse to take bytes before the write is refused
  // with device_timeout.
  int timeout_ms = 10000;
};

// The outside programs of the suite by their DOS names, and the variable
// that holds the command of each: the one list the settings and the program
// control go by.
struct OutsideProgram {
  std::string_view dos_path;
  const char* variable;
  // The variable may name, as "system:NAME", a program of this system that
  // takes the outside program's place: the catalogue system's supplies
  // maintenance may be this system's own.
  bool system_stand_in = false;
};
inline constexpr OutsideProgram outside_program_table[] = {
    {"\\KALUNE4\\GOMEXI", "COMPRAS_GOMEXI4", true},
    {"\\KALUNE\\GOMEXI", "COMPRAS_GOMEXI"},
    {"\\DUVANE\\PIRUTE", "COMPRAS_PIRUTE"},
    {"VELMO", "COMPRAS_VELMO"},
    {"VELMO2", "COMPRAS_VELMO2"},
};
// True when dos_path, in any case, names one of them.
bool is_outside_program(std::string_view dos_path);

struct Settings {
  std::string data_folder;
  std::map<char, std::string> drive_folders;  // upper-case letter -> folder
  PrinterSetting printer;
  std::string bin_folder;
  std::map<std::string, std::string> outside_programs;  // upper-case DOS path -> command
  std::map<std::string, std::string> stand_ins;         // upper-case DOS path -> "\\DUVANE\\NAME"
  int poll_ms = 1;
  int esc_wait_ms = default_esc_wait_ms;

  // Bytes of one key sent by a terminal arrive together on local and ssh
  // links; this much silence after an Esc means the user pressed Esc.
  static constexpr int default_esc_wait_ms = 30;

  // Folder of a drive letter (any case); the data folder when none is set.
  std::string drive_folder(char letter) const;
  // The command of an outside program ("\KALUNE4\GOMEXI", "VELMO"...), if set.
  std::optional<std::string> outside_program(const std::string& dos_path) const;
  // The program of this system set in an outside program's place
  // ("\\DUVANE\\XEBUMA"), if any.
  std::optional<std::string> stand_in(const std::string& dos_path) const;

  using Lookup = std::function<std::optional<std::string>(const char*)>;
  // Reads the settings through lookup (the environment by default).
  static Settings load(const Lookup& lookup);
  static Settings from_environment();
};

}  // namespace pc
