// SISTEMA.KLN, the start-mode flag: "1" after the user has left through the
// menu, so the next start is a quick one; "0" while the system runs. Read
// and written at record 1 on the small-file channel, the file made when it
// is missing, and closed again at once.
#pragma once
#include <string>
#include <string_view>

#include "common/routines.hpp"

namespace startup {

std::string read_start_flag_file(common::CommonRoutines& r);
// The flag written into the record as read, the file's other bytes kept.
void write_start_flag_file(common::CommonRoutines& r, std::string_view flag);

}  // namespace startup
