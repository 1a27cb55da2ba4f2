// What the benchmarks that drive the real executables share: the system
// started as a user starts it (the start-up program in an 80 x 25
// pseudo-terminal on a data folder, the access key, the date), keys sent,
// and the terminal read until it has stayed quiet.
#pragma once
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace system_pty {

using Clock = std::chrono::steady_clock;

// The folder of the executables: the first argument, or ../bin beside this
// benchmark.
inline std::filesystem::path bin_folder(int argc, char** argv) {
  if (argc >= 2) return argv[1];
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin";
}

// False, with the reason printed, when one of `programs` is not built.
inline bool programs_built(const std::filesystem::path& bin, std::initializer_list<const char*> programs) {
  for (const char* p : programs)
    if (!std::filesystem::exists(bin / p)) {
      std::printf("%s not found in %s: build the programs first\n", p, bin.c_str());
      return false;
    }
  return true;
}

// The executable the process runs now.
inline std::string exe_name(pid_t pid) {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename().string();
}

class Session {
 public:
  // quiet_ms: how long the terminal stays quiet once a screen is complete.
  explicit Session(int quiet) : quiet_ms(quiet) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
    if (fd >= 0) ::close(fd);
  }

  // Starts the start-up program on `data` with the programs of `bin`;
  // false (errno set) when the terminal could not be made.
  bool start(const std::filesystem::path& bin, const std::filesystem::path& data) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid = forkpty(&fd, nullptr, nullptr, &ws);
    if (pid < 0) return false;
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
    return true;
  }

  // The access key, then Enter for the date the clock gives; true when the
  // menu runs.
  bool log_in() {
    read_until_quiet(Clock::now());
    send("1234");
    read_until_quiet(Clock::now());
    send("\r");
    read_until_quiet(Clock::now());
    return exe_name(pid) == "betuxa";
  }

  // Reads what the child draws until it has been quiet for quiet_ms (or
  // limit_ms passed); returns the time of the last byte read.
  Clock::time_point read_until_quiet(Clock::time_point since, int limit_ms = 5000) const {
    Clock::time_point last = since;
    const auto give_up = since + std::chrono::milliseconds(limit_ms);
    char buf[8192];
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, quiet_ms) <= 0) return last;
      if (::read(fd, buf, sizeof buf) <= 0) return last;
      last = Clock::now();
      if (last > give_up) return last;
    }
  }

  void send(std::string_view keys) const { [[maybe_unused]] auto w = ::write(fd, keys.data(), keys.size()); }

  // Sends keys; the milliseconds to the last byte of the screen they bring.
  double timed(std::string_view keys) const {
    const auto t0 = Clock::now();
    send(keys);
    return std::chrono::duration<double, std::milli>(read_until_quiet(t0) - t0).count();
  }

  const int quiet_ms;
  int fd = -1;
  pid_t pid = -1;
};

}  // namespace system_pty
