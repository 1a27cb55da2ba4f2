// DOS file names to host paths.
//   "C:AOC001.ZOT"   -> folder of drive C / AOC001.ZOT
//   "TORVAL.ZOT"     -> data folder / TORVAL.ZOT
//   "\DUVANE\BETUXA" -> data folder / DUVANE / BETUXA ("DUVANE\BETUXA" too)
//   "C:\DIR\NAME"    -> folder of drive C / DIR / NAME
// Names match existing entries without regard to case (a-z only); new ones
// are made in upper case. Trailing blanks are ignored. A name that would
// leave its folder ("..", ".", "/", a "\" beyond the one directory level,
// ':' after the drive, control bytes, empty or only blanks) is refused with
// err::bad_file_name; mapping never creates or changes anything.
#pragma once
#include <string>
#include <string_view>

#include "platform/settings.hpp"

namespace pc {

struct HostPath {
  int error = 0;  // 0, or err::bad_file_name / err::path_not_found
  // The existing entry when one matches, else the upper-case name. Also
  // set with err::path_not_found (the directory is missing), empty otherwise.
  std::string path;
};

HostPath map_dos_name(const Settings& settings, std::string_view dos_name);

// A DOS name in upper case, as names are compared and made: only a-z fold.
std::string dos_upper(std::string_view name);

// A program name of the system ("BETUXA"): 1 to 8 letters and digits, so
// that it can never reach outside the program folder.
bool is_program_name(std::string_view name);

}  // namespace pc
