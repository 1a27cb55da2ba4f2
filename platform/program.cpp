#include "platform/program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dosname.hpp"
#include "platform/errors.hpp"

namespace pc {

namespace {

// "CPSB", then a version: a block written by another build of the system is
// refused rather than misread.
constexpr std::uint32_t block_magic = 0x42535043;
constexpr std::uint16_t block_version = 3;
constexpr std::size_t header_size = 12;  // magic, version, reserved, payload length
constexpr std::size_t trailer_size = 4;  // CRC-32 of header and payload
constexpr std::size_t max_block = 1 << 20;
// Keys typed ahead that a block carries at most; a reader holds a few bytes
// at a time, so more than this is no block of ours.
constexpr std::size_t max_typed_ahead = 1 << 16;
constexpr const char* state_fd_variable = "COMPRAS_STATE_FD";

// Table-driven CRC-32 in the reflected form: the register starts as all ones and is inverted at
// the end. The nine digits "123456789" give 0xCBF43926, a quick check after any change here.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
  static constexpr auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      // Eight shifts, one for each bit of the index, so that the main loop can take a whole byte
      // at a time.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

struct Writer {
  std::vector<std::uint8_t>& out;
  void u8(unsigned v) { out.push_back(static_cast<std::uint8_t>(v)); }
  void u16(unsigned v) {
    u8(v & 0xFF);
    u8((v >> 8) & 0xFF);
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8((v >> (8 * i)) & 0xFF);
  }
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) u8(static_cast<unsigned>((v >> (8 * i)) & 0xFF));
  }
  void bytes(const std::uint8_t* p, std::size_t n) { out.insert(out.end(), p, p + n); }
  void text16(const std::string& s) {
    u16(static_cast<unsigned>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
};

struct Reader {
  const std::uint8_t* p;
  std::size_t n;
  std::size_t pos = 0;
  bool ok = true;
  bool have(std::size_t k) {
    if (!ok || n - pos < k) ok = false;
    return ok;
  }
  unsigned u8() { return have(1) ? p[pos++] : 0; }
  unsigned u16() {
    const unsigned lo = u8();
    return lo | (u8() << 8);
  }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(u8()) << (8 * i);
    return v;
  }
  std::uint64_t u64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(u8()) << (8 * i);
    return v;
  }
  std::vector<std::uint8_t> bytes(std::size_t k) {
    if (!have(k)) return {};
    std::vector<std::uint8_t> v(p + pos, p + pos + k);
    pos += k;
    return v;
  }
  std::string text16() {
    const unsigned k = u16();
    if (!have(k)) return {};
    std::string s(reinterpret_cast<const char*>(p + pos), k);
    pos += k;
    return s;
  }
};

// Changes just the one bit and leaves the descriptor's other flags alone. With it off, the
// descriptor stays open in the program that exec starts.
void set_cloexec(int fd, bool on) {
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags < 0) return;
  ::fcntl(fd, F_SETFD, on ? (flags | FD_CLOEXEC) : (flags & ~FD_CLOEXEC));
}

