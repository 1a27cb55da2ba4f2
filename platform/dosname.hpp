// DOS file names to host paths.
//   "C:AOC001.ZOT"   -> folder of drive C / AOC001.ZOT
//   "TORVAL.ZOT"     -> data folder / TORVAL.ZOT
//   "\DUVANE\BETUXA" -> folder of the current drive / DUVANE / BETUXA
// Names match existing entries without regard to case; new ones are made in
// upper case. A name that would leave its folder ("..", "/", a "\" beyond
// the leading directory, control bytes, empty) is refused.
#pragma once
#include <string>
#include <string_view>

#include "platform/settings.hpp"

namespace pc {

struct HostPath {
  int error = 0;     // 0, or err::bad_file_name / err::path_not_found
  std::string path;  // the existing entry when one matches, else the upper-case name
};

HostPath map_dos_name(const Settings& settings, std::string_view dos_name);

}  // namespace pc
