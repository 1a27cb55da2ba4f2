#include "platform/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/terminfo.hpp"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto quick_look_interval = std::chrono::microseconds(250);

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
// Every signal whose action this back end changes.
constexpr int touched_signals[] = {SIGWINCH, SIGINT, SIGTERM, SIGHUP, SIGQUIT,
                                   SIGSEGV,  SIGBUS, SIGFPE,  SIGILL, SIGABRT};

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

enum class ColorMode { Sixteen, Eight, None };

// What the terminal draws new characters with, as far as this program has
// set it. Unknown after a start, a child program or a hand-over.
struct Pen {
  bool known = false;
  bool colors_known = false;
  int fg = 0, bg = 0;  // PC colour numbers
  bool blink = false, bold = false, reverse = false;
};

}  // namespace

struct TerminalBackend::Impl {
  TerminalCaps caps;
  termios original{};
  termios program{};
  int wake[2] = {-1, -1};
  struct sigaction old_actions[NSIG] {};

  KeyDecoder decoder;
  Clock::time_point next_look{};  // the next look without waiting that goes to the terminal

  Screen last{};
  bool have_last = false;

  // What the terminal shows now, as far as this program knows.
  ScreenBuffer shown{};
  bool shown_valid = false;
  int at_row = -1, at_col = -1;  // the terminal's cursor, from 0; -1 unknown
  int cursor_mode = -1;          // 0 hidden, 1 normal, 2 block; -1 unknown
  Pen pen;

  int rows = 0, cols = 0;  // the window
  bool too_small = false;
  ColorMode colors = ColorMode::None;

  bool suspended = false;
  bool restored = false;

  // A crash from running out of stack can only be handled on a stack of its own.
  std::vector<char> crash_stack;
  stack_t old_crash_stack{};
  bool crash_stack_set = false;

  void save_signals();
  void install_signals();
  void remove_signals();
  void set_pen(std::string& out, std::uint8_t attr);
  void move_to(std::string& out, int row, int col);
  void draw(const Screen& s);
  void show_too_small();
  void fit_to_window();
  void leave_screen(std::string& out);
  void send(const std::string& out) const { write_all(STDOUT_FILENO, out.data(), out.size()); }
  void drain_wake();
  void give_back_typed_ahead();
  [[noreturn]] void terminal_lost();
};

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

// Brings the terminal's attributes to those of a PC attribute byte, sending
// only what changes; what is set stays in force after the update, so the
// next one starts from it.
void TerminalBackend::Impl::set_pen(std::string& out, std::uint8_t attr) {
  const int pc_fg = attr & 0x0F;
  const int pc_bg = (attr >> 4) & 0x07;
  Pen want;
  want.known = true;
  want.blink = (attr & 0x80) != 0;
  switch (colors) {
    case ColorMode::Sixteen:
      want.fg = pc_fg;
      want.bg = pc_bg;
      break;
    case ColorMode::Eight:
      want.fg = pc_fg & 7;
      want.bg = pc_bg;
      want.bold = pc_fg >= 8;
      break;
    case ColorMode::None:
      want.bold = pc_fg >= 8;
      want.reverse = pc_bg != 0;
      break;
  }
  // Attributes are only switched off all together, colours with them.
  if (!pen.known || (pen.blink && !want.blink) || (pen.bold && !want.bold) || (pen.reverse && !want.reverse)) {
    out += caps.attrs_off;
    pen = Pen{};
    pen.known = true;
  }
  if (want.blink && !pen.blink) out += caps.blink;
  if (want.bold && !pen.bold) out += caps.bold;
  if (want.reverse && !pen.reverse) out += caps.reverse;
  if (colors != ColorMode::None) {
    if (!pen.colors_known || pen.fg != want.fg) out += caps.foreground(want.fg);
    if (!pen.colors_known || pen.bg != want.bg) out += caps.background(want.bg);
  }
  want.colors_known = colors != ColorMode::None;
  pen = want;
}

