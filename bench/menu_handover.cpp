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
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/cpu_time.hpp"
#include "bench/system_pty.hpp"
#include "tools/demo_data.hpp"

namespace {

namespace fs = std::filesystem;
using system_pty::Clock;

constexpr int quiet_ms = 80;
constexpr int rounds = 25;

// Sends keys and times the way to the screen of `expected`; negative when
// the process did not get there.
double timed(const system_pty::Session& s, std::string_view keys, const std::string& expected) {
  const double ms = s.timed(keys);
  if (system_pty::exe_name(s.pid) != expected) return -1;
  return ms;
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

// The idle menu's CPU, then the rounds of hand-over.
void measure(const fs::path& bin, const fs::path& data) {
  system_pty::Session s{quiet_ms};
  if (!s.start(bin, data)) {
    std::printf("forkpty failed: %s\n", std::strerror(errno));
    return;
  }
  const pid_t pid = s.pid;
  if (!s.log_in()) {
    std::printf("the menu was not reached (running: %s)\n", system_pty::exe_name(pid).c_str());
    return;
  }
  // Idle: the menu waiting for a key.
  const long t0 = cpu_ticks(pid);
  const long long n0 = run_ns(pid);
  const auto w0 = Clock::now();
  s.read_until_quiet(w0, 3000);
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
    s.send("41");  // Mantenimiento, Aumentar archivos
    s.read_until_quiet(Clock::now());
    const double there = timed(s, "1", "semilo");
    if (there < 0) break;
    to_program.push_back(there);
    // Enter on the empty field leaves the program; Esc would add the wait
    // that tells a lone Esc from the start of an escape sequence.
    const double back = timed(s, i % 2 ? "\r" : "\x1b", "betuxa");
    if (back < 0) break;
    (i % 2 ? to_menu : to_menu_by_esc).push_back(back);
  }
  report("menu -> program (SEMILO)", to_program);
  report("program -> menu (Enter)", to_menu);
  report("program -> menu (Esc)", to_menu_by_esc);
  std::printf(
      "(timed to the last byte drawn; the %d ms of quiet that shows the screen is complete\n"
      " are not counted. Esc includes the key decoder's wait for a following byte.)\n",
      quiet_ms);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path bin = system_pty::bin_folder(argc, argv);
  if (!system_pty::programs_built(bin, {"duvane", "betuxa", "semilo"})) return 0;
  char tmpl[] = "/tmp/bench-menu-XXXXXX";
  if (!::mkdtemp(tmpl)) {
    std::printf("cannot make a data folder\n");
    return 0;
  }
  const fs::path data = tmpl;
  demo::build_demo_data(data);

  measure(bin, data);
  std::error_code ec;
  fs::remove_all(data, ec);
  return 0;
}
