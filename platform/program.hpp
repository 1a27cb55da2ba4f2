// Program control: how a program of the system ends (hand-over, end to the
// operating system, fatal end, replaced by an outside program), the child
// programs it runs, and the state block that travels with a hand-over.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"
#include "platform/files.hpp"
#include "platform/terminal.hpp"

namespace pc {

// Thrown by a program to end; the executable's main() carries it out, a test
// sees it as a value.
struct ProgramExit {
  enum class Kind { HandOver, EndToOs, Fatal, Replace };
  Kind kind = Kind::EndToOs;
  std::string target;   // DOS path of the next program, or the outside program
  std::string message;  // fatal: what the user must still read after the terminal is given back
};

class ProgramControl {
 public:
  virtual ~ProgramControl() = default;
  // 0 when the program named (a system program "\DUVANE\BETUXA" or an
  // outside program) can be started, else err::cannot_start.
  virtual int can_start(std::string_view dos_path) = 0;
  // Runs a program as a child and waits for it; 0, or err::cannot_start.
  virtual int run_child(std::string_view dos_path) = 0;
};

// Everything that travels with a hand-over.
struct StateBlock {
  std::vector<std::uint8_t> shared_state;  // opaque here; common/records gives it its form
  Screen screen;
  int foreground = 7;
  int background = 0;
  std::vector<ChannelInfo> channels;  // kept channels, with their inherited descriptors
  std::optional<TerminalMode> terminal_mode;

  std::vector<std::uint8_t> encode() const;
  // Fills *this; err::bad_state_block on a short, damaged or foreign block.
  int decode(const std::vector<std::uint8_t>& bytes);
};

// The state block handed to this process, if any (read once, at start).
// Returns err::bad_state_block when one was named but cannot be read.
int receive_state_block(std::optional<StateBlock>& out);

// Host path of a system program ("\DUVANE\BETUXA" -> bin folder/betuxa).
std::optional<std::string> system_program_path(const Settings& settings, std::string_view dos_path);

// The real program control, for the executables.
class PosixProgramControl : public ProgramControl {
 public:
  // kept: the channels that stay open across every hand-over and that a
  // child or an outside program inherits (the system names them).
  PosixProgramControl(const Settings& settings, RecordFiles& files, TerminalBackend* terminal,
                      std::span<const int> kept);
  int can_start(std::string_view dos_path) override;
  int run_child(std::string_view dos_path) override;

  // Replaces the process by the system program named, with the state block;
  // returns only on failure (its error number).
  int exec_system_program(std::string_view dos_path, const StateBlock& block);
  // Replaces the process by an outside program; returns only on failure.
  int exec_outside_program(std::string_view dos_path);
  // True for a channel that stays open across a hand-over.
  bool is_kept(int channel) const;

 private:
  const Settings& settings_;
  RecordFiles& files_;
  TerminalBackend* terminal_;
  std::vector<int> kept_;
};

}  // namespace pc