// One write may take only part of the bytes, so this goes on from where the last one stopped.
// False means that some may already have been written.
bool write_all(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Signals the child gets as the defaults, whatever this process does with them.
void reset_child_signals() {
  // Exec turns handled signals back to the default by itself, but an ignored signal stays ignored
  // in the new program, and so does a blocked one.
  for (int s : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGHUP, SIGTERM, SIGXFSZ})
    ::signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

std::vector<std::uint8_t> StateBlock::encode() const {
  std::vector<std::uint8_t> payload;
  Writer w{payload};
  w.u32(static_cast<std::uint32_t>(shared_state.size()));
  w.bytes(shared_state.data(), shared_state.size());
  w.bytes(screen.cells.data(), screen.cells.size());
  w.u8(static_cast<unsigned>(screen.cursor_row));
  w.u8(static_cast<unsigned>(screen.cursor_col));
  w.u8(screen.cursor_visible ? 1 : 0);
  w.u8(static_cast<unsigned>(screen.cursor_shape));
  w.u8(static_cast<unsigned>(foreground));
  w.u8(static_cast<unsigned>(background));
  w.u16(static_cast<unsigned>(channels.size()));
  for (const auto& c : channels) {
    w.u16(static_cast<unsigned>(c.channel));
    w.u32(static_cast<std::uint32_t>(c.fd));
    w.u32(static_cast<std::uint32_t>(c.record_length));
    w.text16(c.dos_name);
    w.text16(c.host_path);
  }
  w.u8(terminal_mode ? 1 : 0);
  if (terminal_mode) {
    w.u16(static_cast<unsigned>(terminal_mode->termios_bytes.size()));
    w.bytes(terminal_mode->termios_bytes.data(), terminal_mode->termios_bytes.size());
    w.u8(terminal_mode->screen_shown ? 1 : 0);
    w.u16(static_cast<unsigned>(terminal_mode->rows));
    w.u16(static_cast<unsigned>(terminal_mode->cols));
    const TypedAhead& typed = terminal_mode->typed_ahead;
    w.u32(static_cast<std::uint32_t>(typed.bytes.size()));
    w.bytes(reinterpret_cast<const std::uint8_t*>(typed.bytes.data()), typed.bytes.size());
    w.u32(static_cast<std::uint32_t>(typed.settled));
    w.u8(typed.skipping ? 1 : 0);
    w.u64(static_cast<std::uint64_t>(typed.last_byte_ns));
  }

  std::vector<std::uint8_t> out;
  Writer h{out};
  h.u32(block_magic);
  h.u16(block_version);
  h.u16(0);
  h.u32(static_cast<std::uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  h.u32(crc32(out.data(), out.size()));
  return out;
}

int StateBlock::decode(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < header_size + trailer_size || bytes.size() > max_block) return err::bad_state_block;
  Reader head{bytes.data(), header_size};
  if (head.u32() != block_magic || head.u16() != block_version) return err::bad_state_block;
  head.u16();
  const std::uint32_t payload_size = head.u32();
  if (payload_size != bytes.size() - header_size - trailer_size) return err::bad_state_block;
  Reader tail{bytes.data() + bytes.size() - trailer_size, trailer_size};
  if (tail.u32() != crc32(bytes.data(), bytes.size() - trailer_size)) return err::bad_state_block;

  Reader r{bytes.data() + header_size, payload_size};
  StateBlock b;
  const std::uint32_t shared_size = r.u32();
  b.shared_state = r.bytes(shared_size);
  const auto cells = r.bytes(screen_bytes);
  if (r.ok) std::copy(cells.begin(), cells.end(), b.screen.cells.begin());
  b.screen.cursor_row = static_cast<int>(r.u8());
  b.screen.cursor_col = static_cast<int>(r.u8());
  const unsigned visible = r.u8();
  const unsigned shape = r.u8();
  b.foreground = static_cast<int>(r.u8());
  b.background = static_cast<int>(r.u8());
  const unsigned count = r.u16();
  if (!r.ok || b.screen.cursor_row < 1 || b.screen.cursor_row > screen_rows || b.screen.cursor_col < 1 ||
      b.screen.cursor_col > screen_cols || visible > 1 || shape > 1 || b.foreground > 31 || b.background > 7 ||
      count > 255)
    return err::bad_state_block;
  b.screen.cursor_visible = visible == 1;
  b.screen.cursor_shape = static_cast<CursorShape>(shape);
  for (unsigned i = 0; i < count && r.ok; ++i) {
    ChannelInfo c;
    c.channel = static_cast<int>(r.u16());
    c.fd = static_cast<int>(r.u32());
    c.record_length = static_cast<int>(r.u32());
    c.dos_name = r.text16();
    c.host_path = r.text16();
    if (c.channel < 1 || c.channel > 255 || c.fd < 0 || c.record_length < 1 || c.record_length > 32767)
      return err::bad_state_block;
    b.channels.push_back(std::move(c));
  }
  const unsigned has_mode = r.u8();
  if (has_mode > 1) return err::bad_state_block;
  if (has_mode) {
    const unsigned k = r.u16();
    TerminalMode mode;
    mode.termios_bytes = r.bytes(k);
    const unsigned shown = r.u8();
    mode.rows = static_cast<int>(r.u16());
    mode.cols = static_cast<int>(r.u16());
    const std::uint32_t typed_size = r.u32();
    if (typed_size > max_typed_ahead) return err::bad_state_block;
    const auto typed = r.bytes(typed_size);
    mode.typed_ahead.bytes.assign(typed.begin(), typed.end());
    mode.typed_ahead.settled = r.u32();
    const unsigned skipping = r.u8();
    mode.typed_ahead.last_byte_ns = static_cast<std::int64_t>(r.u64());
    if (shown > 1 || skipping > 1 || mode.typed_ahead.settled > typed_size) return err::bad_state_block;
    mode.screen_shown = shown == 1;
    mode.typed_ahead.skipping = skipping == 1;
    b.terminal_mode = std::move(mode);
  }
  if (!r.ok || r.pos != payload_size) return err::bad_state_block;
  *this = std::move(b);
  return 0;
}

// Without the variable this is an ordinary start: the result is 0 and out stays empty. On an error
// out is empty too, so a caller has to look at the result to tell the two apart.
int receive_state_block(std::optional<StateBlock>& out) {
  out.reset();
  const char* named = std::getenv(state_fd_variable);
  if (!named) return 0;
  const std::string text = named;
  // Read once: no later program (or child) may take it for its own.
  ::unsetenv(state_fd_variable);
  char* end = nullptr;
  // strtol sets errno only on failure, so an old value has to be cleared first. A number with
  // something after it, such as "12x", is caught by *end.
  errno = 0;
  const long fd_long = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || errno != 0 || *end != 0 || fd_long < 0 || fd_long > 65535) return err::bad_state_block;
  const int fd = static_cast<int>(fd_long);
  struct stat st;
  // Only a regular file (the memfd) is read: a terminal or pipe named by
  // mistake would block the start.
  // Anything else (the terminal named by mistake) is not ours to close.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return err::bad_state_block;
  // From here on the descriptor is a regular file and is closed on every path.
  if (st.st_size <= 0 || static_cast<std::size_t>(st.st_size) > max_block) {
    ::close(fd);
    return err::bad_state_block;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    // The writer left the shared file offset at the end of the data, and exec keeps it, so a plain
    // read would find nothing. pread names its own offset and starts at 0.
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got != bytes.size()) return err::bad_state_block;
  StateBlock b;
  if (b.decode(bytes) != 0) return err::bad_state_block;
  out = std::move(b);
  return 0;
}

