// The real terminal back end, run in a child process on a pseudo-terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/console.hpp"
#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "platform/terminal.hpp"
#include "tests/support/harness.hpp"

using namespace pc::literals;

namespace {

// What the child draws once it owns the terminal.
const std::string ready_mark = "LISTO ñ░";

// Every exit code of a child means something to the parent.
int key_code(const pc::Key& k) { return k.extended ? 128 + k.code : k.code; }

bool same_mode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The mode a "first program" found, as a later one receives it.
termios altered(termios t) {
  t.c_cc[VKILL] = 0x0B;
  return t;
}

struct Pty {
  int master = -1;
  int slave = -1;
  pid_t pid = -1;
  std::string output;
  int status = 0;
  bool ended = false;
  // The mode of the terminal before the child could change it, and the
  // mode it left once it had ended (end_of).
  termios initial{};
  termios left{};

  // Reads what the child draws until `text` shows up or the child ends.
  bool wait_for(const std::string& text) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output.find(text) == std::string::npos) {
      if (ended || std::chrono::steady_clock::now() > give_up) return false;
      pump(50);
    }
    return true;
  }
  void send(const std::string& bytes) { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  // Takes what the child has written; once it has ended, all of it, so
  // no output is left unread behind the end.
  void pump(int ms) {
    drain(ms);
    if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      drain(0);
    }
  }
  void drain(int ms) {
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, ms) > 0) {
      char buf[4096];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      output.append(buf, static_cast<std::size_t>(n));
      ms = 0;
    }
  }
  void finish() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ended && std::chrono::steady_clock::now() < give_up) pump(50);
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
  }
  termios mode() const {
    termios t{};
    ::tcgetattr(slave, &t);
    return t;
  }
};

// Runs `child` on a fresh pseudo-terminal; its return value is the exit code.
// The parent keeps the slave side open to read the mode left behind.
void start_child(Pty& pty, int rows, int cols, const std::function<int()>& child) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ASSERT_EQ(::openpty(&pty.master, &pty.slave, nullptr, nullptr, &ws), 0);
  pty.initial = pty.mode();
  pty.pid = ::fork();
  ASSERT_GE(pty.pid, 0);
  if (pty.pid == 0) {
    ::close(pty.master);
    if (::login_tty(::dup(pty.slave)) != 0) _exit(120);
    ::setenv("TERM", "xterm-256color", 1);
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    _exit(child());
  }
}

// The child's exit code once it has ended (-1: it did not exit by itself,
// pty.status tells how it ended); the mode it left kept, the terminal
// closed.
int end_of(Pty& pty) {
  pty.finish();
  pty.left = pty.mode();
  ::close(pty.master);
  ::close(pty.slave);
  return WIFEXITED(pty.status) ? WEXITSTATUS(pty.status) : -1;
}

// A child on the real terminal back end, started `how`, with a console
// over it: what `body` returns, or 90 when there is no terminal to take.
int console_child(const std::function<int(pc::TerminalBackend&, pc::Console&)>& body,
                  const pc::TerminalStart& how = {}) {
  auto backend = pc::TerminalBackend::start(how);
  if (!backend) return 90;
  pc::Console console(*backend);
  return body(*backend, console);
}

// Draws the mark, reads one key, gives the terminal back.
int read_one_key() {
  return console_child([](pc::TerminalBackend& backend, pc::Console& console) {
    console.set_color(14, 1);
    console.clear();
    console.locate(3, 5);
    console.write("LISTO ñ░"_cp);
    const pc::Key k = console.wait_key();
    backend.restore();
    return key_code(k);
  });
}

// Runs out of stack once a key comes.
__attribute__((noinline)) int descend(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth < 0) return 0;  // never: the stack ends first
  return descend(depth + 1) + frame[0];
}

int overflow_on_key() {
  return console_child([](pc::TerminalBackend&, pc::Console& console) {
    console.locate(3, 5);
    console.write("LISTO ñ░"_cp);
    console.wait_key();
    return descend(0);
  });
}

struct Pair {
  const char* what;
  std::string typed;
  int code;
};

TEST(TerminalPty, KeysArriveDecodedAndTheModeIsGivenBack) {
  const Pair cases[] = {
      {"F5 of xterm", "\x1b[15~", 128 + pc::scan::F5},
      {"F1 of the Linux console", "\x1b[[A", 128 + pc::scan::F1},
      {"Ctrl-C is a key, not a signal", "\x03", 3},
      {"a typed UTF-8 letter", "ñ", 164},
      {"a lone Esc, after the silence", "\x1b", 27},
      {"Esc then 1 is Esc first",
       "\x1b"
       "1",
       27},
      {"keypad Enter", "\x1bOM", 13},
  };
  for (const Pair& c : cases) {
    Pty pty;
    start_child(pty, 25, 80, read_one_key);
    const termios before = pty.initial;
    ASSERT_TRUE(pty.wait_for(ready_mark)) << c.what << ": never drew its screen";
    pty.send(c.typed);
    EXPECT_EQ(end_of(pty), c.code) << c.what;
    EXPECT_TRUE(same_mode(pty.left, before)) << c.what;
  }
}

