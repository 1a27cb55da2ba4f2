// Hand-over round trip: a chain of hand-overs between the two probe
// programs in a pseudo-terminal of 80 x 25. Each hop is timed from the
// moment a probe hands over to the moment the next one has painted its
// whole screen (exec, state block, terminal start, first full paint).
//
//   bench_handover [hops]   (default 200)
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const int hops = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  std::error_code ec;
  const fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "tests" / "probes";
  const fs::path probe = bin / "probea";
  if (!fs::exists(probe)) {
    std::printf("handover: %s not built; build the probea and probeb targets\n", probe.c_str());
    return 0;
  }
  const fs::path dir = fs::temp_directory_path() / ("compras-bench-handover-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path times = dir / "times";

  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    std::printf("handover: no pseudo-terminal (%s)\n", std::strerror(errno));
    return 0;
  }
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::setenv("COMPRAS_DATA", dir.c_str(), 1);
    ::setenv("COMPRAS_BIN", bin.c_str(), 1);
    ::setenv("PROBE_HOPS", std::to_string(hops).c_str(), 1);
    ::setenv("PROBE_TIMES", times.c_str(), 1);
    ::setenv("TERM", "xterm-256color", 1);
    ::execl(probe.c_str(), "probea", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Read everything the programs draw, as a terminal would.
  std::size_t drawn = 0;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n > 0) {
      drawn += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // EIO: the last program has ended
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);

  std::vector<long long> painted, left;
  std::ifstream in(times);
  std::string what;
  long long ns;
  while (in >> what >> ns) (what == "painted" ? painted : left).push_back(ns);
  fs::remove_all(dir, ec);

  std::vector<double> ms;
  for (std::size_t i = 0; i < left.size() && i + 1 < painted.size(); ++i)
    ms.push_back(static_cast<double>(painted[i + 1] - left[i]) / 1e6);
  if (ms.empty()) {
    std::printf("handover: no hand-over was timed (exit status %d)\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
  std::printf("handover: %zu hand-overs, median %.2f ms, min %.2f ms, 90th percentile %.2f ms, max %.2f ms "
              "(%.1f KiB drawn per hop)\n",
              ms.size(), median, ms.front(), ms[ms.size() * 9 / 10], ms.back(),
              static_cast<double>(drawn) / 1024.0 / static_cast<double>(ms.size() + 1));
  return 0;
}
