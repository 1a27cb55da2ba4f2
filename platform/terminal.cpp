#define NCURSES_WIDECHAR 1
#include "platform/terminal.hpp"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.hpp"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

// What a signal handler needs to give the terminal back. Signal handlers can
// reach nothing else, so this one piece lives outside the back end object;
// only one back end owns the terminal at a time.
struct SignalRescue {
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t suspended = 0;  // a child program has the terminal
  int wake_fd = -1;                     // write end of the self-pipe
  termios original{};
  char reset[256]{};  // attributes off, cursor shown, main screen back
  std::size_t reset_len = 0;
};
SignalRescue rescue;

constexpr int quit_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Every signal whose action curses or this back end changes.
constexpr int touched_signals[] = {SIGWINCH, SIGTSTP, SIGINT, SIGTERM, SIGHUP, SIGQUIT,
                                   SIGSEGV,  SIGBUS,  SIGFPE, SIGILL,  SIGABRT};

void write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Async-signal-safe: only write() and tcsetattr().
void rescue_terminal() {
  if (!rescue.active) return;
  rescue.active = 0;
  write_all(STDOUT_FILENO, rescue.reset, rescue.reset_len);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &rescue.original);
}

void on_winch(int) {
  const int saved = errno;
  if (rescue.wake_fd >= 0) {
    const char c = 'w';
    [[maybe_unused]] const ssize_t w = ::write(rescue.wake_fd, &c, 1);
  }
  errno = saved;
}

void on_quit(int sig) {
  // While a child program runs, Ctrl-C and Ctrl-\ are meant for it.
  if (rescue.suspended && (sig == SIGINT || sig == SIGQUIT)) return;
  rescue_terminal();
  _exit(128 + sig);
}

void on_crash(int sig) {
  rescue_terminal();
  // SA_RESETHAND put the default action back: let it happen (core dump).
  ::raise(sig);
}

// A terminfo string without its padding marks ("$<5>"), which only tputs understands.
std::string capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p != 0; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// curses numbers its colours in another order than the PC.
constexpr short curses_color[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class ColorMode { Sixteen, Eight, None };

}  // namespace

struct TerminalBackend::Impl {
  SCREEN* term = nullptr;
  termios original{};
  termios program{};
  int wake[2] = {-1, -1};
  struct sigaction old_actions[NSIG]{};

  KeyDecoder decoder;
  int esc_wait_ms = Settings::default_esc_wait_ms;

  Screen last{};
  bool have_last = false;
  ScreenBuffer drawn{};
  bool drawn_valid = false;
  int cursor_mode = -1;
  bool too_small = false;

  ColorMode colors = ColorMode::None;
  std::array<short, 128> pairs{};  // colour pair of curses foreground x PC background
  int next_pair = 1;

  bool suspended = false;
  bool restored = false;

  // A crash from running out of stack can only be handled on a stack of its own.
  std::vector<char> crash_stack;
  stack_t old_crash_stack{};
  bool crash_stack_set = false;

  void save_signals();
  void install_signals();
  void remove_signals();
  short pair_for(int fg, int bg);
  attr_t attributes_of(std::uint8_t attr, short& pair);
  void draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr);
  void draw(const Screen& s);
  void show_too_small();
  void fit_to_window();
  void drain_wake();
  [[noreturn]] void terminal_lost();
};

// Before curses starts, so that the end puts back what the program had, not
// the handlers curses installs for itself.
void TerminalBackend::Impl::save_signals() {
  for (int s : touched_signals) sigaction(s, nullptr, &old_actions[s]);
}

void TerminalBackend::Impl::install_signals() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = on_winch;
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = on_quit;
  sa.sa_flags = 0;
  for (int s : quit_signals) sigaction(s, &sa, nullptr);
  crash_stack.resize(64 * 1024);
  stack_t ss{};
  ss.ss_sp = crash_stack.data();
  ss.ss_size = crash_stack.size();
  crash_stack_set = sigaltstack(&ss, &old_crash_stack) == 0;
  sa.sa_handler = on_crash;
  sa.sa_flags = SA_RESETHAND | SA_NODEFER | (crash_stack_set ? SA_ONSTACK : 0);
  for (int s : crash_signals) sigaction(s, &sa, nullptr);
}