void TerminalBackend::Impl::move_to(std::string& out, int row, int col) {
  if (row == at_row && col == at_col) return;
  out += caps.move(row, col);
  at_row = row;
  at_col = col;
}

void TerminalBackend::Impl::draw(const Screen& s) {
  std::string out;
  if (!shown_valid) {
    // Nothing of what the terminal shows is known: start from a clear screen.
    out += caps.attrs_off;
    pen = Pen{};
    pen.known = true;
    out += caps.clear;
    at_row = at_col = 0;
    if (caps.clear.empty()) at_row = at_col = -1;
  }
  // Where a character in the last column leaves the cursor differs from
  // terminal to terminal; the bottom right cell scrolls a terminal that
  // wraps at once, so there it is left alone.
  const bool skip_last_cell = caps.auto_margins && !caps.wrap_glitch && rows == screen_rows && cols == screen_cols;
  for (int r = 0; r < screen_rows; ++r) {
    for (int c = 0; c < screen_cols; ++c) {
      const std::size_t i = Screen::index(r + 1, c + 1);
      if (shown_valid && shown[i] == s.cells[i] && shown[i + 1] == s.cells[i + 1]) continue;
      if (skip_last_cell && r == screen_rows - 1 && c == screen_cols - 1) continue;
      move_to(out, r, c);
      set_pen(out, s.cells[i + 1]);
      append_cp437_utf8(out, s.cells[i]);
      if (c + 1 < screen_cols) ++at_col;
      else at_row = at_col = -1;
    }
  }
  shown = s.cells;
  shown_valid = true;
  const int mode = !s.cursor_visible ? 0 : s.cursor_shape == CursorShape::Block ? 2 : 1;
  if (mode != cursor_mode) {
    if (mode == 0) out += caps.cursor_hidden;
    else if (mode == 2 && !caps.cursor_block.empty()) out += caps.cursor_block;
    else out += caps.cursor_normal;
    cursor_mode = mode;
  }
  move_to(out, s.cursor_row - 1, s.cursor_col - 1);
  send(out);
}

void TerminalBackend::Impl::show_too_small() {
  using namespace pc::literals;
  std::string text = "La ventana debe medir al menos 80 x 25; ahora mide "_cp;
  text += std::to_string(cols);
  text += " x ";
  text += std::to_string(rows);
  text += ".";
  std::string out = caps.attrs_off + caps.clear + caps.move(0, 0) + cp437_to_utf8(text) + caps.cursor_hidden;
  pen = Pen{};
  pen.known = true;
  at_row = at_col = -1;
  cursor_mode = 0;
  shown_valid = false;
  send(out);
}

// Takes the window's size as it is now; everything is drawn again.
void TerminalBackend::Impl::fit_to_window() {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  } else {
    rows = screen_rows;
    cols = screen_cols;
  }
  too_small = rows < screen_rows || cols < screen_cols;
  shown_valid = false;
}

// The shell's screen back, with the cursor on its last line, as it is left
// for the shell or for a child program.
void TerminalBackend::Impl::leave_screen(std::string& out) {
  if (rows > 0) out += caps.move(rows - 1, 0);
  out += caps.attrs_off;
  out += caps.cursor_normal;
  out += caps.leave_program;
  pen = Pen{};
  at_row = at_col = -1;
  cursor_mode = -1;
}

void TerminalBackend::Impl::drain_wake() {
  char buf[64];
  while (::read(wake[0], buf, sizeof buf) > 0) {}
}

