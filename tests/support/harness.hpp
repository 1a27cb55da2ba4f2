// Test harness: runs a program object in-process on the headless console
// with a key script, a fresh fixture folder, a fixed clock and a printer
// capture; hand-overs, child programs and ends are intercepted and returned
// as values.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/routines.hpp"
#include "platform/headless.hpp"
#include "platform/platform.hpp"
#include "tools/headless_platform.hpp"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

using fixture::RecordingProgramControl;

struct Outcome {
  enum class Kind { Returned, HandOver, EndToOs, Fatal, Replace, KeysExhausted };
  Kind kind = Kind::Returned;
  std::string target;
  std::string message;
};
std::string to_string(Outcome::Kind k);

// `polls` passes of a key wait that find no key, in the key-script notation
// (what a pause or a progress figure waits through).
inline std::string idle_polls(int polls) {
  std::string out;
  for (int i = 0; i < polls; ++i) out += "{Idle}";
  return out;
}

class TestRig {
 public:
  TestRig();
  ~TestRig();

  TempDir dir;
  // The headless platform over the folder, and its parts by name.
  fixture::HeadlessPlatform machine{dir.path()};
  pc::Settings& settings = machine.settings;
  pc::HeadlessBackend& keys = machine.keys;
  pc::Console& console = machine.console;
  pc::RecordFiles& files = machine.files;
  pc::CapturePrinter& printer = machine.printer;
  pc::Clock& clock = machine.clock;
  RecordingProgramControl& programs = machine.programs;
  pc::Platform& platform = machine.platform;

  // Queues keys (notation of pc::parse_key_script) and runs program.run().
  Outcome run(common::CommonRoutines& program, std::string_view script = {});
  // Runs any piece of a program the same way (a routine, a dialog).
  Outcome run(const std::function<void()>& body, std::string_view script = {});

  // Screen reading: UTF-8 text of a row segment, attribute of a cell.
  std::string row(int r, int col = 1, int width = 80) const;
  std::string screen_text() const;
  std::uint8_t attr(int r, int c) const { return console.screen().attr_at(r, c); }

  // Files of the fixture folder, by host file name.
  std::filesystem::path path(const std::string& name) const { return dir.path() / name; }
  std::vector<std::uint8_t> read_file(const std::string& name) const;
  void write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  void write_file(const std::string& name, std::string_view bytes) const;
  bool exists(const std::string& name) const;
};

}  // namespace testing_support