// Maps a DOS path in the system's folder to a file in bin_folder, with the name in lower case:
// MENU.EXE is looked for as menu.exe. Nothing is returned for outside programs, other folders or
// the folder alone; whether the file exists is left to can_start.
std::optional<std::string> system_program_path(const Settings& settings, std::string_view dos_path) {
  if (is_outside_program(dos_path)) return std::nullopt;
  const std::string u = dos_upper(dos_path);
  constexpr std::string_view folder = "\\DUVANE\\";
  if (u.size() <= folder.size() || u.compare(0, folder.size(), folder) != 0) return std::nullopt;
  const std::string name = u.substr(folder.size());
  if (!is_program_name(name)) return std::nullopt;
  std::string host;
  // tolower is undefined for negative values, which a plain char above 127 may have.
  for (char c : name) host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return settings.bin_folder + "/" + host;
}

PosixProgramControl::PosixProgramControl(const Settings& settings, RecordFiles& files, TerminalBackend* terminal,
                                         std::span<const int> kept)
    : settings_(settings), files_(files), terminal_(terminal), kept_(kept.begin(), kept.end()) {}

bool PosixProgramControl::is_kept(int channel) const {
  return std::find(kept_.begin(), kept_.end(), channel) != kept_.end();
}

int PosixProgramControl::can_start(std::string_view dos_path) {
  if (is_outside_program(dos_path)) return settings_.outside_program(std::string(dos_path)) ? 0 : err::cannot_start;
  const auto path = system_program_path(settings_, dos_path);
  if (!path) return err::cannot_start;
  struct stat st;
  if (::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path->c_str(), X_OK) != 0)
    return err::cannot_start;
  return 0;
}

