#include "platform/printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/errors.hpp"
#include "platform/files.hpp"

namespace pc {

namespace {

int printer_error(int e) {
  return error_from_table(e, {{err::out_of_paper, {ENOSPC, EDQUOT, EFBIG}}, {err::device_timeout, {EAGAIN, ETIMEDOUT}}},
                          err::device_fault);
}

// A write to a pipe whose reader is gone must come back as EPIPE, not kill
// the program: SIGPIPE is held for the call and a pending one taken away.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeHeld() {
    if (!was_pending_) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE) == 1) {
        const timespec zero{0, 0};
        sigtimedwait(&pipe_, nullptr, &zero);
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_, old_;
  bool was_pending_ = false;
};

// The file destination: each write appended whole, or the file cut back to
// where it was. The file is held for the whole job, from its first write to
// its end, so that the jobs of two clerks printing to one file never mix
// their lines: another copy's job waits, and past the device's time the
// write is refused as a printer that does not answer.
class FilePrinter : public Printer {
 public:
  FilePrinter(std::string path, int timeout_ms) : path_(std::move(path)), timeout_ms_(timeout_ms) {}
  ~FilePrinter() override { end_job(); }

  int write(std::string_view bytes) override {
    if (bytes.empty()) return 0;
    if (const int e = start_job()) return e;
    std::size_t put = 0;
    while (put < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + put, bytes.size() - put);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        int result = printer_error(n < 0 ? errno : ENOSPC);
        // Refused whole: the part that got in goes out again, so the retry
        // does not print it twice. It stands at the end of the file, where
        // an appending write puts it; the file is this job's meanwhile, so
        // the end is found only when it is needed, not before every line.
        struct stat st;
        if (put > 0 && (::fstat(fd_, &st) != 0 || st.st_size < static_cast<off_t>(put) ||
                        ::ftruncate(fd_, st.st_size - static_cast<off_t>(put)) != 0))
          result = err::device_fault;
        return result;
      }
      put += static_cast<std::size_t>(n);
    }
    return 0;
  }

  void end_job() override {
    if (fd_ < 0) return;
    ::close(fd_);  // lets go of the file
    fd_ = -1;
  }

 private:
  int start_job() {
    if (fd_ >= 0) return 0;
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return printer_error(errno);
    if (const int e = hold_file(fd)) {
      ::close(fd);
      return e;
    }
    fd_ = fd;
    return 0;
  }
  // The whole file, for this job only; waits in short steps while another
  // copy's job holds it.
  int hold_file(int fd) const {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms_);
    for (;;) {
      const int e = set_open_file_lock(fd, F_WRLCK, 0, 0);
      if (e == 0) return 0;
      if (!lock_refused(e)) return 0;  // a file system without locks: print unheld
      if (std::chrono::steady_clock::now() >= give_up) return err::device_timeout;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::string path_;
  int timeout_ms_;
  int fd_ = -1;
};

// What a device or a command has in common: bytes pushed into a descriptor
// that may stall. Bytes once sent cannot be called back, so a write cut
// short remembers what is left; the retry of that same write sends only the
// rest.
class StreamPrinter : public Printer {
 public:
  explicit StreamPrinter(int timeout_ms) : timeout_ms_(timeout_ms) {}
  ~StreamPrinter() override { close_fd(); }

  int write(std::string_view bytes) override {
    if (bytes.empty()) return 0;
    std::string_view rest = bytes;
    std::string left_over;
    if (!unsent_.empty()) {
      if (bytes == cut_write_) left_over.swap(unsent_);
      forget_cut();
      if (!left_over.empty()) rest = left_over;
    }
    if (fd_ < 0) {
      if (const int e = open_sink()) return e;
    }
    std::size_t put = 0;
    int result = 0;
    {
      SigpipeHeld held;
      while (put < rest.size()) {
        const ssize_t n = ::write(fd_, rest.data() + put, rest.size() - put);
        if (n > 0) {
          put += static_cast<std::size_t>(n);
          continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
          pollfd p{fd_, POLLOUT, 0};
          const int r = ::poll(&p, 1, timeout_ms_);
          if (r < 0 && errno == EINTR) continue;
          if (r > 0 && !(p.revents & (POLLERR | POLLHUP | POLLNVAL))) continue;
          if (r == 0) {
            result = err::device_timeout;
            break;
          }
          errno = EPIPE;
        }
        const int e = n < 0 ? errno : EIO;
        result = printer_error(e);
        // Opened afresh on the retry, which sends only what is left.
        close_fd();
        break;
      }
    }
    // A retry that got nothing further still owes only the rest.
    if (result != 0 && (put > 0 || !left_over.empty())) {
      cut_write_ = std::string(bytes);
      unsent_ = std::string(rest.substr(put));
    }
    return result;
  }

  void end_job() override {
    forget_cut();
    close_fd();
  }

 protected:
  virtual int open_sink() = 0;
  virtual void close_fd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;

 private:
  void forget_cut() {
    cut_write_.clear();
    unsent_.clear();
  }
  int timeout_ms_;
  std::string cut_write_;
  std::string unsent_;
};

class DevicePrinter : public StreamPrinter {
 public:
  DevicePrinter(std::string path, int timeout_ms) : StreamPrinter(timeout_ms), path_(std::move(path)) {}

 protected:
  int open_sink() override {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
      // A FIFO without a reader, a missing device: the printer is not there.
      if (errno == ENXIO || errno == ENOENT || errno == ENODEV) return err::device_fault;
      return printer_error(errno);
    }
    return 0;
  }

 private:
  std::string path_;
};

// The command destination: one run of the command per print job, the job on
// its standard input.
class CommandPrinter : public StreamPrinter {
 public:
  CommandPrinter(std::string command, int timeout_ms) : StreamPrinter(timeout_ms), command_(std::move(command)) {}
  ~CommandPrinter() override { close_fd(); }

 protected:
  int open_sink() override {
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) return err::device_fault;
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(p[0]);
      ::close(p[1]);
      return err::device_fault;
    }
    if (pid == 0) {
      ::dup2(p[0], 0);
      // What the command says ("request id is ...") would land on the
      // program's screen, behind the back of its cell buffer.
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
      }
      for (int s : {SIGPIPE, SIGINT, SIGQUIT}) ::signal(s, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(p[0]);
    ::fcntl(p[1], F_SETFL, ::fcntl(p[1], F_GETFL) | O_NONBLOCK);
    fd_ = p[1];
    pid_ = pid;
    return 0;
  }

  // End of input, then the command finishes its job.
  void close_fd() override {
    StreamPrinter::close_fd();
    if (pid_ > 0) {
      int status;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
      pid_ = -1;
    }
  }

 private:
  std::string command_;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<Printer> make_printer(const PrinterSetting& setting) {
  switch (setting.kind) {
    case PrinterSetting::Kind::Device:
      return std::make_unique<DevicePrinter>(setting.target, setting.timeout_ms);
    case PrinterSetting::Kind::Command:
      return std::make_unique<CommandPrinter>(setting.target, setting.timeout_ms);
    case PrinterSetting::Kind::File:
      break;
  }
  return std::make_unique<FilePrinter>(setting.target, setting.timeout_ms);
}

}  // namespace pc
