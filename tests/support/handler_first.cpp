/*
 * Arms a single failure on the first file opening, runs the program and watches each presented
 * screen for the handler's text.
 */
#include "tests/support/handler_first.hpp"

#include "platform/errors.hpp"

namespace testing_support {

FirstOpenRefused run_with_first_open_refused(TestRig& rig, const ProgramMaker& make, std::string_view keys) {
  FirstOpenRefused seen;
  rig.keys.on_present = [&](const pc::Screen& s) {
    if (pc::row_text(s, 23, 1, 5) == "pd...") seen.showed_pd = true;
  };
  // Channel 0: whichever channel the program opens first.
  rig.files.inject_failure(pc::FileOp::Open, 0, pc::err::permission_denied, 1);
  const auto program = make(rig.platform);
  seen.outcome = rig.run(*program, keys);
  // The hook refers to the local `seen`, so it must not stay installed after this call.
  rig.keys.on_present = nullptr;
  return seen;
}

}  // namespace testing_support
