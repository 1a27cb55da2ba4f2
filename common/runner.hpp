// The executable's side of a program: builds the platform from the settings
// and the state block, runs the program, and carries out where it ended
// (hand-over by exec, child programs, end to the operating system, fatal
// end, replacement by an outside program), giving the terminal back as it
// was found on every way out.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "common/routines.hpp"

namespace common {

using ProgramFactory = std::function<std::unique_ptr<CommonRoutines>(pc::Platform&)>;

// needs_state: the program runs only within a run of the system (started by
// the start-up program); started by hand without the state block it says so
// on the screen and ends. program_name ("KIVOLE") follows the last words of a
// fatal end on the shell, so the clerk can tell which program stopped.
int run_executable(const ProgramFactory& make, bool needs_state, std::string_view program_name);

}  // namespace common
