// For the table test of the programs that install the run-time error
// handler: each must install it before it opens a file, so an error 70 on
// its first opening shows "pd..." and the opening is tried again, where a
// program without the handler ends with the fatal line. A program that
// installs the handler adds its row to that table when it is built.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "common/routines.hpp"
#include "tests/support/harness.hpp"

namespace testing_support {

struct FirstOpenRefused {
  bool showed_pd = false;  // "pd..." stood at 23,1 on a screen brought to the display
  Outcome outcome;         // how the run ended (the key script running out included)
};

using ProgramMaker = std::function<std::unique_ptr<common::CommonRoutines>(pc::Platform&)>;

// Runs the program on the rig (its fixture already written) with the first
// file opening refused once with error 70, and the keys given.
FirstOpenRefused run_with_first_open_refused(TestRig& rig, const ProgramMaker& make, std::string_view keys = {});

}  // namespace testing_support
