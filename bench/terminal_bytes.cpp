// Bytes sent to the terminal per keystroke, beside a reference count of the
// bytes the same change needs. Starts itself in an 80 x 25 pseudo-terminal;
// the child paints a screen with a pull-down and a field through the real
// terminal back end, then makes one change per key the parent sends: a digit
// echoed in the field, or the pull-down's highlight moved one item. After
// each change it marks the end of its bytes on the terminal with a string
// terminals ignore (an APC string, which carries the change's minimal bytes
// and is not counted), and the parent counts what reached the terminal.
// Prints figures; never fails.
//
// The reference ("minimal") bytes of a change: for each run of changed cells a cursor
// move, unless the cursor already stands there; the shortest colour setting
// ("ESC [ 3f ; 4b m", with ";5" for blink) where a cell's colours differ from
// those in force; the character's UTF-8 bytes; and a move to the cursor's
// new place when the last character did not leave it there. Two references:
// with the colours set anew at every change (whatever the terminal had in
// force: the measure of a drawing that resets them after each update), and
// with the colours of the last change kept in force.
//
//   bench_terminal_bytes [TERM]   (default xterm-256color)
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/cp437.hpp"
#include "platform/terminal.hpp"

namespace {

int utf8_length(char32_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4; }

int move_length(int row, int col) {
  return static_cast<int>(std::to_string(row).size() + std::to_string(col).size()) + 4;  // ESC [ r ; c H
}

int color_length(std::uint8_t attr) { return 8 + ((attr & 0x80) ? 2 : 0); }

// in_force: the attribute in force before the change (-1: unknown), and
// after it.
int minimal_bytes(const pc::Screen& before, const pc::Screen& after, int& in_force) {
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
  if (at_row != after.cursor_row || at_col != after.cursor_col) bytes += move_length(after.cursor_row, after.cursor_col);
  return bytes;
}

// The menu's pull-down (rows 9 to 12, columns 11 to 34) and a six-digit
// field at row 4, column 24, on a framed screen.
constexpr int menu_top = 8, menu_left = 10, menu_items = 4;
constexpr int field_row = 4, field_col = 24;

void paint_item(pc::Console& con, int item, bool highlighted) {
  static const char* const texts[] = {"1) Alta, Bajas y Modif", "2) Consultas", "3) Reportes", "4) Mantenimiento"};
  std::string text = std::string(" ") + texts[item - 1];
  text.resize(24, ' ');
  con.set_color(highlighted ? 0 : 7, highlighted ? 7 : 0);
  con.locate(menu_top + item, menu_left + 1);
  con.write(text);
}

void paint_screen(pc::Console& con) {
  con.set_color(7, 1);
  con.clear();
  con.set_color(15, 1);
  con.locate(1, 1);
  con.write(std::string(80, '\xCD'));
  con.locate(2, 30);
  con.write("SISTEMA ORDENES DE COMPRA");
  con.set_color(7, 1);
  for (int r = 5; r <= 20; ++r) {
    con.locate(r, 3);
    con.write(std::string(75, '\xB0'));
  }
  con.set_color(14, 4);
  con.locate(field_row, 2);
  con.write("FECHA DE HOY         ");
  con.set_color(7, 0);
  con.locate(field_row, field_col);
  con.write("      ");
  for (int item = 1; item <= menu_items; ++item) paint_item(con, item, item == 1);
  con.locate(field_row, field_col);
}

const std::string mark_start = "\x1b_";
const std::string mark_end = "\x1b\\";

int child_main() {
  auto backend = pc::TerminalBackend::start(std::nullopt);
  if (!backend) return 90;
  pc::Console con(*backend);
  paint_screen(con);
  con.flush();
  int kept = -1;
  int selection = 1;
  int typed = 0;
  for (;;) {
    const auto key = backend->read_key(-1);
    if (!key || key->code == 'q') break;
    const pc::Screen before = con.screen();
    if (key->code == 'e') {
      // The field editor echoes in the colour in force and moves on.
      con.set_color(7, 0);
      con.locate(field_row, field_col + typed % 6);
      con.write_char(static_cast<std::uint8_t>('0' + typed % 10));
      ++typed;
    } else {
      const int next = key->code == 'd' ? selection % menu_items + 1 : (selection + menu_items - 2) % menu_items + 1;
      paint_item(con, selection, false);
      paint_item(con, next, true);
      selection = next;
      con.set_color(7, 0);
      con.locate(25, 79);
    }
    con.flush();
    int unknown = -1;
    const int anew = minimal_bytes(before, con.screen(), unknown);
    const int with_kept = minimal_bytes(before, con.screen(), kept);
    const std::string mark = mark_start + std::to_string(anew) + " " + std::to_string(with_kept) + mark_end;
    if (::write(STDOUT_FILENO, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size())) break;
  }
  backend->restore();
  return 0;
}

// Reads what the terminal is sent up to the next mark: the bytes before it,
// and the two minimal figures it carries. False when the child has ended.
bool next_change(int fd, std::string& pending, std::size_t& sent, int& anew, int& kept) {
  for (;;) {
    const auto start = pending.find(mark_start);
    const auto end = start == std::string::npos ? std::string::npos : pending.find(mark_end, start);
    if (end != std::string::npos) {
      sent = start;
      std::sscanf(pending.c_str() + start + mark_start.size(), "%d %d", &anew, &kept);
      pending.erase(0, end + mark_end.size());
      return true;
    }
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return false;
    char buf[8192];
    const ssize_t r = ::read(fd, buf, sizeof buf);
    if (r <= 0) return false;
    pending.append(buf, static_cast<std::size_t>(r));
  }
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
    std::printf("%-26s %6.1f bytes sent (min %d, max %d); minimal %5.1f with the colours set anew (ratio %.2f), "
                "%5.1f with them kept (ratio %.2f); %zu changes\n",
                label, s, *std::min_element(sent.begin(), sent.end()), *std::max_element(sent.begin(), sent.end()), a,
                s / a, k, s / k, sent.size());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) return child_main();
  const char* term = argc >= 2 ? argv[1] : "xterm-256color";
  char self[4096];
  const ssize_t len = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (len <= 0) {
    std::printf("cannot find own executable\n");
    return 0;
  }
  self[len] = 0;

  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) {
    std::printf("forkpty failed: %s\n", std::strerror(errno));
    return 0;
  }
  if (pid == 0) {
    setenv("TERM", term, 1);
    execl(self, self, "--child", static_cast<char*>(nullptr));
    _exit(127);
  }

  // The first paint: until the child is quiet.
  std::string pending;
  std::size_t first = 0;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 300) <= 0) break;
    char buf[8192];
    const ssize_t r = ::read(master, buf, sizeof buf);
    if (r <= 0) break;
    first += static_cast<std::size_t>(r);
  }

  Figures echo, highlight;
  const std::string script = std::string(12, 'e') + "dddddduuuuuu";
  for (char k : script) {
    if (::write(master, &k, 1) != 1) break;
    std::size_t sent = 0;
    int anew = 0, kept = 0;
    if (!next_change(master, pending, sent, anew, kept)) break;
    Figures& f = k == 'e' ? echo : highlight;
    f.sent.push_back(static_cast<int>(sent));
    f.anew.push_back(anew);
    f.kept.push_back(kept);
  }
  [[maybe_unused]] const ssize_t w = ::write(master, "q", 1);
  for (;;) {
    pollfd p{master, POLLIN, 0};
    char buf[8192];
    if (::poll(&p, 1, 300) <= 0 || ::read(master, buf, sizeof buf) <= 0) break;
  }
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, &status, 0);
  }
  ::close(master);

  std::printf("Bytes to the terminal per keystroke (TERM=%s, 80 x 25 pseudo-terminal; first paint %zu bytes)\n", term,
              first);
  echo.print("echoed digit");
  highlight.print("highlight moved one item");
  return 0;
}