// A program that looks for a key now and then (a print run for its pause
// key) reads a key the terminal holds whole at one look, however long it
// waits between looks.
TEST(TerminalPty, APollReadsAWholeKeyTheTerminalHolds) {
  Pty pty;
  start_child(pty, 25, 80, [] {
    return console_child([](pc::TerminalBackend& backend, pc::Console& console) {
      console.write("LISTO ñ░"_cp);
      for (int look = 0; look < 100; ++look) {
        if (const auto k = console.poll_key()) {
          backend.restore();
          return key_code(*k);
        }
        console.pause_ms(60);  // longer than the wait after an Esc
      }
      return 91;
    });
  });
  ASSERT_TRUE(pty.wait_for(ready_mark));
  pty.send("\x1b[15~");
  EXPECT_EQ(end_of(pty), 128 + pc::scan::F5);
}

TEST(TerminalPty, SignalsAndCrashesGiveTheTerminalBack) {
  struct Ending {
    const char* what;
    int (*child)();
    std::function<void(Pty&)> end;
    bool by_signal;
    int number;
  };
  const Ending endings[] = {
      {"SIGTERM", read_one_key, [](Pty& p) { ::kill(p.pid, SIGTERM); }, false, 128 + SIGTERM},
      {"SIGHUP", read_one_key, [](Pty& p) { ::kill(p.pid, SIGHUP); }, false, 128 + SIGHUP},
      {"a crash", read_one_key, [](Pty& p) { ::kill(p.pid, SIGSEGV); }, true, SIGSEGV},
      {"a stack overflow", overflow_on_key, [](Pty& p) { p.send("x"); }, true, SIGSEGV},
  };
  for (const Ending& e : endings) {
    Pty pty;
    start_child(pty, 25, 80, e.child);
    const termios before = pty.initial;
    ASSERT_TRUE(pty.wait_for(ready_mark)) << e.what;
    e.end(pty);
    const int code = end_of(pty);
    if (e.by_signal) {
      ASSERT_TRUE(WIFSIGNALED(pty.status)) << e.what;
      EXPECT_EQ(WTERMSIG(pty.status), e.number) << e.what;
    } else {
      EXPECT_EQ(code, e.number) << e.what;
    }
    EXPECT_TRUE(same_mode(pty.left, before)) << e.what;
  }
}

// A later program of the run restores the mode the first one found, and
// gives a child program that mode too.
TEST(TerminalPty, RestoresTheOriginalModeHandedOver) {
  Pty pty;
  start_child(pty, 25, 80, [] {
    termios now{};
    ::tcgetattr(STDIN_FILENO, &now);
    const termios first = altered(now);
    pc::TerminalMode given;
    const auto* p = reinterpret_cast<const std::uint8_t*>(&first);
    given.termios_bytes.assign(p, p + sizeof first);
    return console_child(
        [&](pc::TerminalBackend& backend, pc::Console& console) {
          if (backend.original_mode().termios_bytes != given.termios_bytes) return 91;
          console.flush();
          backend.suspend();
          termios t{};
          ::tcgetattr(STDIN_FILENO, &t);
          if (!same_mode(t, first)) return 92;
          backend.resume();
          ::tcgetattr(STDIN_FILENO, &t);
          if (t.c_lflag & (ICANON | ISIG | ECHO)) return 93;
          console.write("LISTO ñ░"_cp);
          const pc::Key k = console.wait_key();
          backend.restore();
          return key_code(k);
        },
        {given});
  });
  const termios before = pty.initial;
  ASSERT_TRUE(pty.wait_for(ready_mark));
  pty.send("z");
  EXPECT_EQ(end_of(pty), 'z');
  EXPECT_TRUE(same_mode(pty.left, altered(before)));
}

