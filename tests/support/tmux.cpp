#include "tests/support/tmux.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(20);

// Runs a program with its arguments (no shell in between); its standard
// output, and its exit status in *status.
std::string run_capture(const std::vector<std::string>& argv, int* status) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(out[1], 1);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 2);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return text;
}

// Splits UTF-8 text into code points, each kept as its bytes.
std::vector<std::string> code_points(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3, which opens the two bytes of "ú", shifted right by 5
    // is 6, so 2 bytes. A stray continuation byte counts as one point, and a sequence cut off at
    // the end keeps the bytes it has.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = s.size() - i;
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

bool tmux_available() {
  int status = -1;
  try {
    run_capture({"tmux", "-V"}, &status);
  } catch (const std::exception&) {
    return false;
  }
  return status == 0;
}

TmuxSession::TmuxSession(const std::string& command, const Env& env, const std::filesystem::path& workdir) {
  static std::atomic<int> counter{0};
  socket_ = "compras-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  folder_ = std::filesystem::temp_directory_path() / socket_;
  std::filesystem::create_directories(folder_);
  const auto config = folder_ / "tmux.conf";
  const auto script = folder_ / "command.sh";
  {
    std::ofstream conf(config);
    // 25 rows for the program: no status line.
    conf << "set -g status off\n"
            "set -g default-shell /bin/sh\n"
            "set -g default-terminal xterm-256color\n"
            "set -sg escape-time 0\n";
    std::ofstream(script) << command << "\n";
  }
  // The pane is kept alive after the command (a dead pane gets a notice
  // that scrolls the screen); the exit status goes to a file instead.
  const std::string pane =
      "/bin/sh '" + script.string() + "'; echo $? > '" + (folder_ / "status").string() + "'; exec sleep infinity";
  std::vector<std::string> args = {"tmux", "-L", socket_, "-f", config.string(), "new-session", "-d", "-s", "e2e",
                                   "-x",   "80", "-y",    "25"};
  if (!workdir.empty()) {
    args.push_back("-c");
    args.push_back(workdir.string());
  }
  for (const auto& [name, value] : env) {
    args.push_back("-e");
    args.push_back(name + "=" + value);
  }
  args.push_back(pane);
  int status = 0;
  run_capture(args, &status);
  if (status != 0) throw std::runtime_error("tmux could not start the session");
}

TmuxSession::~TmuxSession() {
  int status = 0;
  try {
    run_capture({"tmux", "-L", socket_, "kill-server"}, &status);
  } catch (const std::exception&) {}
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string TmuxSession::tmux(const std::vector<std::string>& args, int* status) const {
  std::vector<std::string> full = {"tmux", "-L", socket_};
  full.insert(full.end(), args.begin(), args.end());
  return run_capture(full, status);
}

// With -l the word "Enter" is typed as five letters, not pressed as a key, and -- lets the text
// begin with a dash.
void TmuxSession::send_text(std::string_view text) { tmux({"send-keys", "-t", "e2e", "-l", "--", std::string(text)}); }

void TmuxSession::send_key(std::string_view name) {
  std::string key(name);
  // tmux has its own names for these keys; names not listed here pass through unchanged.
  if (key == "PageUp") key = "PPage";
  else if (key == "PageDown") key = "NPage";
  else if (key == "Insert") key = "IC";
  else if (key == "Delete") key = "DC";
  else if (key == "Esc") key = "Escape";
  tmux({"send-keys", "-t", "e2e", key});
}

std::vector<std::string> TmuxSession::screen() const {
  const std::string text = tmux({"capture-pane", "-p", "-t", "e2e"});
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size() && lines.size() < 25) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      if (start < text.size()) lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Missing rows become empty ones, so callers can index all 25. The padding counts code points,
  // not bytes: "Menú" has 5 bytes but gets 76 blanks.
  lines.resize(25);
  for (auto& l : lines) {
    const auto n = code_points(l).size();
    if (n < 80) l.append(80 - n, ' ');
  }
  return lines;
}

std::string TmuxSession::screen_with_escapes() const { return tmux({"capture-pane", "-p", "-e", "-t", "e2e"}); }

std::string TmuxSession::screen_text() const {
  std::string out;
  for (const auto& l : screen()) {
    out += l;
    out += '\n';
  }
  return out;
}

std::string TmuxSession::text_at(int row, int col, int len) const {
  if (row < 1 || row > 25 || col < 1 || len < 0) return {};
  const auto cps = code_points(screen()[static_cast<std::size_t>(row - 1)]);
  std::string out;
  for (int i = col - 1; i < col - 1 + len && i < static_cast<int>(cps.size()); ++i)
    out += cps[static_cast<std::size_t>(i)];
  return out;
}

bool TmuxSession::wait_for(std::string_view text, Timeout timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Rows are joined with line ends, so a text that wraps onto the next row is not found. The
    // screen is read before the clock is checked, so even a zero timeout looks once.
    if (screen_text().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(poll_interval);
  }
}

std::optional<int> TmuxSession::wait_exit(Timeout timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::ifstream in(folder_ / "status");
    int status = 0;
    // The shell creates the file before echo fills it; an empty file fails to parse and counts as
    // still running.
    if (in >> status) return status;
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(poll_interval);
  }
}

}  // namespace testing_support