void TerminalBackend::Impl::remove_signals() {
  for (int s : touched_signals) sigaction(s, &old_actions[s], nullptr);
  if (crash_stack_set) {
    sigaltstack(&old_crash_stack, nullptr);
    crash_stack_set = false;
  }
}

// Pairs are handed out as combinations first appear: terminals such as
// "screen" offer only 64, one short of every 8 x 8 combination.
short TerminalBackend::Impl::pair_for(int fg, int bg) {
  short& pair = pairs[static_cast<std::size_t>(bg * 16 + fg)];
  if (pair == 0 && next_pair < COLOR_PAIRS) {
    pair = static_cast<short>(next_pair++);
    init_pair(pair, static_cast<short>(fg), curses_color[bg]);
  }
  return pair;
}

attr_t TerminalBackend::Impl::attributes_of(std::uint8_t attr, short& pair) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  attr_t a = (attr & 0x80) ? A_BLINK : A_NORMAL;
  pair = 0;
  switch (colors) {
    case ColorMode::Sixteen:
      pair = pair_for(curses_color[fg & 7] + (fg >= 8 ? 8 : 0), bg);
      break;
    case ColorMode::Eight:
      pair = pair_for(curses_color[fg & 7], bg);
      if (fg >= 8) a |= A_BOLD;
      break;
    case ColorMode::None:
      if (fg >= 8) a |= A_BOLD;
      if (bg != 0) a |= A_REVERSE;
      break;
  }
  return a;
}

void TerminalBackend::Impl::draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  short pair = 0;
  const attr_t a = attributes_of(attr, pair);
  wchar_t text[2] = {ch == 0 ? L' ' : static_cast<wchar_t>(cp437_to_unicode(ch)), L'\0'};
  cchar_t cell;
  setcchar(&cell, text, a, pair, nullptr);
  // The bottom-right cell reports ERR (nowhere to advance to) but is stored.
  mvwadd_wch(stdscr, row, col, &cell);
}

void TerminalBackend::Impl::draw(const Screen& s) {
  for (int r = 0; r < screen_rows; ++r) {
    for (int c = 0; c < screen_cols; ++c) {
      const std::size_t i = Screen::index(r + 1, c + 1);
      if (drawn_valid && drawn[i] == s.cells[i] && drawn[i + 1] == s.cells[i + 1]) continue;
      draw_cell(r, c, s.cells[i], s.cells[i + 1]);
    }
  }
  drawn = s.cells;
  drawn_valid = true;
  const int mode = !s.cursor_visible ? 0 : s.cursor_shape == CursorShape::Block ? 2 : 1;
  if (mode != cursor_mode) {
    curs_set(mode);
    cursor_mode = mode;
  }
  wmove(stdscr, s.cursor_row - 1, s.cursor_col - 1);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::Impl::show_too_small() {
  using namespace pc::literals;
  std::string text = "La ventana debe medir al menos 80 x 25; ahora mide "_cp;
  text += std::to_string(COLS);
  text += " x ";
  text += std::to_string(LINES);
  text += ".";
  std::wstring wide;
  for (char c : text) wide += static_cast<wchar_t>(cp437_to_unicode(static_cast<std::uint8_t>(c)));
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  mvwaddwstr(stdscr, 0, 0, wide.c_str());
  curs_set(0);
  cursor_mode = 0;
  wnoutrefresh(stdscr);
  doupdate();
  drawn_valid = false;
}

// Takes the window's size as it is now.
void TerminalBackend::Impl::fit_to_window() {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS))
    resizeterm(ws.ws_row, ws.ws_col);
  too_small = LINES < screen_rows || COLS < screen_cols;
  // After a resize the terminal's content is anyone's guess: paint it all.
  werase(stdscr);
  clearok(curscr, TRUE);
  drawn_valid = false;
}