// Under ulimit -f a program's write past the limit fails with 61, as on a
// full disk: no SIGXFSZ ends it, and it gives the terminal back itself.
TEST(TerminalPty, FileSizeLimitIsAnErrorAndTheTerminalIsGivenBack) {
  testing_support::TempDir dir;
  Pty pty;
  start_child(pty, 25, 80, [&] {
    ::signal(SIGXFSZ, SIG_DFL);
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = 4 * 100;
    ::setrlimit(RLIMIT_FSIZE, &lim);
    return console_child([&](pc::TerminalBackend& backend, pc::Console& console) {
      pc::Settings settings;
      settings.data_folder = dir.path().string();
      pc::RecordFiles files(settings);
      if (files.open(22, "102001.ZOT", 100) != 0) return 91;
      const std::string record(100, 'x');
      int e = 0;
      for (long r = 1; e == 0 && r <= 10; ++r)
        e = files.write(22, r, reinterpret_cast<const std::uint8_t*>(record.data()));
      console.write("LISTO ñ░"_cp);
      console.wait_key();
      backend.restore();
      return e;
    });
  });
  const termios before = pty.initial;
  ASSERT_TRUE(pty.wait_for(ready_mark));
  pty.send("k");
  EXPECT_EQ(end_of(pty), 61) << "ended by signal " << (WIFSIGNALED(pty.status) ? WTERMSIG(pty.status) : 0);
  EXPECT_TRUE(same_mode(pty.left, before));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "102001.ZOT"), 400u);
}

// The child marks the end of each step on the terminal itself with a string
// that terminals ignore (an APC string, which moves no cursor), so the
// parent can tell which bytes each update sent.
const std::string step_mark = "\x1b_step\x1b\\";

void step_done() { (void)!::write(STDOUT_FILENO, step_mark.data(), step_mark.size()); }

// What the terminal got for the child's next step, from `consumed` on.
std::string next_step(Pty& pty, std::size_t& consumed) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::size_t end;
  while ((end = pty.output.find(step_mark, consumed)) == std::string::npos) {
    if (pty.ended || std::chrono::steady_clock::now() > give_up) return "(no step)";
    pty.pump(50);
  }
  std::string step = pty.output.substr(consumed, end - consumed);
  consumed = end + step_mark.size();
  return step;
}

// A typed digit costs the terminal the digit itself when the colours it is
// shown in are in force already (those of the cell drawn last), and no more
// than the colours and the digit otherwise: an update leaves its colours in
// force, it does not reset them at its end.
TEST(TerminalPty, AnEchoSendsTheDigitAndOnlyTheColoursItNeeds) {
  struct Echo {
    char digit;
    int fg, bg;
    bool colours_in_force;
  };
  const Echo echoes[] = {{'1', 7, 0, false}, {'2', 7, 0, true}, {'3', 14, 4, false}, {'4', 14, 4, true}};
  Pty pty;
  start_child(pty, 25, 80, [&] {
    return console_child([&](pc::TerminalBackend& backend, pc::Console& console) {
      console.set_color(15, 1);
      console.clear();
      console.set_color(7, 0);
      console.locate(4, 24);
      console.write("      ");
      console.locate(4, 24);
      console.flush();
      step_done();
      for (const Echo& e : echoes) {
        console.set_color(e.fg, e.bg);
        console.write_char(static_cast<std::uint8_t>(e.digit));
        console.flush();
        step_done();
      }
      backend.restore();
      return 0;
    });
  });
  std::size_t consumed = 0;
  ASSERT_NE(next_step(pty, consumed), "(no step)");
  for (const Echo& e : echoes) {
    const std::string sent = next_step(pty, consumed);
    if (e.colours_in_force) {
      EXPECT_EQ(sent, std::string(1, e.digit));
    } else {
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(sent.back(), e.digit) << sent;
      EXPECT_LE(sent.size(), 12u) << sent;
      EXPECT_EQ(sent.find("\x1b[m"), std::string::npos) << "attributes reset: " << sent;
    }
  }
  EXPECT_EQ(end_of(pty), 0);
}

// The print loops bring the display up to date before every record; an
// update that finds the screen as the terminal shows it sends nothing, and
// one that finds anything changed (a cell however it was changed, the
// cursor's place or its shape) sends it: no cell is ever left stale.
TEST(TerminalPty, AnUpdateSendsWhatChangedAndNothingWhenNothingDid) {
  Pty pty;
  start_child(pty, 25, 80, [&] {
    return console_child([](pc::TerminalBackend& backend, pc::Console& console) {
      console.set_color(7, 0);
      console.clear();
      console.locate(10, 10);
      console.write("ABC");
      console.flush();
      step_done();
      for (int i = 0; i < 1000; ++i) (void)console.poll_key();  // nothing changed
      step_done();
      pc::Screen& cells = console.screen();  // a cell changed in place
      cells.cells[pc::Screen::index(10, 11)] = 'X';
      console.flush();
      step_done();
      console.locate(20, 5);  // the cursor alone
      console.flush();
      step_done();
      console.show_cursor(false);
      console.flush();
      step_done();
      console.locate(10, 11);  // changed and changed back between two updates
      console.write("Q");
      console.locate(10, 11);
      console.write("X");
      console.locate(20, 5);
      console.flush();
      step_done();
      backend.restore();
      return 0;
    });
  });
  std::size_t consumed = 0;
  ASSERT_NE(next_step(pty, consumed), "(no step)");
  EXPECT_EQ(next_step(pty, consumed), "");
  const std::string cell = next_step(pty, consumed);
  EXPECT_NE(cell.find("X"), std::string::npos) << cell;
  EXPECT_EQ(cell.find("A"), std::string::npos) << cell;
  EXPECT_EQ(next_step(pty, consumed), "\x1b[20;5H");
  EXPECT_EQ(next_step(pty, consumed), "\x1b[?25l");
  EXPECT_EQ(next_step(pty, consumed), "");
  EXPECT_EQ(end_of(pty), 0);
}

