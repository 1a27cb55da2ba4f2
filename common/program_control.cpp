// Program control: the hand-over to the next program, child programs,
// outside programs and the end to the operating system.
#include "common/routines.hpp"
#include "platform/cp437.hpp"

namespace common {

int CommonRoutines::hand_over(std::string_view dos_path) {
  if (const int e = platform.programs.can_start(dos_path)) return e;
  throw pc::ProgramExit{pc::ProgramExit::Kind::HandOver, std::string(dos_path), {}};
}

int CommonRoutines::run_child(std::string_view dos_path) { return platform.programs.run_child(dos_path); }

bool CommonRoutines::outside_program_named(std::string_view outside_program) const {
  return platform.settings.outside_program(std::string(outside_program)).has_value();
}

int CommonRoutines::replace_with(std::string_view outside_program) {
  if (const int e = platform.programs.can_start(outside_program)) return e;
  throw pc::ProgramExit{pc::ProgramExit::Kind::Replace, std::string(outside_program), {}};
}

std::optional<std::string> CommonRoutines::stand_in_program(std::string_view outside_program) const {
  return platform.settings.stand_in(std::string(outside_program));
}

void CommonRoutines::end_to_os() { end_to_os({}); }

void CommonRoutines::end_to_os(std::string_view last_words) {
  screen().flush();
  close_all_files();
  throw pc::ProgramExit{pc::ProgramExit::Kind::EndToOs, {}, pc::cp437_to_utf8(last_words)};
}

}  // namespace common
