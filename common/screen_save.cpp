// Screen save and restore for pop-up windows. The platform console is the
// screen, so the copy goes through it; no display memory or retrace timing is
// involved, and the flag the callers pass is kept only for their sake.
#include "common/routines_core.hpp"

namespace common {

void RoutinesCore::save_screen(int& /*no_retrace_flag*/, pc::ScreenBuffer& buffer) { screen().save(buffer); }

void RoutinesCore::restore_screen(int& /*no_retrace_flag*/, pc::ScreenBuffer& buffer) { screen().restore(buffer); }

}  // namespace common
