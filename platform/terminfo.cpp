// Kept apart: <term.h> defines a macro for every capability name.
#include "platform/terminfo.hpp"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
// Capability macros that are also names of TerminalCaps.
#undef bell
#undef clear
#undef cursor_normal
#undef move

#include <cstring>

namespace pc {

namespace {

// A capability without its padding marks ("$<5>"), which only tputs reads.
std::string string_cap(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p != 0; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* end = std::strchr(p, '>')) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string expand(const std::string& format, int a, int b = 0) {
  if (format.empty()) return {};
  const char* s = tiparm(format.c_str(), a, b);
  return s ? std::string(s) : std::string();
}

// The ANSI colour numbers of setaf/setab for the 8 PC colours (setf/setb
// take the PC's own order).
constexpr int ansi_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string TerminalCaps::move(int row, int col) const { return expand(cup, row, col); }

std::string TerminalCaps::foreground(int color) const {
  if (ansi_colors) return expand(setaf, ansi_order[color & 7] + (color & 8));
  return expand(setf, color);
}

std::string TerminalCaps::background(int color) const {
  if (ansi_colors) return expand(setab, ansi_order[color & 7]);
  return expand(setb, color);
}

std::optional<TerminalCaps> load_terminal_caps(int fd) {
  // An unknown TERM must not leave the user without a screen.
  const char* names[] = {nullptr, "xterm-256color", "xterm", "vt100"};
  for (const char* name : names) {
    int error = 0;
    TERMINAL* previous = cur_term;
    if (setupterm(name, fd, &error) != OK) {
      set_curterm(previous);
      continue;
    }
    TerminalCaps c;
    c.cup = string_cap("cup");
    if (c.cup.empty()) {  // a terminal that cannot place the cursor is no use
      del_curterm(cur_term);
      set_curterm(previous);
      continue;
    }
    c.enter_program = string_cap("smcup");
    c.leave_program = string_cap("rmcup");
    c.clear = string_cap("clear");
    c.attrs_off = string_cap("sgr0");
    c.blink = string_cap("blink");
    c.bold = string_cap("bold");
    c.reverse = string_cap("rev");
    c.cursor_hidden = string_cap("civis");
    c.cursor_normal = string_cap("cnorm");
    c.cursor_block = string_cap("cvvis");
    c.bell = string_cap("bel");
    c.setaf = string_cap("setaf");
    c.setab = string_cap("setab");
    c.setf = string_cap("setf");
    c.setb = string_cap("setb");
    c.ansi_colors = !c.setaf.empty() && !c.setab.empty();
    const bool any_colors = c.ansi_colors || (!c.setf.empty() && !c.setb.empty());
    const int colors = tigetnum("colors");
    c.colors = any_colors && colors > 0 ? colors : 0;
    c.auto_margins = tigetflag("am") > 0;
    c.wrap_glitch = tigetflag("xenl") > 0;
    // Everything is copied out; the description itself is not needed again.
    del_curterm(cur_term);
    set_curterm(previous);
    return c;
  }
  return std::nullopt;
}

}  // namespace pc
