// The routines every program carries: one class, CommonRoutines, that every
// program derives from. They work on the shared variables they hold, as the
// programs always have: the caller sets the inputs, calls the routine, and
// reads the results.
//
// The class is a chain of layers, one concern a layer, each in a header of
// its own and standing on the layers below it, which it calls:
//
//   RoutinesCore       common/routines_core.hpp: the PC, keys, shared state,
//                      the cursor and writing at it, screen save
//   RoundingAndDates   common/dates.hpp: money rounding and "aammdd" dates
//   ScreenFrames       common/screen_frames.hpp: colours, frames, the header
//   FieldInput         common/field_input.hpp: the field editors and cells
//   MessageLine        common/message_line.hpp: row 23 and the progress
//   PrinterBox         common/printer_box.hpp: printer box and print pause
//   Statements         common/statements.hpp: the error policy and the file,
//                      printer and sort statements it guards
//   CommonRoutines     this file: the style flags and program control
//
// Only these layers reach the PC; a program reaches it through them. The
// number functions are free functions, in common/numbers.hpp.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/statements.hpp"

namespace common {

class CommonRoutines : public Statements {
 public:
  using Statements::Statements;

  // A program's entry routine: from its start to its hand-over or end.
  virtual void run() {}

  // ---- Style flag routines ----
  int flag_pos = 0;
  std::string flag_record;
  std::string flag_work;

  void set_flag_on();
  void set_flag_off();
  void read_flag();
  void set_flag_on_and_close();
  void set_flag_off_and_close();
  void read_flag_and_close();
  void close_flag_file();
  void close_flag_file_2();
  void close_flag_file_3();

  // ---- Program control ----
  // Hands over to a program of the system ("\DUVANE\BETUXA"); returns its
  // error number only when it cannot be started.
  [[nodiscard]] int hand_over(std::string_view dos_path);
  // Runs a child program and resumes; 0, or the error when it cannot start.
  [[nodiscard]] int run_child(std::string_view dos_path);
  // An outside program takes the place of this one; returns its error
  // number only when it cannot be started.
  [[nodiscard]] int replace_with(std::string_view outside_program);
  // True when a setting names the outside program ("\DUVANE\PIRUTE",
  // "VELMO", ...): one that none names is not installed here.
  bool outside_program_named(std::string_view outside_program) const;
  // The program of this system that the settings put in an outside
  // program's place ("\\DUVANE\\XEBUMA"), if any.
  std::optional<std::string> stand_in_program(std::string_view outside_program) const;
  [[noreturn]] void end_to_os();
  // The same, for a program run by hand whose last words must still be read
  // once the terminal is given back (the PC left its last screen standing).
  [[noreturn]] void end_to_os(std::string_view last_words);
};

}  // namespace common
