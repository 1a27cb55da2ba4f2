// Hand-over between the main menu and a program, and the menu's idle CPU,
// with the real executables in an 80 x 25 pseudo-terminal. The system is
// started as a user would (start-up program, access key, date) on a fresh
// demo data set; then the menu hands over to the supplier-file enlargement
// (M, 1, 1) and that program hands back (Enter or Esc on its empty field), many times. A direction
// is timed from the key to the last byte of the new screen, once the
// terminal has stayed quiet and the process runs the expected executable.
// Prints figures; never fails.
//
//   bench_menu_handover [BIN_FOLDER]   (default: ../bin beside this benchmark)
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/cpu_time.hpp"
#include "tools/demo_data.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int quiet_ms = 80;
constexpr int rounds = 25;

// Reads what the child draws until it has been quiet for quiet_ms (or
// limit_ms passed); returns the time of the last byte read.
Clock::time_point read_until_quiet(int fd, Clock::time_point since, int limit_ms = 5000) {
  Clock::time_point last = since;
  const auto give_up = since + std::chrono::milliseconds(limit_ms);
  char buf[8192];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, quiet_ms);
    if (r <= 0) return last;
    if (::read(fd, buf, sizeof buf) <= 0) return last;
    last = Clock::now();
    if (last > give_up) return last;
  }
}

std::string exe_name(pid_t pid) {
  std::error_code ec;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename().string();
}

void send(int fd, std::string_view keys) { [[maybe_unused]] auto w = ::write(fd, keys.data(), keys.size()); }

// Sends keys and times the way to the screen of `expected`; negative when
// the process did not get there.
double timed(int fd, pid_t pid, std::string_view keys, const std::string& expected) {
  const auto t0 = Clock::now();
  send(fd, keys);
  const auto last = read_until_quiet(fd, t0);
  if (exe_name(pid) != expected) return -1;
  return std::chrono::duration<double, std::milli>(last - t0).count();
}

void report(const char* label, std::vector<double> ms) {
  if (ms.empty()) {
    std::printf("%-28s no successful round\n", label);
    return;
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  std::printf("%-28s median %7.2f ms   min %7.2f   max %7.2f   (%zu rounds; target under 10 ms)\n", label, median,
              ms.front(), ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  fs::path bin;
  if (argc >= 2) {
    bin = argv[1];
  } else {
    std::error_code ec;
    bin = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin";
  }
  for (const char* p : {"duvane", "betuxa", "semilo"}) {
    if (!fs::exists(bin / p)) {
      std::printf("%s not found in %s: build the programs first\n", p, bin.c_str());
      return 0;
    }
  }
  char tmpl[] = "/tmp/bench-menu-XXXXXX";
  if (!::mkdtemp(tmpl)) {
    std::printf("cannot make a data folder\n");
    return 0;
  }
  const fs::path data = tmpl;
  demo::build_demo_data(data);

  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int fd = -1;
  const pid_t pid = forkpty(&fd, nullptr, nullptr, &ws);
  if (pid < 0) {
    std::printf("forkpty failed: %s\n", std::strerror(errno));
    return 0;
  }
  if (pid == 0) {
    if (::chdir(data.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("COMPRAS_DATA", data.c_str(), 1);
    setenv("COMPRAS_BIN", bin.c_str(), 1);
    setenv("COMPRAS_POLL_MS", "0", 1);
    const std::string duvane = (bin / "duvane").string();
    execl(duvane.c_str(), duvane.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  read_until_quiet(fd, Clock::now());
  send(fd, "1234");
  read_until_quiet(fd, Clock::now());
  send(fd, "\r");
  read_until_quiet(fd, Clock::now());
  if (exe_name(pid) != "betuxa") {
    std::printf("the menu was not reached (running: %s)\n", exe_name(pid).c_str());
  } else {
    // Idle: the menu waiting for a key.
    const long t0 = cpu_ticks(pid);
    const long long n0 = run_ns(pid);
    const auto w0 = Clock::now();
    read_until_quiet(fd, w0, 3000);
    ::usleep(3'000'000);
    const long t1 = cpu_ticks(pid);
    const long long n1 = run_ns(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - w0).count();
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("%-28s %6.3f %% of a core (stat: %ld ticks in %.2f s", "idle menu",
                100.0 * (static_cast<double>(t1 - t0) / tick) / wall, t1 - t0, wall);
    if (n0 > 0 && n1 >= n0) std::printf("; schedstat %.4f %%", 100.0 * static_cast<double>(n1 - n0) / 1e9 / wall);
    std::printf("; target under 1 %%)\n");

    std::vector<double> to_program, to_menu, to_menu_by_esc;
    for (int i = 0; i < rounds; ++i) {
      send(fd, "41");  // Mantenimiento, Aumentar archivos
      read_until_quiet(fd, Clock::now());
      const double there = timed(fd, pid, "1", "semilo");
      if (there < 0) break;
      to_program.push_back(there);
      // Enter on the empty field leaves the program; Esc would add the wait
      // that tells a lone Esc from the start of an escape sequence.
      const double back = timed(fd, pid, i % 2 ? "\r" : "\x1b", "betuxa");
      if (back < 0) break;
      (i % 2 ? to_menu : to_menu_by_esc).push_back(back);
    }
    report("menu -> program (SEMILO)", to_program);
    report("program -> menu (Enter)", to_menu);
    report("program -> menu (Esc)", to_menu_by_esc);
    std::printf("(timed to the last byte drawn; the %d ms of quiet that shows the screen is complete\n"
                " are not counted. Esc includes the key decoder's wait for a following byte.)\n", quiet_ms);
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fd);
  std::error_code ec;
  fs::remove_all(data, ec);
  return 0;
}