namespace {

// Whether this process may put bytes back into its terminal's input: the
// terminal must be its controlling one, and the kernel may forbid it.
bool can_push_input() {
  if (::tcgetsid(STDIN_FILENO) != ::getsid(0)) return false;
  const int fd = ::open("/proc/sys/dev/tty/legacy_tiocsti", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // a kernel that always allows it
  char c = '1';
  const ssize_t n = ::read(fd, &c, 1);
  ::close(fd);
  return n != 1 || c != '0';
}

}  // namespace

// Before a child program or the shell takes the terminal: the bytes this
// program read and did not take as keys go back into the terminal's input,
// ahead of what it still holds, so that whoever reads next gets them all in
// order. Where the kernel does not allow it they stay here, for this program
// after the child.
void TerminalBackend::Impl::give_back_typed_ahead() {
  if (decoder.typed_ahead().bytes.empty() || !can_push_input()) return;
  // What the terminal still holds is taken first, to go back behind them.
  for (;;) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    std::uint8_t buf[256];
    if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) break;
    const ssize_t r = ::read(STDIN_FILENO, buf, sizeof buf);
    if (r <= 0) break;
    decoder.feed(buf, static_cast<std::size_t>(r), Clock::now());
  }
  const std::string bytes = decoder.typed_ahead().bytes;
  std::size_t pushed = 0;
  while (pushed < bytes.size() && ::ioctl(STDIN_FILENO, TIOCSTI, &bytes[pushed]) == 0) ++pushed;
  decoder.drop(pushed);  // handed back to the terminal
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
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO) || rescue.active) return nullptr;
  termios now{};
  if (::tcgetattr(STDIN_FILENO, &now) != 0) return nullptr;
  auto caps = load_terminal_caps(STDOUT_FILENO);
  if (!caps) return nullptr;

  std::unique_ptr<TerminalBackend> self(new TerminalBackend());
  Impl& m = *self->impl_;
  m.caps = std::move(*caps);
  m.original = now;
  const std::optional<TerminalMode>& handed = how.original;
  if (handed && handed->termios_bytes.size() == sizeof(termios))
    std::memcpy(&m.original, handed->termios_bytes.data(), sizeof(termios));
  m.decoder = KeyDecoder{how.esc_wait_ms};
  // The keys the program before this one read and did not take come first.
  if (handed) m.decoder.hold(handed->typed_ahead);
  if (m.caps.colors >= 16) m.colors = ColorMode::Sixteen;
  else if (m.caps.colors >= 8) m.colors = ColorMode::Eight;

  m.save_signals();
  termios prog = now;
  prog.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | BRKINT | PARMRK);
  prog.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  prog.c_lflag |= NOFLSH;
  prog.c_cflag = (prog.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  prog.c_cc[VMIN] = 1;
  prog.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &prog);
  m.program = prog;

  if (::pipe2(m.wake, O_CLOEXEC | O_NONBLOCK) != 0) m.wake[0] = m.wake[1] = -1;

  std::string reset = m.caps.attrs_off + m.caps.cursor_normal + m.caps.leave_program;
  if (reset.size() > sizeof rescue.reset) reset.resize(sizeof rescue.reset);
  std::memcpy(rescue.reset, reset.data(), reset.size());
  rescue.reset_len = reset.size();
  rescue.original = m.original;
  rescue.wake_fd = m.wake[1];
  rescue.suspended = 0;
  rescue.active = 1;
  m.install_signals();

  m.fit_to_window();
  // The program before this one (a hand-over) left the terminal on the
  // program's screen; the first program of the run switches to it.
  if (!handed) m.send(m.caps.enter_program);
  // ... and left its last screen on it: only what differs is drawn.
  if (handed && handed->screen_shown && how.shown && !m.too_small && handed->rows == m.rows && handed->cols == m.cols) {
    m.shown = how.shown->cells;
    m.shown_valid = true;
  }
  return self;
}

namespace {
bool same_screen(const Screen& a, const Screen& b) {
  return a.cursor_row == b.cursor_row && a.cursor_col == b.cursor_col && a.cursor_visible == b.cursor_visible &&
         a.cursor_shape == b.cursor_shape && std::memcmp(a.cells.data(), b.cells.data(), screen_bytes) == 0;
}
}  // namespace