void TerminalBackend::Impl::drain_wake() {
  char buf[64];
  while (::read(wake[0], buf, sizeof buf) > 0) {
  }
}

void TerminalBackend::Impl::terminal_lost() {
  // The terminal hung up or stopped giving input: nobody can answer a key
  // wait any more, so end as a hang-up would.
  if (!restored) {
    rescue_terminal();
    remove_signals();
    restored = true;
  }
  _exit(128 + SIGHUP);
}

TerminalBackend::TerminalBackend() : impl_(std::make_unique<Impl>()) {}

TerminalBackend::~TerminalBackend() { restore(); }

std::unique_ptr<TerminalBackend> TerminalBackend::start(const TerminalStart& how) {
  const std::optional<TerminalMode>& original = how.original;
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO) || rescue.active) return nullptr;
  termios now{};
  if (::tcgetattr(STDIN_FILENO, &now) != 0) return nullptr;

  std::unique_ptr<TerminalBackend> self(new TerminalBackend());
  Impl& m = *self->impl_;
  m.original = now;
  m.esc_wait_ms = how.esc_wait_ms;
  m.decoder = KeyDecoder{how.esc_wait_ms};
  if (original && original->termios_bytes.size() == sizeof(termios))
    std::memcpy(&m.original, original->termios_bytes.data(), sizeof(termios));

  // Only the character type: numbers must keep their C formatting.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");

  m.save_signals();
  use_env(FALSE);  // the window's real size, not a stale LINES/COLUMNS
  // An unknown TERM must not leave the user without a screen.
  for (const char* name : {static_cast<const char*>(nullptr), "xterm-256color", "xterm", "vt100"}) {
    m.term = newterm(name, stdout, stdin);
    if (m.term != nullptr) break;
  }
  if (m.term == nullptr) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &now);
    m.remove_signals();
    m.restored = true;
    return nullptr;
  }
  set_term(m.term);
  typeahead(-1);  // the keyboard is read by us, never by curses
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);

  termios prog{};
  ::tcgetattr(STDIN_FILENO, &prog);
  prog.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | BRKINT | PARMRK);
  prog.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  prog.c_lflag |= NOFLSH;
  prog.c_cflag = (prog.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  prog.c_cc[VMIN] = 1;
  prog.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &prog);
  m.program = prog;
  def_prog_mode();

  if (has_colors() && start_color() == OK) {
    if (COLORS >= 16 && COLOR_PAIRS > 128) m.colors = ColorMode::Sixteen;
    else if (COLOR_PAIRS > 1) m.colors = ColorMode::Eight;
  }

  if (::pipe2(m.wake, O_CLOEXEC | O_NONBLOCK) != 0) m.wake[0] = m.wake[1] = -1;

  std::string reset = capability("sgr0") + capability("cnorm") + capability("rmcup");
  if (reset.size() > sizeof rescue.reset) reset.resize(sizeof rescue.reset);
  std::memcpy(rescue.reset, reset.data(), reset.size());
  rescue.reset_len = reset.size();
  rescue.original = m.original;
  rescue.wake_fd = m.wake[1];
  rescue.suspended = 0;
  rescue.active = 1;
  m.install_signals();

  m.fit_to_window();
  return self;
}

void TerminalBackend::present(const Screen& screen) {
  Impl& m = *impl_;
  m.last = screen;
  m.have_last = true;
  if (m.suspended || m.restored) return;
  if (m.too_small) {
    m.show_too_small();
    return;
  }
  m.draw(screen);
}

