// CPU used by a program of the system while it waits for a key in the real
// terminal back end. Starts itself in a pseudo-terminal, lets the child sit
// in a key wait (and then in a loop of timed waits) and reads the child's CPU
// time from /proc. Prints figures; never fails.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/cpu_time.hpp"
#include "platform/console.hpp"
#include "platform/terminal.hpp"

namespace {

using Clock = std::chrono::steady_clock;

int child_main(const char* mode) {
  auto backend = pc::TerminalBackend::start(std::nullopt);
  if (!backend) return 90;
  pc::Console console(*backend);
  console.set_color(15, 1);
  console.clear();
  console.locate(12, 30);
  console.write("Esperando una tecla");
  if (std::strcmp(mode, "poll") == 0) {
    // A screen that polls the keyboard between timed pauses.
    for (;;) {
      if (auto k = console.wait_key_for(50)) break;
    }
  } else {
    console.wait_key();
  }
  backend->restore();
  return 0;
}

// Reads and discards what the child draws, for `ms`.
void drain(int fd, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  char buf[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) > 0) {
      if (::read(fd, buf, sizeof buf) <= 0) return;
    }
  }
}

void measure(const char* self, const char* mode, const char* label) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) {
    std::printf("%-34s forkpty failed: %s\n", label, std::strerror(errno));
    return;
  }
  if (pid == 0) {
    if (std::getenv("TERM") == nullptr) setenv("TERM", "xterm-256color", 1);
    execl(self, self, "--child", mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  drain(master, 500);  // start-up and first paint
  const long t0 = cpu_ticks(pid);
  const long long n0 = run_ns(pid);
  const auto w0 = Clock::now();
  drain(master, 3000);
  const long t1 = cpu_ticks(pid);
  const long long n1 = run_ns(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - w0).count();

  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  const double pct_ticks = 100.0 * (static_cast<double>(t1 - t0) / tick) / wall;
  std::printf("%-34s %6.3f %% of a core (stat: %ld ticks in %.2f s)", label, pct_ticks, t1 - t0, wall);
  if (n0 > 0 && n1 >= n0) std::printf(", schedstat %.4f %%", 100.0 * static_cast<double>(n1 - n0) / 1e9 / wall);
  std::printf("\n");

  [[maybe_unused]] const ssize_t w = ::write(master, "x", 1);
  drain(master, 300);
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, &status, 0);
  }
  std::printf("%-34s child ended: %s %d\n", "", WIFEXITED(status) ? "exit" : "signal",
              WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
  ::close(master);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return child_main(argv[2]);
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    std::printf("cannot find own executable\n");
    return 0;
  }
  self[n] = 0;
  std::printf("Idle CPU of the terminal back end (80 x 25 pseudo-terminal, 3 s)\n");
  measure(self, "block", "blocking key wait");
  measure(self, "poll", "key wait polled every 50 ms");
  return 0;
}