void TerminalBackend::present(const Screen& screen) {
  Impl& m = *impl_;
  // A print loop brings the display up to date before every record, when
  // it looks for the pause key; most of those find the screen the terminal
  // shows already, and cost only this comparison.
  if (m.have_last && m.shown_valid && same_screen(m.last, screen)) return;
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
    // Once the time is up, what the terminal has delivered already is still
    // read, so that a key half read is finished rather than cut.
    const bool late = waited && timeout_ms >= 0 && now >= deadline;
    // A look that does not wait (a print loop's pause check, before every
    // record) asks the terminal at most once in a quarter of a millisecond:
    // a key is still seen a fraction of a millisecond after it came, and a
    // job of a hundred thousand records is spared as many system calls.
    if (timeout_ms == 0 && !waited && !m.decoder.pending()) {
      if (now < m.next_look) return std::nullopt;
      m.next_look = now + quick_look_interval;
    }

    int wait = -1;
    if (timeout_ms >= 0) wait = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
    if (const auto expiry = m.decoder.expiry()) {
      const int left = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*expiry - now).count());
      wait = wait < 0 ? left : std::min(wait, left);
    }
    if ((wait < 0 && timeout_ms >= 0) || late) wait = 0;

    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {m.wake[0], POLLIN, 0}};
    const int n = ::poll(fds, m.wake[0] >= 0 ? 2 : 1, wait);
    waited = true;
    if (n < 0) {
      if (errno == EINTR) continue;
      m.terminal_lost();
    }
    if (n == 0 && late) return std::nullopt;
    if (n > 0 && (fds[1].revents & POLLIN)) {
      m.drain_wake();
      if (!m.suspended) {
        m.fit_to_window();
        if (m.have_last) present(m.last);
      }
    }
    if (fds[0].revents & POLLIN) {
      // One byte at a time: what no key of this program needs stays in the
      // terminal, for the next program or a child to read.
      std::uint8_t byte = 0;
      const ssize_t r = ::read(STDIN_FILENO, &byte, 1);
      if (r > 0) {
        m.decoder.feed(&byte, 1, Clock::now());
      } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
        m.terminal_lost();
      }
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      m.terminal_lost();
    }
  }
}

void TerminalBackend::bell() {
  Impl& m = *impl_;
  if (m.restored || m.suspended) return;
  m.send(m.caps.bell.empty() ? std::string("\a") : m.caps.bell);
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
  const Impl& m = *impl_;
  TerminalMode mode;
  const auto* p = reinterpret_cast<const std::uint8_t*>(&m.original);
  mode.termios_bytes.assign(p, p + sizeof(termios));
  // Before an exec the screen is brought up to date (prepare_exec), unless
  // the window is too small for it or a child has the terminal.
  mode.screen_shown = !m.too_small && !m.suspended && !m.restored;
  mode.rows = m.rows;
  mode.cols = m.cols;
  mode.typed_ahead = m.decoder.typed_ahead();
  return mode;
}

void TerminalBackend::suspend() {
  Impl& m = *impl_;
  if (m.suspended || m.restored) return;
  m.give_back_typed_ahead();
  std::string out;
  m.leave_screen(out);
  m.send(out);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &m.original);
  m.suspended = true;
  rescue.suspended = 1;
}

void TerminalBackend::resume() {
  Impl& m = *impl_;
  if (!m.suspended || m.restored) return;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &m.program);
  m.send(m.caps.enter_program);
  m.suspended = false;
  rescue.suspended = 0;
  // What the child left unread is still in the terminal, behind whatever
  // could not be handed to it.
  m.fit_to_window();
}

void TerminalBackend::prepare_exec() {
  Impl& m = *impl_;
  if (m.restored || m.suspended) return;
  // The next program paints over this screen; leaving the program's screen
  // now would show the shell for a moment.
  if (m.have_last) present(m.last);
}

void TerminalBackend::restore() {
  Impl& m = *impl_;
  if (m.restored) return;
  m.restored = true;
  if (!m.suspended) {
    m.give_back_typed_ahead();
    std::string out;
    m.leave_screen(out);
    m.send(out);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &m.original);
  }
  rescue.active = 0;
  rescue.suspended = 0;
  m.remove_signals();
  rescue.wake_fd = -1;
  for (int& fd : m.wake)
    if (fd >= 0) ::close(fd), fd = -1;
}

}  // namespace pc
