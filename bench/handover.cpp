// Hand-over round trip: a chain of hand-overs between the two probe
// programs in a pseudo-terminal of 80 x 25, beside its reference, a chain of
// exec of a tiny program (the C library and nothing else) in the same
// terminal, in the same run. Each hop of the probes is timed from the moment
// a probe hands over to the moment the next one has painted its screen
// (exec, state block, terminal start, first paint); each hop of the tiny
// program from its exec to its start.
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

namespace {

struct Chain {
  std::vector<double> ms;  // one per hop
  std::size_t drawn = 0;   // bytes the terminal was sent
  int status = 0;

  double median() const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  }
  double percentile(int p) const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(p) / 100)];
  }
};

// Runs `program` in a fresh 80 x 25 pseudo-terminal with `hops` hops to make.
Chain run_chain(const fs::path& program, const fs::path& bin, int hops) {
  Chain chain;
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
    return chain;
  }
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::setenv("COMPRAS_DATA", dir.c_str(), 1);
    ::setenv("COMPRAS_BIN", bin.c_str(), 1);
    ::setenv("PROBE_HOPS", std::to_string(hops).c_str(), 1);
    ::setenv("PROBE_TIMES", times.c_str(), 1);
    ::setenv("TERM", "xterm-256color", 1);
    const std::string name = program.filename().string();
    ::execl(program.c_str(), name.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Read everything the programs draw, as a terminal would.
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n > 0) {
      chain.drawn += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // EIO: the last program has ended
  }
  ::waitpid(pid, &chain.status, 0);
  ::close(master);

  std::vector<long long> painted, left;
  std::ifstream in(times);
  std::string what;
  long long ns;
  while (in >> what >> ns) (what == "painted" ? painted : left).push_back(ns);
  std::error_code ec;
  fs::remove_all(dir, ec);
  for (std::size_t i = 0; i < left.size() && i + 1 < painted.size(); ++i)
    chain.ms.push_back(static_cast<double>(painted[i + 1] - left[i]) / 1e6);
  return chain;
}

void report(const char* label, const Chain& c) {
  if (c.ms.empty()) {
    std::printf("%-26s no hop was timed (exit status %d)\n", label, WIFEXITED(c.status) ? WEXITSTATUS(c.status) : -1);
    return;
  }
  std::printf("%-26s %zu hops, median %.2f ms, 10th percentile %.2f ms, 90th %.2f ms (%.2f KiB drawn per hop)\n", label,
              c.ms.size(), c.median(), c.percentile(10), c.percentile(90),
              static_cast<double>(c.drawn) / 1024.0 / static_cast<double>(c.ms.size() + 1));
}

}  // namespace

int main(int argc, char** argv) {
  const int hops = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  std::error_code ec;
  const fs::path here = fs::read_symlink("/proc/self/exe", ec).parent_path();
  const fs::path probes = here.parent_path() / "tests" / "probes";
  const fs::path tiny = here / "tiny_hop";
  for (const fs::path& p : {probes / "probea", probes / "probeb", tiny}) {
    if (!fs::exists(p)) {
      std::printf("handover: %s not built; build the probea, probeb and tiny_hop targets\n", p.c_str());
      return 0;
    }
  }
  // Taken in turns, so that a busy moment of the machine weighs on both.
  Chain system, reference;
  for (int round = 0; round < 4; ++round) {
    Chain s = run_chain(probes / "probea", probes, hops / 4);
    Chain r = run_chain(tiny, here, hops / 4);
    system.ms.insert(system.ms.end(), s.ms.begin(), s.ms.end());
    reference.ms.insert(reference.ms.end(), r.ms.begin(), r.ms.end());
    system.drawn += s.drawn;
    reference.drawn += r.drawn;
    system.status = s.status;
    reference.status = r.status;
  }
  std::printf("Hand-over chains in an 80 x 25 pseudo-terminal\n");
  report("hand-over (probes)", system);
  report("exec of a tiny program", reference);
  if (!system.ms.empty() && !reference.ms.empty())
    std::printf("%-26s %.2f times the tiny program's exec (medians)\n", "ratio", system.median() / reference.median());
  return 0;
}
