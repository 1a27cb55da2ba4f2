// Test harness: runs a program object in-process on the headless console
// with a key script, a fresh fixture folder, a fixed clock and a printer
// capture; hand-overs, child programs and ends are intercepted and returned
// as values.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/routines.hpp"
#include "platform/headless.hpp"
#include "platform/platform.hpp"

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

// Program control of the tests: records what the program asked for.
class RecordingProgramControl : public pc::ProgramControl {
 public:
  int can_start(std::string_view dos_path) override;
  int run_child(std::string_view dos_path) override;

  std::set<std::string> missing;      // DOS paths (upper case) that cannot be started
  std::vector<std::string> children;  // child programs run, in order
  std::function<void(const std::string&)> on_child;  // what a child does (writes files, ...)
};

struct Outcome {
  enum class Kind { Returned, HandOver, EndToOs, Fatal, Replace, KeysExhausted };
  Kind kind = Kind::Returned;
  std::string target;
  std::string message;
  std::string source;  // a fatal end: the source file that ended the program
};
std::string to_string(Outcome::Kind k);

class TestRig {
 public:
  TestRig();
  ~TestRig();

  TempDir dir;
  pc::Settings settings;
  pc::HeadlessBackend keys;
  pc::Console console{keys};
  pc::RecordFiles files;
  pc::CapturePrinter printer;
  pc::Clock clock;
  RecordingProgramControl programs;
  pc::Platform platform;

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
