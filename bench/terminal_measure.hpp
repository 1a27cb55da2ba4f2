// What the terminal benchmarks share: a child started in an 80 x 25
// pseudo-terminal that draws through the real terminal back end, makes one
// change per key the parent sends and marks the end of its bytes with a
// string terminals ignore (an APC string carrying the change's minimal
// bytes, not counted); the parent counts what reached the terminal.
//
// The reference ("minimal") bytes of a change: for each run of changed cells a cursor
// move, unless the cursor already stands there; the shortest colour setting
// ("ESC [ 3f ; 4b m", with ";5" for blink) where a cell's colours differ from
// those in force; the character's UTF-8 bytes; and a move to the cursor's
// new place when the last character did not leave it there. Two references:
// with the colours set anew at every change (whatever the terminal had in
// force: the measure of a drawing that resets them after each update), and
// with the colours of the last change kept in force.
#pragma once
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/cp437.hpp"

namespace terminal_measure {

inline int utf8_length(char32_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4; }

inline int move_length(int row, int col) {
  return static_cast<int>(std::to_string(row).size() + std::to_string(col).size()) + 4;  // ESC [ r ; c H
}

inline int color_length(std::uint8_t attr) { return 8 + ((attr & 0x80) ? 2 : 0); }

// in_force: the attribute in force before the change (-1: unknown), and
// after it.
inline int minimal_bytes(const pc::Screen& before, const pc::Screen& after, int& in_force) {
  int bytes = 0;
  int at_row = before.cursor_row, at_col = before.cursor_col;
  for (int r = 1; r <= pc::screen_rows; ++r) {
    for (int c = 1; c <= pc::screen_cols; ++c) {
      const auto i = pc::Screen::index(r, c);
      if (before.cells[i] == after.cells[i] && before.cells[i + 1] == after.cells[i + 1]) continue;
      if (r != at_row || c != at_col) bytes += move_length(r, c);
      if (after.cells[i + 1] != in_force) bytes += color_length(after.cells[i + 1]);
      in_force = after.cells[i + 1];
      bytes += utf8_length(pc::cp437_to_unicode(after.cells[i]));
      at_row = r;
      at_col = c + 1;
    }
  }
  if (at_row != after.cursor_row || at_col != after.cursor_col)
    bytes += move_length(after.cursor_row, after.cursor_col);
  return bytes;
}

inline const std::string mark_start = "\x1b_";
inline const std::string mark_end = "\x1b\\";

// The child, after a change it has flushed: the mark with the two minimal
// figures. `kept` carries the colour in force from one change to the next.
inline bool send_mark(const pc::Screen& before, const pc::Screen& after, int& kept) {
  int unknown = -1;
  const int anew = minimal_bytes(before, after, unknown);
  const int with_kept = minimal_bytes(before, after, kept);
  const std::string mark = mark_start + std::to_string(anew) + " " + std::to_string(with_kept) + mark_end;
  return ::write(STDOUT_FILENO, mark.data(), mark.size()) == static_cast<ssize_t>(mark.size());
}

struct Figures {
  std::vector<int> sent, anew, kept;
  static double mean(const std::vector<int>& v) {
    double s = 0;
    for (int x : v) s += x;
    return s / static_cast<double>(v.size());
  }
  void print(const char* label) const {
    if (sent.empty()) {
      std::printf("%-26s no change measured\n", label);
      return;
    }
    const double s = mean(sent), a = mean(anew), k = mean(kept);
    std::printf(
        "%-26s %6.1f bytes sent (min %d, max %d); minimal %5.1f with the colours set anew (ratio %.2f), "
        "%5.1f with them kept (ratio %.2f); %zu changes\n",
        label, s, *std::min_element(sent.begin(), sent.end()), *std::max_element(sent.begin(), sent.end()), a, s / a, k,
        s / k, sent.size());
  }
};

// The parent's side: the child is this same executable with "--child".
class PtyChild {
 public:
  // False when the child could not be started (the reason is printed).
  bool start(const char* term) {
    char self[4096];
    const ssize_t len = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) {
      std::printf("cannot find own executable\n");
      return false;
    }
    self[len] = 0;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) {
      std::printf("forkpty failed: %s\n", std::strerror(errno));
      return false;
    }
    if (pid_ == 0) {
      setenv("TERM", term, 1);
      execl(self, self, "--child", static_cast<char*>(nullptr));
      _exit(127);
    }
    return true;
  }

  // The bytes of the first paint: until the child is quiet.
  std::size_t first_paint() {
    std::size_t first = 0;
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 300) <= 0) break;
      char buf[8192];
      const ssize_t r = ::read(master_, buf, sizeof buf);
      if (r <= 0) break;
      first += static_cast<std::size_t>(r);
    }
    return first;
  }

  // Sends one key and reads what the terminal is sent up to the next mark:
  // into the figures. False when the child has ended.
  bool measure(char key, Figures& f) {
    if (::write(master_, &key, 1) != 1) return false;
    std::size_t sent = 0;
    int anew = 0, kept = 0;
    if (!next_change(sent, anew, kept)) return false;
    f.sent.push_back(static_cast<int>(sent));
    f.anew.push_back(anew);
    f.kept.push_back(kept);
    return true;
  }

  // "q" ends the child.
  void stop() {
    [[maybe_unused]] const ssize_t w = ::write(master_, "q", 1);
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      char buf[8192];
      if (::poll(&p, 1, 300) <= 0 || ::read(master_, buf, sizeof buf) <= 0) break;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, &status, 0);
    }
    ::close(master_);
  }

 private:
  bool next_change(std::size_t& sent, int& anew, int& kept) {
    for (;;) {
      const auto start = pending_.find(mark_start);
      const auto end = start == std::string::npos ? std::string::npos : pending_.find(mark_end, start);
      if (end != std::string::npos) {
        sent = start;
        std::sscanf(pending_.c_str() + start + mark_start.size(), "%d %d", &anew, &kept);
        pending_.erase(0, end + mark_end.size());
        return true;
      }
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 5000) <= 0) return false;
      char buf[8192];
      const ssize_t r = ::read(master_, buf, sizeof buf);
      if (r <= 0) return false;
      pending_.append(buf, static_cast<std::size_t>(r));
    }
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::string pending_;
};

// The parent's run: the child started on `term` (the program's first
// argument, or xterm-256color), the bytes of its first paint, each key of
// `script` measured into figures_of(key), and the child stopped. Nothing
// is measured when the child cannot be started.
struct ScriptRun {
  const char* term;
  std::size_t first_paint = 0;
  bool started = false;
};
template <typename FiguresOf>
ScriptRun measure_script(int argc, char** argv, const std::string& script, const FiguresOf& figures_of) {
  ScriptRun run{argc >= 2 ? argv[1] : "xterm-256color"};
  PtyChild child;
  if (!child.start(run.term)) return run;
  run.started = true;
  run.first_paint = child.first_paint();
  for (char k : script)
    if (!child.measure(k, figures_of(k))) break;
  child.stop();
  return run;
}

}  // namespace terminal_measure
