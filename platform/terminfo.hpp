// The escape sequences of the terminal in use, from its terminfo description
// (read with ncurses' terminfo library). The terminal back end draws with
// these and nothing else, so any terminal with a description works.
#pragma once
#include <optional>
#include <string>

namespace pc {

struct TerminalCaps {
  std::string enter_program;  // smcup: the program's own screen
  std::string leave_program;  // rmcup: the shell's screen back
  std::string clear;          // clear the screen, cursor home
  std::string attrs_off;      // sgr0: every attribute and colour off
  std::string blink;
  std::string bold;
  std::string reverse;
  std::string cursor_hidden;  // civis
  std::string cursor_normal;  // cnorm
  std::string cursor_block;   // cvvis
  std::string bell;
  int colors = 0;
  bool ansi_colors = true;    // setaf/setab (ANSI order); else setf/setb (PC order)
  bool auto_margins = false;  // am: writing the last column wraps
  bool wrap_glitch = false;   // xenl: ... but only at the next character

  // Parameterised sequences; row and column from 0.
  std::string move(int row, int col) const;
  std::string foreground(int color) const;  // PC colour number 0-15
  std::string background(int color) const;  // PC colour number 0-7

  std::string cup, setaf, setab, setf, setb;  // their raw forms
};

// The description of TERM, or of the first of a few common fallbacks when
// TERM names none; nothing when there is none at all.
std::optional<TerminalCaps> load_terminal_caps(int fd);

}  // namespace pc
