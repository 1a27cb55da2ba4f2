// The PC without a terminal, over a data folder: what the tests, the demo
// data builder and the benchmarks run the programs on. Keys come from a
// script, the printer is captured, the clock can be fixed, and the program
// control records what a program asks to start instead of starting it.
#pragma once
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"
#include "platform/headless.hpp"
#include "platform/platform.hpp"
#include "platform/printer.hpp"
#include "platform/program.hpp"
#include "platform/settings.hpp"

namespace fixture {

// Settings of a data folder: every drive letter on the folder itself, the
// printer a file LPT1.PRN there, waits of no length, no outside program.
pc::Settings folder_settings(const std::filesystem::path& folder);

// Records the programs asked for; any program can start but those named
// in `missing` (upper case).
class RecordingProgramControl : public pc::ProgramControl {
 public:
  int can_start(std::string_view dos_path) override;
  int run_child(std::string_view dos_path) override;

  std::set<std::string> missing;
  std::vector<std::string> children;                 // child programs run, in order, upper case
  std::function<void(const std::string&)> on_child;  // what a child does (writes files, ...)
};

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(const std::filesystem::path& folder);
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  pc::Settings settings;
  pc::HeadlessBackend keys;
  pc::Console console{keys};
  pc::RecordFiles files{settings};
  pc::CapturePrinter printer;
  pc::Clock clock;
  RecordingProgramControl programs;
  pc::Platform platform{settings, console, files, printer, clock, programs};
};

}  // namespace fixture