int PosixProgramControl::run_child(std::string_view dos_path) {
  if (can_start(dos_path) != 0) return err::cannot_start;
  const bool outside = is_outside_program(dos_path);
  std::string path;
  std::string command;
  if (outside) command = *settings_.outside_program(std::string(dos_path));
  else path = *system_program_path(settings_, dos_path);

  // The child's exec failure comes back through this pipe; a clean exec
  // closes it without a byte.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return err::cannot_start;

  // Like system(): the child owns the terminal's signals while it runs.
  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (terminal_) terminal_->suspend();
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);

  const auto kept = files_.open_channels();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    reset_child_signals();
    for (const auto& c : kept)
      if (is_kept(c.channel)) set_cloexec(c.fd, false);
    if (outside) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    } else {
      const std::string name = path.substr(path.rfind('/') + 1);
      ::execl(path.c_str(), name.c_str(), static_cast<char*>(nullptr));
    }
    const int e = errno;
    (void)!::write(report[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(report[1]);
  int result = 0;
  if (pid < 0) {
    result = err::cannot_start;
  } else {
    int exec_errno = 0;
    ssize_t n;
    do n = ::read(report[0], &exec_errno, sizeof exec_errno);
    while (n < 0 && errno == EINTR);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (n > 0) result = err::cannot_start;
    // The shell's own "not found" / "not executable": the program named in
    // the setting never ran.
    else if (outside && WIFEXITED(status) && (WEXITSTATUS(status) == 127 || WEXITSTATUS(status) == 126))
      result = err::cannot_start;
  }
  ::close(report[0]);
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  if (terminal_) terminal_->resume();
  return result;
}

// Returns only on failure; on success the next program runs in this same process, under the same
// process id and with the same descriptors.
int PosixProgramControl::exec_system_program(std::string_view dos_path, const StateBlock& block) {
  const auto path = system_program_path(settings_, dos_path);
  if (!path || can_start(dos_path) != 0) return err::cannot_start;
  const auto bytes = block.encode();
  // No MFD_CLOEXEC: the descriptor is what the next program reads.
  const int fd = ::memfd_create("compras-state", 0);
  if (fd < 0) return err::cannot_start;
  if (!write_all(fd, bytes.data(), bytes.size())) {
    ::close(fd);
    return err::cannot_start;
  }
  // These flags are changed in this very process, not in a forked child, so a failed exec has to
  // set them back.
  for (const auto& c : block.channels) set_cloexec(c.fd, false);
  ::setenv(state_fd_variable, std::to_string(fd).c_str(), 1);
  if (terminal_) terminal_->prepare_exec();
  const std::string name = path->substr(path->rfind('/') + 1);
  ::execl(path->c_str(), name.c_str(), static_cast<char*>(nullptr));
  // Still here: everything back as it was.
  ::unsetenv(state_fd_variable);
  ::close(fd);
  for (const auto& c : block.channels) set_cloexec(c.fd, true);
  return err::cannot_start;
}

// Replaces this process for good, so the terminal is restored rather than suspended. Both tests
// come first, and a refusal leaves the terminal and channels untouched.
int PosixProgramControl::exec_outside_program(std::string_view dos_path) {
  const auto command = settings_.outside_program(std::string(dos_path));
  if (!is_outside_program(dos_path) || !command) return err::cannot_start;
  if (terminal_) terminal_->restore();
  for (const auto& c : files_.open_channels())
    if (is_kept(c.channel)) set_cloexec(c.fd, false);
  reset_child_signals();
  ::execl("/bin/sh", "sh", "-c", command->c_str(), static_cast<char*>(nullptr));
  return err::cannot_start;
}

}  // namespace pc