std::optional<Key> TerminalBackend::read_key(int timeout_ms) {
  Impl& m = *impl_;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : 0);
  bool waited = false;
  for (;;) {
    if (auto k = m.decoder.next()) {
      if (m.too_small) continue;  // the user cannot see what the key would do
      return k;
    }
    auto now = Clock::now();
    if (m.decoder.expire_if_due(now)) continue;
    if (waited && timeout_ms >= 0 && now >= deadline) return std::nullopt;

    int wait = -1;
    if (timeout_ms >= 0)
      wait = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
    if (const auto expiry = m.decoder.expiry()) {
      const int left = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*expiry - now).count());
      wait = wait < 0 ? left : std::min(wait, left);
    }
    if (wait < 0 && timeout_ms >= 0) wait = 0;

    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {m.wake[0], POLLIN, 0}};
    const int n = ::poll(fds, m.wake[0] >= 0 ? 2 : 1, wait);
    waited = true;
    if (n < 0) {
      if (errno == EINTR) continue;
      m.terminal_lost();
    }
    if (n > 0 && (fds[1].revents & POLLIN)) {
      m.drain_wake();
      if (!m.suspended) {
        m.fit_to_window();
        if (m.have_last) present(m.last);
      }
    }
    if (fds[0].revents & POLLIN) {
      std::uint8_t buf[256];
      const ssize_t r = ::read(STDIN_FILENO, buf, sizeof buf);
      if (r > 0) {
        m.decoder.feed(buf, static_cast<std::size_t>(r), Clock::now());
      } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
        m.terminal_lost();
      }
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      m.terminal_lost();
    }
  }
}

void TerminalBackend::bell() {
  if (impl_->restored || impl_->suspended) return;
  beep();
}

void TerminalBackend::sleep_ms(int ms) {
  Impl& m = *impl_;
  if (m.have_last && !m.restored) present(m.last);
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0);
  for (;;) {
    const auto now = Clock::now();
    if (now >= deadline) return;
    const int wait = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
    pollfd fd{m.wake[0], POLLIN, 0};
    const int n = ::poll(&fd, m.wake[0] >= 0 ? 1 : 0, wait);
    if (n > 0 && (fd.revents & POLLIN)) {
      m.drain_wake();
      if (!m.suspended && !m.restored) {
        m.fit_to_window();
        if (m.have_last) present(m.last);
      }
    }
  }
}

TerminalMode TerminalBackend::original_mode() const {
  TerminalMode mode;
  const auto* p = reinterpret_cast<const std::uint8_t*>(&impl_->original);
  mode.termios_bytes.assign(p, p + sizeof(termios));
  return mode;
}

void TerminalBackend::suspend() {
  Impl& m = *impl_;
  if (m.suspended || m.restored) return;
  def_prog_mode();
  endwin();
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &m.original);
  m.suspended = true;
  rescue.suspended = 1;
}

void TerminalBackend::resume() {
  Impl& m = *impl_;
  if (!m.suspended || m.restored) return;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &m.program);
  reset_prog_mode();
  m.suspended = false;
  rescue.suspended = 0;
  m.decoder = KeyDecoder{m.esc_wait_ms};
  m.cursor_mode = -1;
  m.fit_to_window();
}

void TerminalBackend::prepare_exec() {
  Impl& m = *impl_;
  if (m.restored || m.suspended) return;
  // The next program paints over this screen; leaving curses now would show
  // the shell for a moment.
  if (m.have_last) present(m.last);
  std::fflush(stdout);
}

void TerminalBackend::restore() {
  Impl& m = *impl_;
  if (m.restored) return;
  m.restored = true;
  if (!m.suspended) {
    endwin();
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &m.original);
    const std::string cnorm = capability("cnorm");
    write_all(STDOUT_FILENO, cnorm.data(), cnorm.size());
  }
  rescue.active = 0;
  rescue.suspended = 0;
  m.remove_signals();
  rescue.wake_fd = -1;
  delscreen(m.term);
  m.term = nullptr;
  for (int& fd : m.wake)
    if (fd >= 0) ::close(fd), fd = -1;
}

}  // namespace pc