// A loop that looks for a key without waiting, as a print job does before
// every record, sees a key typed while it runs, and the keys typed ahead of
// it in order, none lost.
TEST(TerminalPty, LooksWithoutWaitingSeeTheKeysTypedMeanwhile) {
  Pty pty;
  start_child(pty, 25, 80, [&] {
    return console_child([](pc::TerminalBackend& backend, pc::Console& console) {
      console.locate(3, 5);
      console.write("LISTO ñ░"_cp);
      console.flush();
      std::string seen;
      for (long looks = 0; looks < 2'000'000'000L && seen.size() < 4; ++looks)
        if (const auto k = console.poll_key()) seen += static_cast<char>(k->code);
      backend.restore();
      return seen == "Pabc" ? 0 : 1;
    });
  });
  ASSERT_TRUE(pty.wait_for(ready_mark));
  pty.send("P");
  pty.send("abc");
  EXPECT_EQ(end_of(pty), 0);
}

// After a hand-over the terminal still shows the screen handed over: the
// next program draws only what differs from it, unless the screen handed
// over was not on the terminal or the window has changed since.
TEST(TerminalPty, AfterAHandOverOnlyTheDifferenceIsDrawn) {
  struct Case {
    const char* what;
    bool handed;
    bool shown;
    int rows, cols;  // of the window the screen was shown in
    bool whole_screen;
  };
  const Case cases[] = {
      {"first program of the run", false, false, 25, 80, true},
      {"screen shown in this window", true, true, 25, 80, false},
      {"screen not on the terminal", true, false, 25, 80, true},
      {"window of another size then", true, true, 30, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pty pty;
    start_child(pty, 25, 80, [&] {
      pc::Screen before;
      for (std::size_t i = 0; i < pc::screen_bytes; i += 2) {
        before.cells[i] = '.';
        before.cells[i + 1] = pc::attribute_of(1, 7);
      }
      termios now{};
      ::tcgetattr(STDIN_FILENO, &now);
      pc::TerminalMode mode;
      const auto* p = reinterpret_cast<const std::uint8_t*>(&now);
      mode.termios_bytes.assign(p, p + sizeof now);
      mode.screen_shown = c.shown;
      mode.rows = c.rows;
      mode.cols = c.cols;
      pc::TerminalStart how;
      if (c.handed) how.original = mode;
      how.shown = &before;
      return console_child(
          [&](pc::TerminalBackend& backend, pc::Console& console) {
            console.screen() = before;
            console.locate(12, 30);
            console.write("LISTO");
            console.flush();
            step_done();
            backend.restore();
            return 0;
          },
          how);
    });
    std::size_t consumed = 0;
    const std::string first = next_step(pty, consumed);
    EXPECT_EQ(end_of(pty), 0);
    EXPECT_NE(first.find("LISTO"), std::string::npos) << first;
    const bool cleared = first.find("\x1b[2J") != std::string::npos;
    EXPECT_EQ(cleared, c.whole_screen) << first;
    // The whole screen is two thousand cells; the difference five.
    if (c.whole_screen) EXPECT_GT(first.size(), 2000u);
    else EXPECT_LT(first.size(), 100u) << first;
  }
}

TEST(TerminalPty, SmallWindowShowsAMessageUntilItGrows) {
  Pty pty;
  start_child(pty, 20, 60, read_one_key);
  ASSERT_TRUE(pty.wait_for("La ventana debe medir al menos 80 x 25; ahora mide 60 x 20."));
  EXPECT_EQ(pty.output.find(ready_mark), std::string::npos);
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  ASSERT_EQ(::ioctl(pty.master, TIOCSWINSZ, &ws), 0);
  ASSERT_TRUE(pty.wait_for(ready_mark));
  pty.send("k");
  EXPECT_EQ(end_of(pty), 'k');
}

}  // namespace
